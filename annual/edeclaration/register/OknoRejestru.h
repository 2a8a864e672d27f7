#pragma once

#include "runtime/Export.h"

namespace kl {

struct OknaRoku;

// The e-declaration register that the ribbon's "E-Deklaracje" button opens,
// into the year profile: the window is modal and its opener uses nothing it
// gives back.
KL_EXPORT void zainstalujPlanEDeklaracji(OknaRoku &okna);

} // namespace kl
