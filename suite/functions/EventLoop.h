#pragma once

#include "runtime/Export.h"

class QWidget;

namespace kl {

// The modal loops of the function library: each runs the event loop of the
// given window until the window is destroyed (or taken off the screen for
// good by being hidden), then returns. A window already gone, or never shown,
// returns at once, so no caller waits on a loop nobody can end.
KL_EXPORT void EVENTLOOP(QWidget *okno);
// The same contract; it also brings the window to the front and gives it the
// keyboard first, as the wizards that start a piece of work expect.
KL_EXPORT void EVENTLOOPEX(QWidget *okno);
// Lets the events already waiting be handled (a window just made appears);
// nothing without an application object.
KL_EXPORT void STABLEEVENTS();

} // namespace kl
