#pragma once

#include "runtime/Export.h"

namespace kl {

// The start-up of the program's own state, run once by MAIN after the
// command line was read and before the document controller and the main
// window exist: diagnostics on "-d", the program-wide variables, the .pit
// registration, the folders, the core, help and printing services, the
// working folders under the program folder and the query engines.
KL_EXPORT void INICJALIZACJA();

// Declares the program-wide variables with their start values (see
// ZmienneProgramu.h) and derives the folders a first time.
KL_EXPORT void DEFINICJE();

// Derives the office, firm-root, core-settings and data folders from
// KatalogProgramu; a data subfolder under the old firm root is kept under
// the new one.
KL_EXPORT void ODSWIEZSCIEZKI();

} // namespace kl
