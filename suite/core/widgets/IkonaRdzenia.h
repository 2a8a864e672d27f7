#pragma once

#include "runtime/Export.h"

#include <QIcon>

#include <functional>

namespace kl {

// The picture behind an icon number of the core library's icon set, drawn
// from the desktop style; an empty icon for a number the set does not have.
KL_EXPORT QIcon ikonaRdzenia(int numer);
// The program's own icons, asked for a number the core set lacks.
KL_EXPORT void ustawIkonyProgramu(std::function<QIcon(int)> ikony);

} // namespace kl
