#pragma once

#include "annual/engine/CPole.h"
#include "runtime/Export.h"

#include <memory>
#include <vector>

namespace kl {

// One page of the open form. So far its number and its fields; drawing,
// editing and printing grow on this class.
class KL_EXPORT Formularz {
public:
    explicit Formularz(int nr) : nr(nr) {}

    // Field n (from 1) in the order the page function added it; none where
    // the page has no field of that number.
    CPole *pole(int n) const;

    int nr;
    std::vector<std::shared_ptr<CPole>> Pole;
    // The page's fields are to be redrawn.
    bool przerysuj = false;
};

} // namespace kl
