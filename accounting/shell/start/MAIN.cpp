/*
 * Carries the program from its arguments to its exit code. MAIN makes the application object,
 * calls INICJALIZACJA, starts the modules and then takes one path: the refusal of a single-user
 * run beside an SQL server, the creation of data with -u, the editing of the firm with -e, or the
 * normal start with window and main loop. The paths end through zakoncz, or return kodWyjscia when
 * an end was already requested. That check is needed because APPQUIT can return, and without it
 * the start would go on after the shutdown.
 */
#include "accounting/shell/start/MAIN.h"

#include "accounting/company/DaneFirmy.h"
#include "accounting/company/KontekstFirmy.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "accounting/shell/start/HakiProgramu.h"
#include "accounting/shell/start/INICJALIZACJA.h"
#include "accounting/shell/start/UslugiStartu.h"
#include "basics/years/DaneRoczne.h"
#include "suite/application/APLIKACJA.h"
#include "suite/company/WybierzTaFirme.h"
#include "suite/core/Diagnostyka.h"
#include "suite/core/powiadomienia/POWIADOMIENIENACZAS.h"
#include "suite/core/shortcuts/SKROTYKLAWISZOWE.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/Processes.h"
#include "suite/functions/Rounding.h"
#include "suite/functions/zasoby/PYTANIEZMOZLIWOSCIAUKRYCIA.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace kl::wertola {

