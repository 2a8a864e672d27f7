#pragma once

#include "runtime/Export.h"

#include <functional>

namespace kl {

// The special agricultural production wizard comes with the wizards'
// library, which installs it here; the branch-number and size cells of the
// PIT/DS pages open it with (page 1 or 2, the field of the row's branch
// number on that page). Without an installed wizard a click does nothing.
using OknoKreatoraDS = std::function<void(int strona, int pole)>;
KL_EXPORT OknoKreatoraDS &oknoKreatoraDS();
KL_EXPORT void OTWORZKREATORDS(int strona, int pole);

} // namespace kl
