#pragma once

#include "runtime/Export.h"

#include <QEvent>

namespace kl {

// The events by which the suite's controls carry out what the user chose:
// a button sends itself the activation, a browse the selection of a row, and
// only the event's own handling runs the action. So the main loop can refuse
// an action (a rights test) by dropping the event before it arrives.
struct KL_EXPORT ZdarzeniaKontrolek {
    static QEvent::Type aktywacja();
    static QEvent::Type wyborWPrzegladzie();
};

} // namespace kl
