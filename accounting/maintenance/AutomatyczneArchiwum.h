#pragma once

#include "runtime/Export.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace kl::wertola {

// The automatic archives of the firm root: daily ones, kept for
// ArchiwumDzienne days, and one per month, kept for ArchiwumMiesieczne
// months, each a zip or 7z (ArchiwumFormat) of the whole firm folder with a
// description record (APPBACKFILE) inside, under the program folder's
// "Archiwum/Dzienne" and "Archiwum/Miesięczne" (a subfolder per office
// firm). Each new daily archive may be copied to the cloud file
// (ArchiwumChmuraPlik with "%id%" and "%data%"). Old archives of every
// format go only after the new ones were written, and not at all in a run
// that failed.
class KL_EXPORT AutomatyczneArchiwum {
public:
    AutomatyczneArchiwum() = delete;

    struct Parametry {
        // A daily archive even when one of today exists.
        bool lWymusDzienne = false;
        // Only a negative value lets the monthly archive be made.
        int nTrybMiesieczny = -1;
        // The SQL manager's quiet flag for its update before packing.
        bool lQueit = false;
        // The maintenance or waiting window's description (text, forced).
        std::function<void(const QString &, bool)> ustawOpis;
        // The moment the run takes as now; invalid: the clock's.
        QDateTime teraz;
    };
    struct Wynik {
        // The daily and monthly archives written in this run, empty when none.
        QString dzienne;
        QString miesieczne;
        // Today's daily archive of the chosen format, written now or earlier.
        QString dzisiejsze;
        // The files pruned.
        QStringList usuniete;
        // A run-time failure stopped the run (its message was shown).
        bool blad = false;
    };

    // One run of the automatic archiving (the failure messages are its own).
    static Wynik uruchom(const Parametry &p);

    // The SQL manager's update of the DBF tables from the server, run at
    // most once before the first packing of a run (lQueit), and the
    // clearing of its forceSQL and forceDBF after a failed run; none
    // installed: the data are all in the DBF files.
    static std::function<void(bool lQueit)> &UpdateDBF();
    static std::function<void()> &wylaczWymuszenieSql();
    // The password of the archives: that of the data security level when
    // the level is "ZIP", else empty; none installed: no password.
    static std::function<QString()> &hasloArchiwow();

    // The program folder's "Archiwum".
    static QString katalog();
    // The daily and monthly folders for the office firm gFirma (empty: the
    // program's own firm), each ending in "/".
    static QString katalogDzienny(const QString &gFirma);
    static QString katalogMiesieczny(const QString &gFirma);

    // A start-up run (false, -1) for the maintenance: the path of today's
    // daily archive (made now or earlier), empty when none or on failure.
    static QString wykonaj(QString *blad);
    // Whether the options ask for the automatic archive at the end
    // (ArchiwumNaKoncu and ArchiwumAutomatyczne).
    static bool przyZakonczeniu();
    // Whether the options ask for the archive at start (ArchiwumNaPoczatku).
    static bool naPoczatku();

    static constexpr const char *KOMUNIKAT_BLEDU =
        "Wystąpił problem w trakcie tworzenia automatycznej kopii bezpieczeństwa. Kopia nie została "
        "utworzona.";
};

} // namespace kl::wertola
