#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

// A notice that does not hold the program up for long: the function
// library's notice, which the user closes or the presenter lets pass.
KL_EXPORT void POWIADOMIENIENACZAS(const QString &tekst);

} // namespace kl
