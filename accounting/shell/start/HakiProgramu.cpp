/*
 * Ends the program in a fixed order and remembers the accounting year between runs. Once
 * zainstalujAPPQUIT has run, APPQUIT stores the exit code, runs APPEXIT and then ends the process
 * through the start-up's services. One static flag lets only the first request to quit through,
 * another keeps APPEXIT from running again or inside itself. APPEXIT takes the code from
 * kodWyjscia, so the code has to be stored before it runs.
 */
#include "accounting/shell/start/HakiProgramu.h"

#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "accounting/shell/start/BlokadaKontroli.h"
#include "accounting/shell/start/UslugiStartu.h"
#include "runtime/Conversions.h"
#include "suite/application/HakiAplikacji.h"
#include "suite/application/OpcjeStartu.h"
#include "suite/application/koniec/APPAPPEXIT.h"
#include "suite/core/Diagnostyka.h"
#include "suite/core/documents/INIFILE.h"
#include "suite/core/options/OPCJERDZENIA.h"
#include "suite/functions/zasoby/KONTROLERPLIKOWTYMCZASOWYCH.h"
#include "suite/functions/zasoby/PULAZBIOROW.h"

#include <QFileInfo>

#include <exception>

namespace kl::wertola {

namespace {

bool &zamkniecieTrwa()
{
    static bool trwa = false;
    return trwa;
}

bool &zakonczenieZgloszone()
{
    static bool z = false;
    return z;
}

// One step of the shutdown: an error goes to the trace (when reported) and
// never stops the shutdown.
template <class F> void krok(const char *nazwa, bool raportuj, F &&f)
{
    QString blad;
    try {
        f();
        return;
    } catch (const std::exception &e) {
        blad = QString::fromLocal8Bit(e.what());
    } catch (...) {
        blad = QStringLiteral("nieznany błąd");
    }
    // The steps from DIAGNOSTYKA on pass false, because the trace is switched off there.
    if (raportuj)
        DIAGNOSTYKA().trace(QStringLiteral("Błąd przy zamykaniu (") + QString::fromLatin1(nazwa) +
                            QStringLiteral("): ") + blad);
}

QString plikUstawienFirmy()
{
    QString korzen = publiczne().KatalogKorzenia;
    if (korzen.isEmpty())
        return {};
    if (!korzen.endsWith(QLatin1Char('/')))
        korzen += QLatin1Char('/');
    return korzen + QStringLiteral("Ustawienia.ini");
}

} // namespace

void ERRORSYS()
{
    APPERRORSYS();
}

void DBESYS()
{
    APPDBESYS(false);
}

void APPSYS()
{
    noweOpcjeProgramu();
}

int &kodWyjscia()
{
    static int kod = 0;
    return kod;
}

void zamknijWszystkieTabele()
{
    // The pool's tables close before the lock goes, so a copy that the free lock lets in does not
    // meet them still open.
    PULAZBIOROW::zamknijWszystkie();
    BlokadaKontroli::zwolnij();
}

int zapamietanyRok()
{
    const QString plik = plikUstawienFirmy();
    if (plik.isEmpty())
        return 0;
    bool ok = false;
    const int rok =
        INIFILE(plik).get(QStringLiteral("Program"), QStringLiteral("RokKsiegowy")).trimmed().toInt(&ok);
    // Text that is not a number and years outside 2000 to 9999, such as 1999 or 20245, count as
    // none.
    return ok && rok >= 2000 && rok <= 9999 ? rok : 0;
}

bool zapamietajRok(int rok)
{
    const QString plik = plikUstawienFirmy();
    // A year below 2000 is refused because zapamietanyRok would read it back as none.
    if (plik.isEmpty() || rok < 2000)
        return false;
    INIFILE ini(plik);
    ini.update(QStringLiteral("Program"), QStringLiteral("RokKsiegowy"), QString::number(rok));
    return ini.save();
}

void APPEXIT()
{
    if (zamkniecieTrwa())
        return;
    // Set before the first step, so a step that leads back here returns at once instead of
    // starting the shutdown over.
    zamkniecieTrwa() = true;
    UslugiStartu &u = uslugiStartu();
    const int kod = kodWyjscia();
    ZmiennePubliczne &p = publiczne();

    krok("ZAKONCZENIEFORMULARZA", true, [&] { u.zakonczenieFormularza(); });
    krok("USTAWIENIAOKNA", true, [&] { u.uslugaZewnetrzna(QStringLiteral("USTAWIENIAOKNA:zakoncz")); });
    krok("PULAZBIOROW", true, [] { PULAZBIOROW::zamknijWszystkie(); });
    krok("Opcje", true, [&] {
        // Only an end with code 0 saves anything; a refused start with code 1 leaves the stored
        // options and year as they were. The year also needs an existing data folder, so a year
        // without data is not remembered.
        if (Opcje() && kod == 0) {
            Opcje()->zapisz();
            if (p.RokKsiegowy > 0 && QFileInfo(p.KatalogDanych).isDir())
                zapamietajRok(p.RokKsiegowy);
        }
    });
    krok("LOGOWANIE", true, [&] {
        if (p.wersjaSieciowa) {
            u.uslugaZewnetrzna(QStringLiteral("LOGOWANIE:wyloguj"));
            u.uslugaZewnetrzna(QStringLiteral("KONTROLAUZYTKOWNIKOW:zakoncz"));
            u.uslugaZewnetrzna(QStringLiteral("USTAWIENIASERWERA:zakoncz"));
        }
    });
    // The pool is closed a second time here, for tables opened by the steps in between, and the
    // instance lock goes with it.
    krok("zamknij tabele", true, [] { zamknijWszystkieTabele(); });
    krok("Deindeksowanie", true, [&] {
        // The diagnostics are switched off only in a later step, so this still sees the setting of
        // the run.
        if (!DIAGNOSTYKA().wlaczona())
            u.deindeksowanie(kod);
    });
    krok("POZIOMZABEZPIECZEN", true,
         [&] { u.uslugaZewnetrzna(QStringLiteral("POZIOMZABEZPIECZEN:deinicjalizacja")); });
    // The office firm goes back to its source after any end, a failed one
    // too: a copy left checked out would keep the firm locked for others.
    krok("Biuro:checkIn", true, [&] {
        if (!p.gFirma.isEmpty())
            u.checkIn();
    });
    krok("DIAGNOSTYKA", false, [] { DIAGNOSTYKA().wlacz(false); });
    krok("KONTROLERPLIKOWTYMCZASOWYCH", false, [&] {
        // Waits at most 20 times 250 ms, that is 5 seconds, for the count of temporary files to
        // reach zero, then goes on regardless.
        for (int i = 0; i < 20 && KONTROLERPLIKOWTYMCZASOWYCH::ilosc() != 0; ++i)
            u.czekaj(std::chrono::milliseconds(250));
    });
    APPAPPEXIT();
}

void zainstalujAPPQUIT()
{
    ustawAPPQUIT([](int kod) {
        // A repeated request, for example from a step of the shutdown, is dropped together with
        // its code; the first code stands.
        if (zakonczenieZgloszone())
            return;
        zakonczenieZgloszone() = true;
        kodWyjscia() = kod;
        APPEXIT();
        uslugiStartu().zakonczProces(kod);
    });
    publiczne().BackUp = [] { uslugiStartu().kopiaBezpieczenstwa(); };
}

bool programZakonczony()
{
    return zakonczenieZgloszone();
}

void wyzerujZakonczenie()
{
    // All three are reset together: with either flag left set, the next APPQUIT or APPEXIT would
    // return without doing its work.
    zakonczenieZgloszone() = false;
    zamkniecieTrwa() = false;
    kodWyjscia() = 0;
}

} // namespace kl::wertola
