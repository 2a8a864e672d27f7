#pragma once

#include "runtime/Export.h"

#include <QIcon>

namespace kl {

// The picture behind an icon number of the core library's icon set, drawn
// from the desktop style; an empty icon for a number the set does not have.
KL_EXPORT QIcon ikonaRdzenia(int numer);

} // namespace kl
