#pragma once

#include "runtime/Export.h"

#include <QString>

#include <optional>

namespace kl {

class Formularz;

// Section A of the returns: the tax office, the purpose of filing and the
// kind of correction. "PIT-37" has its own layout; "PIT-28" and "DSF-1"
// change only the drawn texts; anything else is the standard layout.
KL_EXPORT void FORMULARZWYSWIETLMIEJSCEICELZLOZENIA(Formularz &strona, double &y, int &nr,
                                                    const QString &litera,
                                                    const std::optional<QString> &rodzaj = {});
// y at the top of the tax-office box; the office field runs the wizard.
KL_EXPORT void FORMULARZDODAJPOLADANYCHMIEJSCEICELSKLADANIA(Formularz &strona, double &y, int &n,
                                                            const std::optional<QString> &rodzaj = {});

} // namespace kl
