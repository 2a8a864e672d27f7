#pragma once

#include "runtime/Export.h"

#include <QString>

#include <optional>

namespace kl {

class Formularz;

// Whether the filer holds a valid large family card: one square for the
// taxpayer, or two for a couple ("PIT-37" has its own wording from the
// 2023 program on); 160 high.
KL_EXPORT void FORMULARZWYSWIETLKDR(Formularz &strona, double &y, int &nr, const QString &litera);
KL_EXPORT void FORMULARZDODAJPOLAKDR(Formularz &strona, double &y, int &n);
KL_EXPORT void FORMULARZWYSWIETLKDRMALZENSTWO(Formularz &strona, double &y, int &nr, const QString &litera,
                                              const QString &formularz);
KL_EXPORT void FORMULARZDODAJPOLAKDRMALZENSTWO(Formularz &strona, double &y, int &n,
                                               const std::optional<QString> &formularz = {});

} // namespace kl
