/*
 * Fixes the mode given to Decimal::rounded: 2.5 without decimals gives 3 or 2.
 */
#include "suite/functions/Rounding.h"

namespace kl {

Decimal ZAOKRAGLIJ(const Decimal &n, int decimals) { return n.rounded(decimals, Rounding::HalfAwayFromZero); }

Decimal ZAOKRAGLIJWDOL(const Decimal &n, int decimals) { return n.rounded(decimals, Rounding::Floor); }

} // namespace kl
