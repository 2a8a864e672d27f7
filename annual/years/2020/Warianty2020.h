#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

class Formularz;

namespace rok2020 {
// The two-line art. 45 ust. 3c section of the programs 2018 to 2020: its
// title takes two lines, so the box and its field lie 45 lower and the
// section takes 185.
KL_EXPORT void FORMULARZWYSWIETLINFORMACJEODOCHODACHART45UST3C_DWIELINIE(Formularz &strona, double &y,
                                                                         int &nr, const QString &litera);
KL_EXPORT void FORMULARZDODAJPOLAINFORMACJIODOCHODACHART45UST3C_DWIELINIE(Formularz &strona, double &y,
                                                                          int &n);
} // namespace rok2020

} // namespace kl
