#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>

namespace kl {

// The quarter of a month for taxpayers who settle quarterly. Months outside
// 1..12 are not checked: below 1 is the first quarter, above 12 the fourth.
class KL_EXPORT RozliczenieKwartalne {
public:
    RozliczenieKwartalne() = delete;

    static int Kwartal(const Decimal &miesiac);
    // "pierwszy", "drugi", "trzeci" or "czwarty".
    static QString KwartalSlownie(const Decimal &miesiac);

    // The class object of ROZLICZENIEKWARTALNE.
    static Value klasa();
};

// The exported class function: the class object, created and registered on
// the first call. Expressions reach the methods as "RozliczenieKwartalne:name".
KL_EXPORT Value ROZLICZENIEKWARTALNE();

} // namespace kl
