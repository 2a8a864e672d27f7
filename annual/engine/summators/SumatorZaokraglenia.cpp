/*
 * Rounds and limits money amounts for the generic summators through two shared private helpers and
 * the library rounding, keeping no state.
 */
#include "annual/engine/summators/SumatorZaokraglenia.h"

#include "suite/functions/Rounding.h"

namespace kl {

namespace {

Decimal groszeWGore(const Decimal &kwota)
{
    // Adding 0.004999 before rounding to two decimals lifts a fraction of a grosz: 12.340002
    // becomes 12.345001 and then 12.35, while 12.34 becomes 12.344999 and stays 12.34.
    return ZAOKRAGLIJ(ZAOKRAGLIJ(kwota, 6) + Decimal::fromParts(4999, 6), 2);
}

Decimal limituj(const Decimal &kwota, const Decimal &limit)
{
    // There is no lower bound, so a negative amount below the limit passes unchanged.
    return kwota < limit ? kwota : limit;
}

} // namespace

Decimal PITX1ZAOKRAGLIJGROSZEWGORE(const Decimal &kwota)
{
    return groszeWGore(kwota);
}
Decimal PITX1ZAOKRAGLIJDOZLOTOWKI(const Decimal &kwota)
{
    return ZAOKRAGLIJ(kwota, 0);
}
Decimal PITX1ZAOKRAGLIJ(const Decimal &kwota)
{
    return ZAOKRAGLIJ(kwota, 2);
}
Decimal PITX1LIMITUJ(const Decimal &kwota, const Decimal &limit)
{
    return limituj(kwota, limit);
}

Decimal PITX2ZAOKRAGLIJGROSZEWGORE(const Decimal &kwota)
{
    return groszeWGore(kwota);
}
Decimal PITX2ZAOKRAGLIJDOZLOTOWKI(const Decimal &kwota, int)
{
    return ZAOKRAGLIJ(kwota, 0);
}
Decimal PITX2ZAOKRAGLIJ(const Decimal &kwota)
{
    return ZAOKRAGLIJ(kwota, 2);
}
Decimal PITX2LIMITUJ(const Decimal &kwota, const Decimal &limit)
{
    return limituj(kwota, limit);
}

Decimal PITX2_98ZAOKRAGLIJDOZLOTOWKI(const Decimal &kwota)
{
    return ZAOKRAGLIJ(kwota, 0);
}
Decimal PITX2_98ZAOKRAGLIJ(const Decimal &kwota)
{
    return ZAOKRAGLIJ(kwota, 2);
}
Decimal PITX2_98LIMITUJ(const Decimal &kwota, const Decimal &limit)
{
    return limituj(kwota, limit);
}

} // namespace kl
