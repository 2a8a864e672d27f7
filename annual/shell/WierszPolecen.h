#pragma once

#include "runtime/Export.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kl {

// What the annual program's command line gives: the set file, the program
// folder of the two-argument form, and the hand-over values of the
// accounting program (absent when not given, which counts as empty).
struct KL_EXPORT WierszPolecen {
    QString cFile;
    std::optional<QString> KatalogProgramu;
    QString cKatalogZDanymiFirmy;
    std::optional<QString> cWLUID;
    std::optional<QString> cWLWspolnikImie;
    std::optional<QString> cWLWspolnikNazwisko;
    std::optional<QString> cWLWspolnikNIP;
    std::optional<QString> cWLWspolnikPESEL;

    // Reads the arguments left to right. Switches are matched exactly and
    // case-sensitively; a value-taking switch takes the next argument
    // whatever it looks like, and as the last argument ends the reading; a
    // bare argument followed by exactly one more is the program folder with
    // that last argument the file; any other bare argument is the file. The
    // values taken are traced while diagnostics are on.
    static WierszPolecen rozbierz(const QStringList &argumenty);
};

} // namespace kl
