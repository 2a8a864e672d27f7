#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

class Formularz;

// The amount of incomes shown under art. 45 ust. 3c: the standard layout
// (title left, box right, 105 high) and two full-width layouts (140 high).
KL_EXPORT void FORMULARZWYSWIETLINFORMACJEODOCHODACHART45UST3C(Formularz &strona, double &y, int &nr,
                                                               const QString &litera);
KL_EXPORT void FORMULARZDODAJPOLAINFORMACJIODOCHODACHART45UST3C(Formularz &strona, double &y, int &n);
KL_EXPORT void FORMULARZWYSWIETLINFORMACJEODOCHODACHART45UST3C_DWIELINIE(Formularz &strona, double &y,
                                                                         int &nr, const QString &litera);
KL_EXPORT void FORMULARZDODAJPOLAINFORMACJIODOCHODACHART45UST3C_DWIELINIE(Formularz &strona, double &y,
                                                                          int &n);
namespace rok2024 {
// The model's two-line layout, which the public pair runs through the profile.
KL_EXPORT void FORMULARZWYSWIETLINFORMACJEODOCHODACHART45UST3C_DWIELINIE(Formularz &strona, double &y,
                                                                         int &nr, const QString &litera);
KL_EXPORT void FORMULARZDODAJPOLAINFORMACJIODOCHODACHART45UST3C_DWIELINIE(Formularz &strona, double &y,
                                                                          int &n);
} // namespace rok2024
KL_EXPORT void FORMULARZWYSWIETLINFORMACJEODOCHODACHART45UST3C_JEDNALINIA(Formularz &strona, double &y,
                                                                          int &nr, const QString &litera);
KL_EXPORT void FORMULARZDODAJPOLAINFORMACJIODOCHODACHART45UST3C_JEDNALINIA(Formularz &strona, double &y,
                                                                           int &n);

} // namespace kl