namespace {

QString &napisLadowania()
{
    static QString napis;
    return napis;
}

bool &ladowanie()
{
    static bool l = false;
    return l;
}

bool przelacznik(const char *s)
{
    // Unlike its namesake in INICJALIZACJA.cpp, this one needs the application object, which MAIN
    // makes before the first use.
    return oApp()->parametr(QString::fromLatin1(s));
}

void slad(const QString &tekst)
{
    if (DIAGNOSTYKA().wlaczona())
        DIAGNOSTYKA().trace(tekst);
}

void ustawNapisLadowania(const QString &tekst)
{
    // Remembered before the window is looked for, so ostatniNapisLadowania also answers in runs
    // without a loading screen.
    napisLadowania() = tekst;
    if (QWidget *okno = oApp()->oknoLadowania()) {
        const QList<QLabel *> etykiety = okno->findChildren<QLabel *>();
        // The text goes to the last label that findChildren returns, so a label added to the
        // loading window can change which one is written.
        if (!etykiety.isEmpty())
            etykiety.last()->setText(tekst);
    }
}

void zdarzeniaOczekujace()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// A scale as a whole percentage, rounded as the printed forms round.
int calkowite(double liczba)
{
    // Six decimals remove the binary remainder of a double: 1.15 * 100 is held as slightly less
    // than 115, prints as 115.000000 and gives 115, where a plain cast would give 114.
    const Decimal d = Decimal::parse(QString::number(liczba, 'f', 6)).value_or(Decimal());
    return int(ZAOKRAGLIJ(d, 0).toInt64());
}

int zakoncz(int kod)
{
    // The code is also returned for the case that APPQUIT comes back.
    APPQUIT(kod);
    return kod;
}

// A year remembered without its folder gives way to the latest year that
// has one, up to the current calendar year.
void wybierzRokZDanymi(int biezacyRok)
{
    ZmiennePubliczne &p = publiczne();
    const std::vector<Decimal> lata = DaneRoczne::dostepneLata();
    if (std::find(lata.begin(), lata.end(), Decimal(p.RokKsiegowy)) != lata.end())
        return;
    p.RokKsiegowy = DaneRoczne::pobierzOstatniRok(biezacyRok);
    // INICJALIZACJA opened the context for the old year, so the folder and the context must follow
    // the new one. With 2025 remembered and only 2023 and 2024 on disk, the firm opens on 2024.
    p.KatalogDanych = p.KatalogKorzenia + QString::number(p.RokKsiegowy) + QLatin1Char('/');
    otworzKontekstFirmy();
}

int normalnyStart(std::unique_ptr<OknoStartu> &okno)
{
    ZmiennePubliczne &p = publiczne();
    UslugiStartu &u = uslugiStartu();
    const int biezacyRok = QDate::currentDate().year();
    const bool biuro = przelacznik("-f");

    if (!biuro) {
        ustawNapisLadowania(QStringLiteral("Trwa sprawdzanie czy dostępna jest nowsza wersja"));
        u.sprawdzWersje();
        ustawNapisLadowania(QStringLiteral("Przygotowywanie do uruchomienia"));
    }

    // Three cases: the chosen year has its folder and is indexed; only other years have data and
    // one of them is taken; or there is no data at all and it has to be made or restored first.
    if (QFileInfo(p.KatalogDanych).isDir()) {
        u.indeksowanie(przelacznik("-i") || przelacznik("-d"));
        // With -x the run ends right after the indexing, before a window is created.
        if (przelacznik("-x"))
            return zakoncz(0);
    } else if (DaneRoczne::istniejaJakiekolwiekDane(biezacyRok)) {
        wybierzRokZDanymi(biezacyRok);
        u.indeksowanie(false);
    } else {
        oApp()->ZakonczLadowanie();
        // An office firm is not asked and goes straight to a new year, as if 1 had been chosen.
        const int wybor = biuro ? 1 : u.pierwszyStart();
        if (programZakonczony())
            return kodWyjscia();
        if (wybor == 1) {
            u.nowyRok(biezacyRok);
        } else {
            u.odtworzenie();
            // The restored firm opens on its latest year.
            if (!QFileInfo(p.KatalogDanych).isDir() && DaneRoczne::istniejaJakiekolwiekDane(biezacyRok))
                wybierzRokZDanymi(biezacyRok);
        }
        if (programZakonczony())
            return kodWyjscia();
    }

    if (u.sqlSkonfigurowany()) {
        ustawNapisLadowania(QStringLiteral("Testowanie połączenia SQL"));
        u.testPolaczeniaSql();
    }

    // noweOkno may give no window, so each use tests the pointer.
    if (okno)
        okno->create();
    WybierzTaFirme();
    oApp()->ZakonczLadowanie();

    DaneFirmy firma;
    DaneFirmy::wczytaj(firma);
    // A natural person's firm with no partner recorded gets the owner's form first, before the
    // main window is shown.
    if (DaneFirmy::iloscWspolnikow() == 0 && firma.osobaFizyczna()) {
        const QString tytul = okno ? okno->title() : p.NazwaProgramu;
        u.edycjaWspolnikow(tytul + QStringLiteral(" [Nowe dane właściciela]"));
        zdarzeniaOczekujace();
    }

    if (okno) {
        okno->show();
        okno->invalidateRect();
    }
    zdarzeniaOczekujace();

    const QString nazwa = u.plikWykonywalny();
    // Letter case is ignored: "WERTOLA" passes, while "wertola2" brings the notice.
    if (nazwa.toUpper() != nazwaPlikuProgramu().toUpper())
        POWIADOMIENIENACZAS(komunikatNazwyPliku(nazwa));

    const int s = calkowite(u.skalaSystemu() * 100);
    const int pr = calkowite(u.skalaProgramu());
    // The system's scale is a factor and the program's a percentage, so only the first is
    // multiplied: 1.25 becomes 125 and, against 100 in the program, brings the question. Equal or
    // smaller system scales ask nothing.
    if (s > pr && PYTANIEZMOZLIWOSCIAUKRYCIA(pytanieOSkalowanie(s, pr)))
        u.oknoOpcji(QStringLiteral("Wygląd"));

    u.watekStartowy();
    u.petlaGlowna();

    if (okno)
        okno->destroy();
    // Released before zakoncz, because the pointer belongs to MAIN and would otherwise outlast the
    // shutdown.
    okno.reset();
    p.GOkno.clear();
    return zakoncz(0);
}

} // namespace

QString wersjaProgramu()
{
    return QStringLiteral("2025.2.2.4251");
}

QString tytulProgramu()
{
    return QStringLiteral("Wertola \"Borealii\"");
}

QString komunikatOdmowySql()
{
    return QStringLiteral(
        "Nie można uruchomić wersji jednostanowiskowej, ponieważ serwer programu skonfigurowany jest do "
        "pracy z "
        "serwerem SQL. Jeżeli chcesz uruchomić wersję jednostanowiskową musisz wyłączyć obsługę bazy danych "
        "SQL w "
        "opcjach SQL serwera programu, co spowoduje przeniesienie danych do tabel DBF/FOX.");
}

