#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

class Formularz;

// The furniture the official pages repeat, drawn by each page's background.

// The heading strip: a rule, the system mark and the filling notice.
KL_EXPORT void ZAZAZA(Formularz &strona);
// The page-number box at the foot: on the right margin for an odd page
// number, on the left for an even one (0 included).
KL_EXPORT void NUMERSTRONY(Formularz &strona, const QString &kod, int wydanie, int numer, int ilosc);
// The double rule between two sections; the next section starts at the lower.
KL_EXPORT void FORMULARZWYSWIETLSEPARATORSEKCJI(Formularz &strona, double &y);
// A number written large at the right margin, at the height it gives.
KL_EXPORT void FORMULARZWYSWIETLPRZ(Formularz &strona, int n);

namespace rok2024 {
// The model's page-number box, which NUMERSTRONY runs through the profile.
KL_EXPORT void NUMERSTRONY(Formularz &strona, const QString &kod, int wydanie, int numer, int ilosc);
} // namespace rok2024

} // namespace kl
