#pragma once

#include "runtime/Export.h"

namespace kl {

// Puts the year tables WALUTA (currency code, converter) and KRAJ (country
// codes and names) into the table dictionary, unless a module has already
// declared them.
KL_EXPORT void zadeklarujTabeleWalutIKrajow();

} // namespace kl
