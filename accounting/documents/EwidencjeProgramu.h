#pragma once

#include "runtime/Export.h"

namespace kl::wertola {

// Binds the firm's registers (Ewidencje of the shared library) to this
// program: the main window's register label and button read and change them,
// and a confirmed choice in the register dialog refreshes the main window.
KL_EXPORT void powiazEwidencje();

} // namespace kl::wertola
