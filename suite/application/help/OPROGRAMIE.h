#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

// The about window: the program's name and version and the product's web
// address.
KL_EXPORT void OPROGRAMIE();
KL_EXPORT QString tekstOProgramie();

} // namespace kl
