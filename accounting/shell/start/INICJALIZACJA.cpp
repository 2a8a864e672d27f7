/*
 * Takes the process from the command-line switches to an open firm. INICJALIZACJA resets the
 * publics, has DEFINICJE and REJESTRUJ settle the program folder, and then works through the
 * office firm, the lock, the modules, the options, the year and the firm context. The steps hand
 * their results on through the shared publics. ODSWIEZSCIEZKI derives the other folders from the
 * program folder, the office firm and the server, so it must run again after one of these changes
 * and before code that reads the folders.
 */
#include "accounting/shell/start/INICJALIZACJA.h"

#include "accounting/company/KontekstFirmy.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "accounting/shell/start/BlokadaKontroli.h"
#include "accounting/shell/start/HakiProgramu.h"
#include "accounting/shell/start/UslugiStartu.h"
#include "einvoice/KSEF.h"
#include "portal/PORTAL.h"
#include "suite/application/APLIKACJA.h"
#include "suite/application/NazwyOkresow.h"
#include "suite/application/pomoc/INSTRUKCJA.h"
#include "suite/company/Firma.h"
#include "suite/core/Diagnostyka.h"
#include "suite/core/options/OPCJERDZENIA.h"
#include "suite/core/widgets/browse/BITMAPA.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/Registry.h"
#include "suite/functions/zasoby/BezPoswiadczen.h"
#include "suite/functions/zasoby/SQLMANAGER.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <exception>

