#pragma once

#include "runtime/Export.h"

#include <QString>

#include <optional>

namespace kl {

class Formularz;

// The address block: nine numbered boxes in three rows (country, province,
// county; commune, street, house and flat number; town, postcode). "PIT-37"
// starts each row at x 165, any other kind at 235.
KL_EXPORT void FORMULARZWYSWIETLDANEADRESOWE(Formularz &strona, double &y, int &nr,
                                             const std::optional<QString> &rodzaj = {});
KL_EXPORT void FORMULARZDODAJPOLADANYCHADRESOWYCH(Formularz &strona, double &y, int &n,
                                                  const std::optional<QString> &rodzaj = {},
                                                  std::optional<bool> lEdycja = {});

} // namespace kl
