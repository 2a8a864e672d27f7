#pragma once

#include "runtime/Export.h"

namespace kl {

// Puts the year table STVAT (one row per VAT rate set: first day, the five
// slot percentages, the transition flag and the slot descriptions) into
// the table dictionary, unless a module has already declared it.
KL_EXPORT void zadeklarujTabeleStVat();

} // namespace kl
