/*
 * Prepares and runs a backup of the firm's folder on top of AppBackUp. The constructor first sets
 * the condition, the error text, the file mask and the description. It then either opens the
 * engine's window through init() or, given a target, checks the condition itself and calls
 * wykonaj(). The two overrides empty the temporary folder and record today's date in two separate
 * places.
 */
#include "accounting/maintenance/BackUp.h"

#include "accounting/archives/OpcjeArchiwum.h"
#include "accounting/shell/kreatory/UstawieniaPowiadomien.h"
#include "accounting/shell/okno/Okno.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "suite/core/options/OPCJERDZENIA.h"
#include "suite/functions/Dialogs.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kl::wertola {

BackUp::BackUp(const QString &docelowy)
{
    bWarunek = [] {
        Okno *okno = publiczne().GOkno.data();
        return !okno || okno->IloscOkien() == 0;
    };
    cBlad = QString::fromUtf8(KOMUNIKAT_OKNA);
    QString korzen = publiczne().KatalogKorzenia;
    if (!korzen.endsWith(QLatin1Char('/')))
        korzen += QLatin1Char('/');
    cKatalogArchiwizacji = korzen + QStringLiteral("*.*");
    cOpis = publiczne().NazwaProgramu;
    // Biuro::checkOut fills gFirma, so a non-empty value here marks an office firm.
    if (!publiczne().gFirma.isEmpty())
        lSQL = false;
    if (docelowy.isEmpty()) {
        init();
        return;
    }
    // A target given: no window, the backup at once.
    if (bWarunek && !bWarunek()) {
        NIEPOWODZENIE(cBlad);
        return;
    }
    QString plik = docelowy;
    // Only the last suffix counts, in any case: "Firma.7Z" stays as it is, while "kopia.2024"
    // becomes "kopia.2024.zip".
    const QString rozszerzenie = QFileInfo(plik).suffix().toLower();
    if (rozszerzenie != QStringLiteral("zip") && rozszerzenie != QStringLiteral("7z"))
        plik += QStringLiteral(".zip");
    wykonaj(plik);
}

void BackUp::przedRozpoczeciem()
{
    const QString katalog = publiczne().KatalogProgramu + QStringLiteral("/Dane/Temp/");
    // Files only: subfolders of the temporary folder stay. Hidden and system files have to be
    // asked for explicitly.
    for (const QString &plik : QDir(katalog).entryList(QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(katalog + plik);
}

void BackUp::poZakonczeniu()
{
    const QDate dzis = QDate::currentDate();
    // A failed save is reported but does not stop the reminder's date below from being written.
    if (Opcje() && !OpcjeArchiwum::zapiszOstatnie(dzis))
        NIEPOWODZENIE(QStringLiteral("Nie udało się zapisać daty ostatniej kopii bezpieczeństwa w pliku ") +
                      Opcje()->plik() + QLatin1Char('.'));
    // The start-up reminder keeps its own date of the last backup.
    namespace u = ustawieniaPowiadomien;
    INIFILE ustawienia = u::otworz();
    ustawienia.update(u::Archiwum, u::Ostatnie, u::tekstDaty(dzis));
    if (!ustawienia.save())
        NIEPOWODZENIE(QStringLiteral("Nie udało się zapisać daty ostatniej kopii bezpieczeństwa w pliku ") +
                      ustawienia.path() + QLatin1Char('.'));
}

} // namespace kl::wertola
