/*
 * Compares the month with the upper bounds 3, 6 and 9 in rising order, so the first match is the
 * quarter: month 4 gives 2, spelled "drugi".
 */
#include "basics/tax/RozliczenieKwartalne.h"

namespace kl {

int RozliczenieKwartalne::Kwartal(const Decimal &miesiac)
{
    if (miesiac <= 3)
        return 1;
    if (miesiac <= 6)
        return 2;
    if (miesiac <= 9)
        return 3;
    return 4;
}

QString RozliczenieKwartalne::KwartalSlownie(const Decimal &miesiac)
{
    switch (Kwartal(miesiac)) {
    case 1:
        return QStringLiteral("pierwszy");
    case 2:
        return QStringLiteral("drugi");
    case 3:
        return QStringLiteral("trzeci");
    default:
        return QStringLiteral("czwarty");
    }
}

} // namespace kl
