#pragma once

#include "runtime/Export.h"

#include <QString>
#include <QStringList>

namespace kl::wertola {

// The entry of the accounting program: the product title and application
// object, the command line, INICJALIZACJA, then one of the new-year run
// (-u), the company editor (-e) or the normal start with the main window
// and its event loop. Every end goes through APPQUIT with its exit code
// (0 after a normal end, 1 after a refused or cancelled start); the code is
// also returned, for a caller whose APPQUIT came back (tests).
KL_EXPORT int MAIN(const QStringList &argumenty);

// The build version given to the application object.
KL_EXPORT QString wersjaProgramu();
// Wertola "Borealii".
KL_EXPORT QString tytulProgramu();

// The texts the start-up shows.
KL_EXPORT QString komunikatOdmowySql();
KL_EXPORT QString komunikatNazwyPliku(const QString &nazwa);
KL_EXPORT QString pytanieOSkalowanie(int skalaSystemu, int skalaProgramu);

// What the start-up last put on the loading screen, and whether the loading
// screen was started (none for -u, -e and -x).
KL_EXPORT QString ostatniNapisLadowania();
KL_EXPORT bool ladowanieRozpoczete();

} // namespace kl::wertola
