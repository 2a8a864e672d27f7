#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"

#include <QString>

#include <optional>

namespace kl {

// An amount for display, digits grouped by three with blanks: 2 decimals,
// or 4 for any other count asked for; "-" in front of a negative amount.
KL_EXPORT QString MAGICZNALICZBAWYSWIETLANIA(const Decimal &kwota, std::optional<int> miejsc = {});
// The same rounded to a whole amount.
KL_EXPORT QString MAGICZNALICZBAWYSWIETLANIACALA(const Decimal &kwota);

} // namespace kl
