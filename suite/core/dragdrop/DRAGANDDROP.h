#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QObject>

#include <functional>

namespace kl {

// Drag and drop between the suite's windows. The main loop hands it the
// drag-enter, drag-move and drop events (1048583, 1048586, 1048598); a
// window that takes drops registers its handler, and an event for a window
// with none (or one of its children) goes on to its target unhandled.
class KL_EXPORT DRAGANDDROP {
public:
    DRAGANDDROP() = delete;

    using Obsluga = std::function<bool(int kod, const Value &mp1, const Value &mp2, QObject *cel)>;

    // True when the event was consumed. The handler of the target, or of
    // its nearest parent that has one, answers.
    static bool Handle(int kod, const Value &mp1, const Value &mp2, QObject *cel);
    // The window's handler lives as long as the window; empty removes it.
    static void zarejestruj(QObject *okno, Obsluga obsluga);
};

} // namespace kl
