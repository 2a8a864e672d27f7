#pragma once

#include "runtime/Export.h"

#include <QString>

#include <optional>

namespace kl {

class Formularz;

// The request to pass 1.5 % of the tax (1 % up to the 2021 program) to a
// public-benefit organisation:
// KRS number, amount, specific purpose and consent. "PIT-37" has its own
// layout; the KRS field opens the organisation wizard.
KL_EXPORT void FORMULARZWYSWIETLWNIOSEKOJEDNYMPROCENCIE(Formularz &strona, double &y, int &nr,
                                                        const QString &litera, const QString &rodzaj,
                                                        int pozycjaPodatku);
KL_EXPORT void FORMULARZDODAJPOLAWNIOSKUOJEDNYMPROCENCIE(Formularz &strona, double &y, int &n,
                                                         const std::optional<QString> &rodzaj = {});

} // namespace kl
