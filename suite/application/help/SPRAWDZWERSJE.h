#pragma once

#include "runtime/Export.h"

namespace kl {

// The manual check for a newer version: shows the installed version and, if
// the user agrees, opens the product's updates page.
KL_EXPORT void SPRAWDZWERSJE();

} // namespace kl
