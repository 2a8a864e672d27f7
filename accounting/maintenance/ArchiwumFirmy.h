#pragma once

#include "runtime/Export.h"

#include <QString>
#include <QStringList>

namespace kl::wertola {

// The archives of a firm's data folder, zip or 7z by the file's extension
// (the packer of suite/core/archiwa). An archive is written whole: a
// temporary file beside the target, renamed over it once complete. Reading
// refuses the whole archive when any entry would leave the target folder (an
// absolute path, a ".." part, a link or a special file), before anything is
// written.
class KL_EXPORT ArchiwumFirmy {
public:
    ArchiwumFirmy() = delete;

    // The folder's files and subfolders, names relative to it; the names in
    // pomin (any case, at the folder's top level) are left out, as is the
    // archive itself when it lies inside the folder.
    static bool utworz(const QString &katalog, const QString &plikZip, QString *blad,
                       const QStringList &pomin = {});
    // The entries' names after the checks; false with *blad for a refused or
    // unreadable archive.
    static bool sprawdz(const QString &plikZip, QStringList *nazwy, QString *blad);
    // Unpacks into a folder (made when missing), after the checks.
    static bool rozpakuj(const QString &plikZip, const QString &katalog, QString *blad);

    // Whether an entry's name stays inside the folder it is unpacked into.
    static bool bezpiecznaNazwa(const QString &nazwa);
};

} // namespace kl::wertola
