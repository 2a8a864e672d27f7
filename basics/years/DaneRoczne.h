#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"

#include <vector>

namespace kl {

// The firm's accounting years as its data folders show them.
class KL_EXPORT DaneRoczne {
public:
    DaneRoczne() = delete;

    // The years that have an entry directly under KatalogKorzenia named with
    // just the year's digits, ascending; empty when there is none (or no firm).
    static std::vector<Decimal> dostepneLata();

    // Whether KatalogKorzenia holds a year folder for some year from odRoku
    // down to 2000 (default: the current calendar year). Folders of later
    // years do not count.
    static bool istniejaJakiekolwiekDane(int odRoku = 0);
    // The latest year from odRoku down to 2000 (default: the current
    // calendar year) with a folder in KatalogKorzenia; 0 when there is none.
    static int pobierzOstatniRok(int odRoku = 0);
};

} // namespace kl
