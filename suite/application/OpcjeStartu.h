#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

// The application set-up a program's APPSYS runs: makes the options object
// Opcje anew, lets the application library set the program up (APPAPPSYS)
// and takes the date separator from the fresh object (the stored options are
// loaded later, by the program's MAIN).
KL_EXPORT void noweOpcjeProgramu();

// The date separator of the program; one that is not a single character, a
// digit or a blank gives the full stop.
KL_EXPORT void ustawSeparatorDaty(const QString &separator);

} // namespace kl
