#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

// The program's start-up hooks, which its entry runs, in any order, before
// MAIN: error handling, the database engines and the application set-up.
KL_EXPORT void ERRORSYS();
KL_EXPORT void DBESYS();
// Makes the options object Opcje anew, lets the application library set the
// program up and sets the date format from a fresh object's separator (the
// stored options are loaded later, by MAIN).
KL_EXPORT void APPSYS();

// The program's date format: "dd", the separator, "mm", the separator,
// "yyyy". A separator that is not one character, a digit or a blank gives
// the full stop.
KL_EXPORT void ustawFormatDaty(const QString &separator);
KL_EXPORT QString formatDaty();

} // namespace kl