namespace kl::wertola {

namespace {

bool przelacznik(const char *s)
{
    // Without an application object every switch counts as absent, so the functions here can also
    // run without MAIN.
    return oApp() && oApp()->parametr(QString::fromLatin1(s));
}

void slad(const QString &tekst)
{
    if (DIAGNOSTYKA().wlaczona())
        DIAGNOSTYKA().trace(tekst);
}

QString bezUkosnika(QString katalog)
{
    // The size test keeps a lone slash: "/opt/w//" becomes "/opt/w", while "/" stays as it is.
    while (katalog.size() > 1 && katalog.endsWith(QLatin1Char('/')))
        katalog.chop(1);
    return katalog;
}

QPixmap bitmapa(int numer, double skala)
{
    // Pictures need the GUI; a start without one keeps them empty.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return {};
    return BITMAPA(numer, skala).pixmap();
}

// The lock of the control table: refused means another copy holds it.
void zalozBlokade()
{
    // A missing table would get the same message as a refused lock, so callers check plikTabeli
    // first.
    if (BlokadaKontroli::zaloz() == BlokadaKontroli::Wynik::Zalozona)
        return;
    // The loading screen is ended before the message, which the user has to see and answer.
    if (oApp())
        oApp()->ZakonczLadowanie();
    const bool jestSerwer = QFileInfo::exists(publiczne().KatalogProgramu + QStringLiteral("/Serwer"));
    BLADKRYTYCZNY(BlokadaKontroli::komunikatZajetej(jestSerwer));
}

void wczytajRokKsiegowy()
{
    ZmiennePubliczne &p = publiczne();
    // With no remembered year, the current calendar year set by DEFINICJE stays. For the root
    // "/w/Dane/" and the year 2024 the data folder becomes "/w/Dane/2024/"; it need not exist yet,
    // and normalnyStart deals with that case.
    if (const int rok = zapamietanyRok())
        p.RokKsiegowy = rok;
    p.KatalogDanych = p.KatalogKorzenia + QString::number(p.RokKsiegowy) + QLatin1Char('/');
}

} // namespace

QString nazwaPlikuProgramu()
{
    return QStringLiteral("wertola");
}

void DEFINICJE()
{
    ZmiennePubliczne &p = publiczne();
    p.GOkno.clear();
    p.MiesiacE = nazwyMiesiecy();
    p.KWARTALY = nazwyKwartalow();
    p.POLOWY_ROKU = nazwyPolowRoku();
    p.LICZBY_RZYMSKIE = liczbyRzymskie();
    // Only a first assumption, which REJESTRUJ may replace.
    p.KatalogProgramu = bezUkosnika(QDir::currentPath());
    p.KatalogBiura.clear();
    p.BiuroNaLokalnejKopiiDanych = false;
    p.KatalogKorzenia.clear();
    p.KatalogRdzenia.clear();
    p.KatalogDanych.clear();
    // The folders are cleared first so that no year part of an earlier initialisation is carried
    // into the new KatalogDanych.
    ODSWIEZSCIEZKI();
    p.TypNumeracji = 0;
    p.NumeracjaMiesiaca.fill(1);
    setKontrahenciSpecjalni(QStringLiteral("#"), QStringLiteral("#"), QStringLiteral("#"));
    p.Firma.clear();
    p.FirmaPelna.clear();
    p.RodzajDzialalnosci.clear();
    p.MiesiacKsiegowy = 1;
    p.RokKsiegowy = QDate::currentDate().year();
    p.Ryczalt = false;
    p.WVat = true;
    // A new list each time, so entries from an earlier initialisation do not come back.
    p.aWVat = Value(std::make_shared<ValueList>());
    p.RejestryNVat = false;
    p.Vat_Kw.fill(false);
    p.Vat_UE_Kw.fill(false);
    p.Ryczalt_KW.fill(false);
    p.CzyOdliczacKwoteWolna = false;
    p.CzyUlgaDlaKlasySredniej = false;
    p.CzyUlgaDlaSeniorowLubRodzin4 = false;
    setOFirma(std::make_shared<kl::Firma>());
    setOUstawieniaFirmy(std::make_shared<UstawieniaFirmy>());
    zarejestrujTabeleFirmy();
    p.XbpBitmapYes = bitmapa(9, 0.75);
    p.XbpBitmapNo = QPixmap();
    p.XbpBitmapCross = bitmapa(24, 0.75);
    p.XbpBitmapLock = bitmapa(127, 0.75);
    p.XbpBitmapPaperClip = bitmapa(166, 0.75);
    p.XbpBitmapKsef = bitmapa(140, 0.5);
    p.XbpBitmapCalculator = bitmapa(20, 0.75);
}

void ODSWIEZSCIEZKI()
{
    ZmiennePubliczne &p = publiczne();
    QString czescRoku;
    // The year part is whatever KatalogDanych has beyond the root: "/w/Dane/2024/" less "/w/Dane/"
    // gives "2024/", which is put behind the new root at the end. It must be taken before the root
    // changes. The cut goes by length alone, so the old data folder has to lie under the old root.
    // With an empty data folder nothing is kept, and KatalogDanych becomes the root itself.
    if (!p.KatalogKorzenia.isEmpty() && p.KatalogDanych.size() > p.KatalogKorzenia.size())
        czescRoku = p.KatalogDanych.mid(p.KatalogKorzenia.size());
    p.KatalogBiura = p.KatalogProgramu + QStringLiteral("/Biuro");
    // The login server counts only in the network version, where it takes precedence over an
    // office firm. With no server named, the root is chosen as in the single-user version.
    const QString serwer = p.wersjaSieciowa ? uslugiStartu().serwerLogowania().trimmed() : QString();
    if (!serwer.isEmpty())
        p.KatalogKorzenia = bezUkosnika(serwer) + QStringLiteral("/Dane/");
    else if (p.gFirma.isEmpty())
        p.KatalogKorzenia = p.KatalogProgramu + QStringLiteral("/Dane/");
    else
        uslugiStartu().odswiezSciezkiBiura();
    p.KatalogRdzenia = p.KatalogProgramu + QStringLiteral("/Rdzen/WL/");
    p.KatalogDanych = p.KatalogKorzenia + czescRoku;
    QDir().mkpath(p.KatalogBiura);
}

void REJESTRUJ()
{
    ZmiennePubliczne &p = publiczne();
    try {
        auto jestProgram = [](const QString &katalog) {
            return QFileInfo(katalog + QLatin1Char('/') + nazwaPlikuProgramu()).isFile();
        };
        QString katalog;
        const QString zeSrodowiska = qEnvironmentVariable("WERTOLA_KATALOG").trimmed();
        // A named folder that does not exist ends the search: neither the registry nor the running
        // program's folder is tried.
        if (!zeSrodowiska.isEmpty()) {
            // The folder must exist: it is made by whoever names it.
            if (!QFileInfo(zeSrodowiska).isDir())
                return;
            // Made absolute before setCurrent, because a relative path would point elsewhere once
            // the current folder has changed.
            katalog = QFileInfo(zeSrodowiska).absoluteFilePath();
        } else if (!jestProgram(p.KatalogProgramu)) {
            katalog =
                QUERYREGISTRY(RegistryRoot::HKEY_CURRENT_USER, QStringLiteral("Software\\Wertola Borealii\\"),
                              QStringLiteral("InstPath"))
                    .trimmed();
            if (katalog.isEmpty()) {
                const QString wykonywalny = uslugiStartu().katalogWykonywalnego();
                // The folder of the running program counts only when a file with the expected
                // program name lies in it.
                if (wykonywalny.isEmpty() || !jestProgram(wykonywalny))
                    return;
                katalog = wykonywalny;
            }
        }
        // Still empty only when the program already lies in the current folder; then just the
        // derived folders are refreshed.
        if (!katalog.isEmpty()) {
            // KatalogProgramu follows only a successful change, so it and the current folder,
            // which relative paths rely on, keep naming the same place.
            if (!QDir::setCurrent(katalog))
                return;
            p.KatalogProgramu = bezUkosnika(QDir::cleanPath(katalog));
        }
        ODSWIEZSCIEZKI();
    } catch (const std::exception &) {
        // A bad path or an unreadable registry leaves the current folder's.
    }
}

void INICJALIZACJA(const QString &argument1, const QString &argument2)
{
    ZmiennePubliczne &p = publiczne();
    UslugiStartu &u = uslugiStartu();
    p.oInstrukcja = Value();
    p.gFirma.clear();
    p.gFirmaZrodlo.clear();
    p.gFirmaZrodloParametr.clear();
    p.lFirmaMozeBycIstniejacaLokalna = false;
    p.lPominCheckInFirmy = false;
    p.lNiepowodzenie = true;
    p.cNiepowodzenie.clear();
    p.lTrybTestowania = false;

    if (przelacznik("-t"))
        p.lTrybTestowania = true;
    // Switched on before the remaining steps so that they can be traced.
    if (przelacznik("-d"))
        DIAGNOSTYKA().wlacz(true);
    if (oApp())
        oApp()->SprawdzWymagania();
    // REJESTRUJ tests the KatalogProgramu that DEFINICJE sets, so it cannot run first.
    DEFINICJE();
    REJESTRUJ();
    // The office source may carry a password; the trace never shows it.
    slad(QStringLiteral("uruchamiam [") + argument1 + QLatin1Char(' ') + bezPoswiadczen(argument2) +
         QLatin1Char(']'));
    // Read before -f is handled, because checkOut takes this flag.
    if (przelacznik("-i"))
        p.lFirmaMozeBycIstniejacaLokalna = true;
    u.uslugaZewnetrzna(QStringLiteral("RDZEN"));

    if (przelacznik("-f")) {
        slad(QStringLiteral("zapamietaj firme parametr: ") + bezPoswiadczen(argument2));
        p.gFirmaZrodloParametr = argument2;
        // The check-out precedes the lock because an office firm has its root set by the office
        // services, and the control table is looked for in that root.
        u.checkOut(argument2, p.lFirmaMozeBycIstniejacaLokalna);
        if (oApp() && oApp()->oknoLadowania()) {
            oApp()->oknoLadowania()->raise();
            oApp()->oknoLadowania()->activateWindow();
        }
    }

    // Tells the two attempts apart: a table that is already there is locked before
    // POZIOMZABEZPIECZEN is initialised, a missing one is made and locked after it. The network
    // version takes no lock.
    bool zalozona = false;
    if (!p.wersjaSieciowa && !BlokadaKontroli::plikTabeli().isEmpty()) {
        zalozBlokade();
        zalozona = true;
    }
    u.uslugaZewnetrzna(QStringLiteral("POZIOMZABEZPIECZEN:inicjalizacja"));
    if (!p.wersjaSieciowa && !zalozona) {
        // The result of the copy is not used, since the next check looks for the file itself; a
        // table that someone else made in the meantime counts as well.
        if (BlokadaKontroli::plikTabeli().isEmpty())
            BlokadaKontroli::utworzZSzablonu();
        if (BlokadaKontroli::plikTabeli().isEmpty()) {
            if (oApp())
                oApp()->ZakonczLadowanie();
            BLADKRYTYCZNY(BlokadaKontroli::komunikatBrakuTabeli(p.KatalogKorzenia));
        }
        zalozBlokade();
    }

    u.uslugaZewnetrzna(QStringLiteral("SYSTEMPOMOCY"));
    INSTRUKCJA::ustawKatalog(p.KatalogProgramu + QStringLiteral("/Instrukcja"));
    p.oInstrukcja = Value(ObjectRef(std::make_shared<INSTRUKCJA>()));
    u.uslugaZewnetrzna(QStringLiteral("DRUKARKAINIT"));
    u.uslugaZewnetrzna(QStringLiteral("DRUKARKAIGLOWAINIT"));
    u.uslugaZewnetrzna(QStringLiteral("FORMULARZEZMIENNE"));

    PORTAL::inicjalizujZmienne(p.KatalogProgramu);
    u.uslugaZewnetrzna(QStringLiteral("ECOMMERCE:inicjalizujZmienne"));
    KSEF::inicjalizujZmienne(p.KatalogProgramu);
    for (const char *modul : {"OCR", "MAGAZYN", "ROZLICZENIE", "SENDMAIL", "PLACE"})
        u.uslugaZewnetrzna(QString::fromLatin1(modul) + QStringLiteral(":inicjalizujZmienne"));

    // The SQL settings are the program server's, beside the program; an
    // office firm works on its local copy without them.
    SQLMANAGER::plikUstawien() =
        p.gFirma.isEmpty() ? p.KatalogRdzenia + QStringLiteral("Ustawienia/SerwerSQL.ini") : QString();

    // These paths are relative, so they rely on REJESTRUJ having made the program folder the
    // current one.
    for (const char *katalog : {"Dane", "Raporty", "Rdzen/WL/Ustawienia", "Uaktualnienie"})
        QDir().mkpath(QString::fromLatin1(katalog));

    if (p.wersjaSieciowa) {
        u.oknoLogowania();
        if (Opcje())
            Opcje()->wczytaj();
        SQLMANAGER::plikUstawien() = p.KatalogRdzenia + QStringLiteral("Ustawienia/SerwerSQL.ini");
        // Repeated after the login window, because the root depends on the server that
        // serwerLogowania names.
        ODSWIEZSCIEZKI();
    } else if (Opcje()) {
        // Only the DBF engine is built in, so an engine named in the options
        // has nothing to switch to.
        Opcje()->wczytaj();
    }
    // Needs the final root, where the remembered year is stored, and sets the KatalogDanych for
    // the context opened next.
    wczytajRokKsiegowy();
    // The query layer and the data dictionary: the firm of the folders.
    otworzKontekstFirmy();
}

} // namespace kl::wertola
