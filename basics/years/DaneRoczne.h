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
};

} // namespace kl
