#pragma once

#include "runtime/Export.h"

#include <optional>

namespace kl {

class Formularz;

// The four monthly amounts of the advance payments in two halves (months I
// to VI, then VII to XII with a total column); grid rows 1 to 8 across both
// halves, a range of them for a grid split over two pages (the programs
// before 2020 always lay the whole grid). The counter comes before the
// running y.
KL_EXPORT void NALEZNEZALICZKIRYSUJ(Formularz &strona, int &nr, double &y, std::optional<int> od = {},
                                    std::optional<int> doWiersza = {});
KL_EXPORT void NALEZNEZALICZKIPOLA(Formularz &strona, int &n, double &y, std::optional<bool> lEdycja = {},
                                   std::optional<int> od = {}, std::optional<int> doWiersza = {});

} // namespace kl
