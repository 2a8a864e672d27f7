#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl::wertola {

// The office mode: a firm whose data live at a source (a folder, a .zip file
// or an FTP location) is checked out into a local working copy at start and
// checked back in at the end. The source carries a lock file while the firm
// is out, so a second computer is warned.
class KL_EXPORT Biuro {
public:
    // Fetches the firm from zrodlo into the local office folder, sets gFirma
    // and gFirmaZrodlo, takes the lock and refreshes the folder publics.
    static void checkOut(const QString &zrodlo, bool lMozeBycIstniejacaLokalna = false);
    // Sends the local copy back to the source, releases the lock and removes
    // the local copy; nothing when lPominCheckInFirmy is set.
    static void checkIn();
    // Sets KatalogKorzenia, KatalogBiura and BiuroNaLokalnejKopiiDanych for
    // the office mode.
    static void odswiezSciezki();

    // The lock file's name on the source folder, or beside a .zip source.
    static QString plikBlokady(const QString &zrodlo);
    // The local working folder of the firm of that source (with separator).
    static QString katalogRoboczy(const QString &zrodlo);
};

} // namespace kl::wertola
