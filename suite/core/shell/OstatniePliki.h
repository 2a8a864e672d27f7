#pragma once

#include "runtime/Export.h"

#include <QString>

#include <vector>

// The desktop's recently-used list (XBEL), where every save of a set leaves
// an entry and the open menu finds the recent sets.
namespace kl {

struct KL_EXPORT OstatniPlik {
    // The file's name without its folder.
    QString nazwa;
    QString sciezka;
    // The file's last write as "yyyymmdd hh:mm:ss": keys sort as text.
    QString klucz;
};

// Adds the file to the list, or renews its entry; other applications'
// entries stay. The list is written whole or not at all; false when it
// could not be read or written.
KL_EXPORT bool dodajOstatniPlik(const QString &sciezka);
// The same with the description the entry carries (the program's name).
KL_EXPORT bool dodajOstatniPlik(const QString &sciezka, const QString &opis);
// The entries whose file ends in the extension (".pit", any letter case),
// in the list's order; files that no longer exist are left out.
KL_EXPORT std::vector<OstatniPlik> ostatniePliki(const QString &rozszerzenie);
// The list's file: recently-used.xbel under $XDG_DATA_HOME (by default
// ~/.local/share).
KL_EXPORT QString plikOstatnich();

} // namespace kl
