#pragma once

#include "runtime/Export.h"

namespace kl {

// When the ribbon's buttons can be used, by the state of the open set.

// A set is open and initialised.
KL_EXPORT bool zestawGotowy();
// Ready, and some form belongs to an e-declaration with a reference number.
KL_EXPORT bool zestawZlozony();
// Ready, and no form's e-declaration has a reference number yet.
KL_EXPORT bool zestawEdytowalny();

} // namespace kl
