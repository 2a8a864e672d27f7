#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl::wertola {

// The program's process-wide state before MAIN chooses its mode: the
// switches -t, -d, -i and -f, the publics (DEFINICJE), the program folder
// (REJESTRUJ), the office check-out, the single-instance lock on the firm's
// control table, the modules' variables, the working folders, the options
// and the firm the table functions work on. May end the program with a
// fatal message (a second copy, no control table).
KL_EXPORT void INICJALIZACJA(const QString &argument1, const QString &argument2);

// Declares the program-wide publics with their starting values and derives
// the folders a first time (ODSWIEZSCIEZKI).
KL_EXPORT void DEFINICJE();

// Finds the program folder: the folder named by WERTOLA_KATALOG; else the
// current folder when the program lies in it; else the registry's InstPath
// ("Software\Wertola Borealii\"); else the folder of the running program.
// The folder found becomes the current one; then ODSWIEZSCIEZKI. Never
// fails visibly: on any error the folders of the current folder stay.
KL_EXPORT void REJESTRUJ();

// Recomputes KatalogBiura, KatalogKorzenia, KatalogRdzenia and
// KatalogDanych from KatalogProgramu, the network version and the office
// mode, keeping the year part of the old KatalogDanych; makes the office
// folder.
KL_EXPORT void ODSWIEZSCIEZKI();

// The name of the program's executable in the program folder.
KL_EXPORT QString nazwaPlikuProgramu();

} // namespace kl::wertola
