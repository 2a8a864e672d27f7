#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

// A yes/no question before a step that cannot be undone; true means yes. It
// goes through the function library's dialog presenter (so a test answers
// it from its script) with "Nie" as the default answer, and it does not
// answer itself: the user decides.
KL_EXPORT bool PYTANIENACZAS(const QString &text);

} // namespace kl
