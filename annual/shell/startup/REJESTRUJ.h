#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

// Makes sure KatalogProgramu is the folder of the program's executable
// ("Kalmir" and the tax year), falling back to the suite's installation
// folder ("InstPath" of "Software\Wertola Borealii\") and then to the
// current folder, and registers the .pit file type for the user. Runs on
// every start; a failed registration shows nothing and start-up goes on.
KL_EXPORT void REJESTRUJ();

// The registration of the .pit type for the current user: a shared MIME type
// (application/x-kalmir-pit, glob *.pit) and a desktop entry that opens a set
// with the program, given the program folder and the file. Each file is
// written whole and only when its content changed; after a change the
// desktop's database tool is run when it is installed.
struct KL_EXPORT RejestracjaPit {
    enum class Stan { Pominieta, Zapisana, BezZmian, Nieudana };
    Stan typ = Stan::Pominieta;
    Stan program = Stan::Pominieta;
};
KL_EXPORT RejestracjaPit zarejestrujTypPit(const QString &program, const QString &katalogProgramu, int rok);

// $XDG_DATA_HOME (or ~/.local/share) and the two files in it.
KL_EXPORT QString katalogDanychUzytkownika();
KL_EXPORT QString plikTypuPit();
KL_EXPORT QString plikProgramuPit(int rok);
// The description of the type, "Zestaw Deklaracji Podatkowych Programu Kalmir 2024".
KL_EXPORT QString opisTypuPit(int rok);

} // namespace kl
