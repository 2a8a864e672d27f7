#pragma once

#include "runtime/Export.h"

namespace kl::sekcje {

// Gives the keyboard focus back to the main window once a wizard a form
// field started has closed, so that the form shown takes its keys again.
// Without a main window it does nothing.
KL_EXPORT void oddajFokusOknuGlownemu();

} // namespace kl::sekcje
