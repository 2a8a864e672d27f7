#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>

#include <vector>

namespace kl {

// The firm's accounting years as its data folders show them.
class KL_EXPORT DaneRoczne {
public:
    DaneRoczne() = delete;

    // Whether the year has an entry (a folder or a file) named with its
    // digits directly under KatalogKorzenia.
    static bool istnieje(int rok);

    // The years that have an entry directly under KatalogKorzenia named with
    // just the year's digits, ascending; empty when there is none (or no firm).
    static std::vector<Decimal> dostepneLata();
    // Whether the year (default: RokKsiegowy) is the last of dostepneLata;
    // true for every year when there are none.
    static bool ostatniRok(int rok = 0);

    // The choice of an accounting year among dostepneLata in a small window.
    // zakres: a number (the lowest year offered) or an array {lowest, highest}
    // whose number elements count; anything else offers every year. The
    // chosen year goes to the code block bContinue. A single offered year is
    // chosen without a window; none closes it silently. Non-modal, the call
    // returns at once and the choice arrives through the window's OK.
    static void wybierzRok(const Value &zakres, const Value &bContinue, bool modalny = false,
                           const QString &komunikat = {});

    // Whether KatalogKorzenia holds a year entry for some year from odRoku
    // down to 2000 (default: the current calendar year). Folders of later
    // years do not count.
    static bool istniejaJakiekolwiekDane(int odRoku = 0);
    // The latest year from odRoku down to 2000 (default: the current
    // calendar year) with an entry in KatalogKorzenia; 0 when there is none.
    static int pobierzOstatniRok(int odRoku = 0);
    // The earliest year from 2000 up to doRoku (default: the current calendar
    // year) with an entry in KatalogKorzenia; 0 when there is none.
    static int pobierzPierwszyRok(int doRoku = 0);
};

} // namespace kl
