#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"

namespace kl {

// The edition step of a body's version number (the number after "Wersja"):
// the version numbers of one edition of the body layout share a step, 0 to
// 14. The 2024 program's own version 25 is step 14.
KL_EXPORT int KLWERSJANADUZA(const Decimal &n);

} // namespace kl
