#pragma once

#include "runtime/Export.h"

#include <QStringList>

#include <functional>

namespace kl {

class Okno;

// The annual program's entry: brings the program up in its fixed order,
// reads the command line, creates a set for the accounting program or opens
// the set file named, then runs the main event loop until the main window
// is hidden. Runs after the start-up hooks; the widget application exists.
KL_EXPORT void MAIN(const QStringList &argumenty);

// The build version the application object carries.
KL_EXPORT QString wersjaProgramu();

// For tests and the start-up benchmark: called with the shown main window in
// place of the event loop (none: the loop runs).
KL_EXPORT void ustawZamiastPetli(std::function<void(Okno &)> zamiast);

} // namespace kl
