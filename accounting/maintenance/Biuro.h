#pragma once

#include "runtime/Export.h"

#include <QString>

#include <functional>
#include <memory>

namespace kl {
class LOCKFILE;
}

namespace kl::wertola {

// The office mode: the data of one client firm of an accounting office are
// kept in a folder of the office, in a .zip archive of that folder, or in
// such an archive on an FTP server. At start the firm is checked out (an
// archive into a working copy under the program's "BiuroLokalne", with the
// office lock ".lck" beside the archive), at exit it is checked back in.
// Class methods only; the program makes no instance.
class KL_EXPORT Biuro {
public:
    Biuro() = delete;

    // Resolves the source, guards the working copy, takes the office lock,
    // brings the data in and points the folder publics at them. Ends the
    // program through the fatal dialog when it cannot go on.
    static void checkOut(const QString &zrodlo, bool lMozeBycIstniejacaLokalna = false);
    // Packs the working copy of an archive source back (in place or by FTP),
    // then removes the copy and releases the lock; asks first when the lock
    // shows that another computer opened the firm meanwhile.
    static void checkIn();
    // Sets KatalogKorzenia for a folder source, KatalogBiura and
    // BiuroNaLokalnejKopiiDanych from the office settings file.
    static void odswiezSciezki();

    // The office lock of an archive source: the source without its ".zip",
    // then ".lck" (a file path or an FTP location).
    static QString plikBlokady(const QString &zrodlo);
    // The working folder of an archive source (KatalogProgramu +
    // "/BiuroLokalne/" + the archive's name), with the separator; for a folder
    // source the folder itself, with the separator.
    static QString katalogRoboczy(const QString &zrodlo);

    // The lock this program wrote at check-out; null before and outside the
    // office mode.
    static LOCKFILE *oLockFile();

    // The mark left in a working copy while an archive is being unpacked
    // into it: a copy that holds it is incomplete and is never sent back.
    static QString znacznikRozpakowania();

    // The program's folder recomputation (ODSWIEZSCIEZKI), which the
    // check-out runs as its last step; the shell installs it. Without one the
    // check-out recomputes the office firm's folders itself.
    static void ustawOdswiezanieSciezek(std::function<void()> odswiez);
};

} // namespace kl::wertola
