/*
 * Prepares the firm's folder for a restore and brings the program back to work on the restored
 * data. The preparation may archive the current data, then closes the pooled tables and clears the
 * folder, and its false result stops the restore. The closing step settles the year folder first,
 * since the index rebuild, the SQL refresh and the reloading of the company all follow it.
 */
#include "accounting/maintenance/BackDown.h"

#include "accounting/maintenance/Deindeksowanie.h"
#include "accounting/maintenance/Indeksowanie.h"
#include "accounting/maintenance/SerwerSqlKonserwacji.h"
#include "accounting/shell/okno/Okno.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "accounting/years/NowyRok.h"
#include "suite/core/options/OPCJERDZENIA.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/zasoby/PULAZBIOROW.h"

#include <QDate>
#include <QFileInfo>

namespace kl::wertola {

std::function<void()> &BackDown::WYBIERZTAFIRME()
{
    static std::function<void()> f;
    return f;
}

BackDown::BackDown()
{
    // Evaluated when asked, not now, so it sees the windows open at that moment; a missing main
    // window counts as not ready.
    bWarunek = [] {
        Okno *okno = publiczne().GOkno.data();
        return okno && okno->IloscOkien() == 0;
    };
    cBlad = QString::fromUtf8(KOMUNIKAT_OKNA);
    cKatalogArchiwizacji = publiczne().KatalogKorzenia;
    cOpis = QStringLiteral("Archiwum programu ") + publiczne().NazwaProgramu;
    if (!publiczne().gFirma.isEmpty())
        lSQL = false;
    lPytajCzyPrzedPrzywroceniemUtworzycKopie = true;
    init();
}

bool BackDown::przygotowanieDoPrzywroceniaKopiiBezpieczenstwa()
{
    QStringList zachowaj{QStringLiteral("Kontrola.dbf")};
    // A user who declines the question goes on without an archive; only an accepted but failed one
    // stops the restore.
    if (lPytajCzyPrzedPrzywroceniemUtworzycKopie && PYTANIE(QString::fromUtf8(PYTANIE_O_KOPIE))) {
        const Deindeksowanie zamkniecie(0, true);
        // Without the archive the user asked for, the current data are the
        // only copy: the restore stops before anything of them goes.
        if (zamkniecie.bladArchiwum() || zamkniecie.archiwum().isEmpty()) {
            NIEPOWODZENIE(
                QStringLiteral("Nie udało się wykonać kopii bezpieczeństwa obecnych danych. Przywracanie "
                               "zostało przerwane, dane nie zostały zmienione."));
            return false;
        }
    }
    // lDzienne is the mark that the daily archiving sets in the description record it packs.
    if (oAppBackFile && oAppBackFile->lDzienne)
        zachowaj << QStringLiteral("*.pdf") << QStringLiteral("*.jpg") << QStringLiteral("*.jpeg")
                 << QStringLiteral("*.bmp");
    // The table files go aside: none may stay open over them.
    PULAZBIOROW::zamknijWszystkie();
    return usunZawartoscKatalogu(publiczne().KatalogKorzenia, zachowaj);
}

void BackDown::poZakonczeniu()
{
    if (Opcje())
        Opcje()->wczytaj();
    ZmiennePubliczne &p = publiczne();
    QString korzen = p.KatalogKorzenia;
    if (!korzen.endsWith(QLatin1Char('/')))
        korzen += QLatin1Char('/');
    // A data folder that still exists after the restore is kept together with its year.
    if (!QFileInfo(p.KatalogDanych).isDir()) {
        bool znaleziony = false;
        // Goes from the newest year down and stops at the first folder found: with 2022 and 2023
        // present, year and path are left at 2023.
        for (int rok = 2030; rok >= 1990 && !znaleziony; --rok) {
            p.RokKsiegowy = rok;
            p.KatalogDanych = korzen + QString::number(rok) + QLatin1Char('/');
            znaleziony = QFileInfo(p.KatalogDanych).isDir();
        }
        if (!znaleziony) {
            NowyRok nowy;
            nowy.rok = QDate::currentDate().year();
            nowy.utworz();
        }
    }
    // Every index file of the restored data is built again; no archive.
    Indeksowanie(Value(), Value(false), Value(true));
    if (p.gFirma.isEmpty()) {
        SerwerSqlKonserwacji &sql = *serwerSqlKonserwacji();
        if (sql.isSqlConfigured()) {
            sql.updateSQL(false, sql.aTable());
            lSQL = false;
        }
    }
    // Comes last, so the company is loaded over rebuilt indexes.
    if (WYBIERZTAFIRME())
        WYBIERZTAFIRME()();
}

} // namespace kl::wertola
