#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"

namespace kl {

// The numeric helpers that each generic summator module carries under its
// own prefix; the members of one operation behave identically.

// Up to whole grosze: noise below a millionth is dropped first, and an
// amount exactly one millionth above a grosz lands on the midpoint.
KL_EXPORT Decimal PITX1ZAOKRAGLIJGROSZEWGORE(const Decimal &kwota);
KL_EXPORT Decimal PITX1ZAOKRAGLIJDOZLOTOWKI(const Decimal &kwota);
KL_EXPORT Decimal PITX1ZAOKRAGLIJ(const Decimal &kwota);
// The amount while it is below the limit, else the limit.
KL_EXPORT Decimal PITX1LIMITUJ(const Decimal &kwota, const Decimal &limit);

KL_EXPORT Decimal PITX2ZAOKRAGLIJGROSZEWGORE(const Decimal &kwota);
// The forms' rules pass a count of decimals that the rounding ignores: it is
// always to whole złoty.
KL_EXPORT Decimal PITX2ZAOKRAGLIJDOZLOTOWKI(const Decimal &kwota, int pomijane = 0);
KL_EXPORT Decimal PITX2ZAOKRAGLIJ(const Decimal &kwota);
KL_EXPORT Decimal PITX2LIMITUJ(const Decimal &kwota, const Decimal &limit);

KL_EXPORT Decimal PITX2_98ZAOKRAGLIJDOZLOTOWKI(const Decimal &kwota);
KL_EXPORT Decimal PITX2_98ZAOKRAGLIJ(const Decimal &kwota);
KL_EXPORT Decimal PITX2_98LIMITUJ(const Decimal &kwota, const Decimal &limit);

} // namespace kl
