#pragma once

#include "runtime/Export.h"

#include <QDate>
#include <QString>

namespace kl::wertola {

// The archive options of the options' "Archiwum" page, kept in the
// "[Opcje]" section of the options file (Opcje()->plik()). Logical values
// read "1", "T", "tak" or "true" (any case) as true. The older single key
// "ArchiwumPrzyZakonczeniu" stands for ArchiwumNaKoncu and
// ArchiwumAutomatyczne together where those are not stored.
struct KL_EXPORT OpcjeArchiwum {
    QString ArchiwumFormat = QStringLiteral("zip");
    int ArchiwumDzienne = 7;
    int ArchiwumMiesieczne = 12;
    bool ArchiwumChmura = false;
    QString ArchiwumChmuraPlik;
    bool ArchiwumNaPoczatku = false;
    bool ArchiwumNaKoncu = false;
    bool ArchiwumAutomatyczne = false;
    // The last backup made through the backup window; null when none.
    QDate ArchiwumOstatnie;

    // The stored values over the defaults; the defaults without an options
    // object or file.
    static OpcjeArchiwum wczytaj();
    // Stores the date of the last backup with the other options (the file
    // written whole). False when it could not be written.
    static bool zapiszOstatnie(const QDate &data);
};

} // namespace kl::wertola
