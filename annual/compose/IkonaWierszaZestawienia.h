#pragma once

#include "runtime/Export.h"

#include <QIcon>

namespace kl {

// The 16 by 16 pictures of the set-composition tree's rows, numbers 3 to 10:
// the filing mode, a return held and not held, an attachment held and not
// held, the taxpayer, the spouse and an option. Any other number: none.
KL_EXPORT QIcon ikonaWierszaZestawienia(int numer);

} // namespace kl
