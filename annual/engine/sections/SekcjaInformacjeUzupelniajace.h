#pragma once

#include "runtime/Export.h"

#include <QString>

#include <optional>

namespace kl {

class Formularz;

// Information for the tax office: on "PIT-37" a telephone and an e-mail
// box, on any other form one box of additional information; 165 high.
KL_EXPORT void FORMULARZWYSWIETLINFORMACJEUZUPELNIAJACE(Formularz &strona, double &y, int &nr,
                                                        const QString &litera,
                                                        const std::optional<QString> &rodzaj = {});
KL_EXPORT void FORMULARZDODAJPOLAINFORMACJIUZUPELNIAJACYCH(Formularz &strona, double &y, int &n,
                                                           const std::optional<QString> &rodzaj = {});

} // namespace kl
