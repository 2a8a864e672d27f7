#pragma once

#include "runtime/Export.h"

namespace kl {

// The application library's last step of a program's end: the loading
// splash goes if it is still up, and the application object is let go.
KL_EXPORT void APPAPPEXIT();

} // namespace kl
