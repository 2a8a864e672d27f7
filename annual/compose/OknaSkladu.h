#pragma once

#include "runtime/Export.h"

namespace kl {

struct OknaRoku;

// The set-composition windows that this program has, into its year profile.
KL_EXPORT void zainstalujOknaSkladu(OknaRoku &okna);

} // namespace kl
