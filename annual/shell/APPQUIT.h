#pragma once

#include "runtime/Export.h"

#include <functional>

namespace kl {

// Ends the program at once. The handler can be replaced (a test records the
// request instead of ending the process); with the default one it does not
// return.
KL_EXPORT void APPQUIT();
// Installs the handler and gives back the one before; an empty one restores
// the default.
KL_EXPORT std::function<void()> ustawObslugeAPPQUIT(std::function<void()> obsluga);

} // namespace kl
