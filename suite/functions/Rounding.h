#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"

namespace kl {

// The rounding of amounts on the printed forms: an exact half goes away from
// zero (50 groszy and more go up).
KL_EXPORT Decimal ZAOKRAGLIJ(const Decimal &n, int decimals);
// Rounding down, towards minus infinity.
KL_EXPORT Decimal ZAOKRAGLIJWDOL(const Decimal &n, int decimals);

} // namespace kl
