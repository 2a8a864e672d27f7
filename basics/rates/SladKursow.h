#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

// Diagnostic trace lines of the rate classes. Downloads write them from
// worker threads while the caller's thread may write its own, so every line
// goes to the diagnostics object under one lock.
class KL_EXPORT SladKursow {
public:
    SladKursow() = delete;

    static bool wlaczony();
    // Writes the line when diagnostics are on.
    static void trace(const QString &linia);
};

} // namespace kl
