#pragma once

#include "basics/vat/StawkiVAT.h"

#include <utility>
#include <vector>

namespace kl {

// The class-wide state of StawkiVAT, once per process.
struct StawkiVAT::Stan {
    // The rate sets in date order; never empty.
    std::vector<Zestaw> aStawki;
    // {transitional code, the regular code whose previous-set entry it carries}
    std::vector<std::pair<Decimal, Decimal>> aStawkaPrzejsciowa;
    std::vector<Decimal> aWszystkieStawki;
};

} // namespace kl
