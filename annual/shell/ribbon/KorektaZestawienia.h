#pragma once

#include "runtime/Export.h"

namespace kl {

// Turns the open, filed set into its correction: saved under a new name
// (unless it lives only as the automatic copy for the accounting program),
// reference numbers and e-declarations gone, a new identifier for the
// accounting program, saved, and its forms shown again. False when no ready
// set is open, the user declined, or the save under the new name did not
// happen; nothing has changed then. The 2020 to 2023 programs always save
// under the new name and leave the accounting program's copy alone; the
// 2018 and 2019 programs have no correction.
KL_EXPORT bool KorektaZestawienia();

} // namespace kl
