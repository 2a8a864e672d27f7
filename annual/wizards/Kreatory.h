#pragma once

#include "runtime/Export.h"

namespace kl {

struct OknaRoku;

// The data-entry wizards that this program has, into its year profile.
KL_EXPORT void zainstalujKreatory(OknaRoku &okna);

} // namespace kl
