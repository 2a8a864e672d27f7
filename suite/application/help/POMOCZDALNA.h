#pragma once

#include "runtime/Export.h"

namespace kl {

// Remote help: opens the product's remote-help page, from which the user
// starts the session with the consultant; a page that cannot be opened is
// reported.
KL_EXPORT void POMOCZDALNA();

} // namespace kl
