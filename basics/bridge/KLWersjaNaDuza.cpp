#include "basics/bridge/KLWersjaNaDuza.h"

namespace kl {

int KLWERSJANADUZA(const Decimal &n)
{
    // Versions 4 to 6 are tested for equality, so a fractional version
    // between them falls through to the step of 7 to 10.
    if (n <= Decimal(3))
        return 0;
    if (n == Decimal(4))
        return 1;
    if (n == Decimal(5))
        return 2;
    if (n == Decimal(6))
        return 3;
    struct Bound {
        int upTo;
        int step;
    };
    static constexpr Bound bounds[] = {{10, 4}, {11, 5},  {14, 6},  {15, 7},  {18, 8},
                                       {19, 9}, {20, 10}, {21, 11}, {22, 12}, {24, 13}};
    for (const Bound &b : bounds) {
        if (n <= Decimal(b.upTo))
            return b.step;
    }
    return 14;
}

} // namespace kl
