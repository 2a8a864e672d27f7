#pragma once

#include "runtime/Export.h"

#include <functional>

namespace kl {

// Whether the open firm keeps the lump-sum revenue register. The program
// that opens the firm installs the answer at start-up; until then it is false.
KL_EXPORT bool Ryczalt();
// An empty function puts the answer back to false.
KL_EXPORT void ustawRyczalt(std::function<bool()> odpowiedz);

} // namespace kl
