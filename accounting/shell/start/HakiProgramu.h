#pragma once

#include "runtime/Export.h"

namespace kl::wertola {

// The hooks the accounting program hands to its process start: the three
// that run before MAIN and the exit procedure.
KL_EXPORT void ERRORSYS();
KL_EXPORT void DBESYS();
// Makes the options object Opcje and sets the date format "dd", the
// separator, "mm", the separator, "yyyy".
KL_EXPORT void APPSYS();

// The ordered shutdown; runs once per process (a second call does nothing).
// Each step is guarded on its own: an error of the steps before the end of
// the diagnostics is written to the trace and the next step runs.
KL_EXPORT void APPEXIT();

// The program's exit code (the error level) that APPEXIT sees.
KL_EXPORT int &kodWyjscia();
// Installs APPQUIT: the exit code is kept, APPEXIT runs and the process ends
// (through the start-up's zakonczProces). Also installs publiczne().BackUp.
KL_EXPORT void zainstalujAPPQUIT();
// Whether APPQUIT has been asked to end the program (in tests the process
// goes on; the entry stops at the next step).
KL_EXPORT bool programZakonczony();
// For tests: the shutdown may run again and no end is pending.
KL_EXPORT void wyzerujZakonczenie();

// Closes every open table of the firm, the control table among them, which
// releases the single-instance lock.
KL_EXPORT void zamknijWszystkieTabele();

// The remembered accounting year of the firm root, kept in its
// "Ustawienia.ini" ("Program", "RokKsiegowy"); 0 when none.
KL_EXPORT int zapamietanyRok();
KL_EXPORT bool zapamietajRok(int rok);

} // namespace kl::wertola