QString komunikatNazwyPliku(const QString &nazwa)
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("Zmieniono nazwę pliku wykonywalnego na \"") + nazwa + QStringLiteral("\".") +
           crlf + crlf +
           QStringLiteral(
               "Zmiana może zaburzyć działanie programu oraz możliwość zainstalowania uaktualnień.") +
           crlf + crlf + QStringLiteral("Proszę zmienić nazwę pliku wykonywalnego na \"") +
           nazwaPlikuProgramu() + QStringLiteral("\".");
}

QString pytanieOSkalowanie(int skalaSystemu, int skalaProgramu)
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("W systemie ustawione jest skalowanie ") + QString::number(skalaSystemu) +
           QStringLiteral("% natomiast w programie ustawione jest skalowanie ") +
           QString::number(skalaProgramu) + QStringLiteral("%.") + crlf + crlf +
           QStringLiteral("Czy chcesz zmienić ustawienia teraz?");
}

QString ostatniNapisLadowania()
{
    return napisLadowania();
}

bool ladowanieRozpoczete()
{
    return ladowanie();
}

int MAIN(const QStringList &argumenty)
{
    ZmiennePubliczne &p = publiczne();
    UslugiStartu &u = uslugiStartu();
    // QStringList::value gives an empty string for a missing argument, so short lists need no
    // check.
    const QString argument1 = argumenty.value(0);
    const QString argument2 = argumenty.value(1);
    const QString argument3 = argumenty.value(2);

    p.NazwaProgramu = tytulProgramu();
    oApp() = std::make_shared<APLIKACJA>(wersjaProgramu());
    oApp()->cNazwa = p.NazwaProgramu;
    // The switches are read from here, so the list must be filled before the first przelacznik.
    oApp()->aParametry = argumenty;
    napisLadowania().clear();

    if (przelacznik("-n")) {
        slad(QStringLiteral("Wersja sieciowa"));
        // Set before INICJALIZACJA, which chooses the folders and skips the lock by it; DEFINICJE
        // leaves it alone.
        p.wersjaSieciowa = true;
    }
    // The runs without the main window start no loading screen.
    ladowanie() = !przelacznik("-u") && !przelacznik("-e") && !przelacznik("-x");
    if (ladowanie())
        oApp()->RozpocznijLadowanie();
    if (!argument3.isEmpty())
        u.uslugaZewnetrzna(QStringLiteral("KOLORY:podstawowy"));

    INICJALIZACJA(argument1, argument2);
    if (programZakonczony())
        return kodWyjscia();
    u.uslugaZewnetrzna(QStringLiteral("SprawdzZgodnoscWersji"));
    if (DIAGNOSTYKA().wlaczona()) {
        DIAGNOSTYKA().trace(QStringLiteral("Qt.") + QString::fromLatin1(qVersion()));
        DIAGNOSTYKA().trace(QStringLiteral("DBFNTX"));
    }

    // Only the object is made here; normalnyStart calls create on it once there is data to open.
    std::unique_ptr<OknoStartu> okno = u.noweOkno(argument3);
    for (const char *modul :
         {"SIEC", "ROZLICZENIE", "MAGAZYN", "SRODKITRWALE", "PLACE", "FISKALIZACJA", "ECOMMERCE", "OCR"})
        u.uslugaZewnetrzna(QString::fromLatin1(modul));
    SKROTYKLAWISZOWE::ustawWlaczone(true);

    if (!p.wersjaSieciowa && u.sqlNaSerwerzeLokalnym() && !przelacznik("-f") && !przelacznik("-e")) {
        NIEPOWODZENIE(komunikatOdmowySql());
        // Code 1 also makes APPEXIT leave the stored options and year untouched.
        return zakoncz(1);
    }

    if (przelacznik("-u")) {
        oApp()->ZakonczLadowanie();
        if (u.nowyRok(QDate::currentDate().year())) {
            POWIADOMIENIE(QStringLiteral("Zakończono tworzenie danych."));
            // The server uses the same firm root, so the tables and the lock must be released
            // before it starts; the shutdown in zakoncz would come too late.
            zamknijWszystkieTabele();
            URUCHOM(p.KatalogProgramu + QStringLiteral("/Serwer"), {});
        }
        return zakoncz(0);
    }
    if (przelacznik("-e")) {
        u.edycjaFirmy();
        return zakoncz(0);
    }
    return normalnyStart(okno);
}

} // namespace kl::wertola
