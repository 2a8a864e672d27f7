/*
 * Builds and keeps the one table of functions through which the start-up reaches windows, loops,
 * SQL and the process. The table is filled in two layers: built-in defaults first, then the
 * installers in the order they registered, so an installed function replaces the default of the
 * same field. Installers register while static objects are initialised, so both the list and the
 * table are made on first use. Later changes to the table last until the defaults are put back,
 * which runs both layers again.
 */
#include "accounting/shell/start/UslugiStartu.h"

#include "accounting/company/EdycjaFirmy.h"
#include "accounting/partners/EdycjaWspolnikow.h"
#include "accounting/shell/start/InstalatoryUslug.h"
#include "accounting/years/NowyRok.h"
#include "suite/core/Diagnostyka.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/functions/EventLoop.h"
#include "suite/functions/zasoby/SQLMANAGER.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cstdlib>
#include <thread>
#include <vector>

namespace kl::wertola {

namespace {

std::vector<void (*)(UslugiStartu &)> &instalatory()
{
    static std::vector<void (*)(UslugiStartu &)> lista;
    return lista;
}

// A service whose part of the program has not landed: it says so in the
// trace (diagnostics on) and does nothing.
std::function<void()> nieobecna(const char *nazwa)
{
    // Only the pointer is captured, so the name must outlive the function; the callers pass string
    // literals.
    return [nazwa] {
        if (DIAGNOSTYKA().wlaczona())
            DIAGNOSTYKA().trace(QStringLiteral("niedostępne: ") + QString::fromLatin1(nazwa));
    };
}

void domyslne(UslugiStartu &u)
{
    u.noweOkno = [](const QString &) -> std::unique_ptr<OknoStartu> { return nullptr; };
    u.petlaGlowna = nieobecna("PetlaGlowna");
    u.watekStartowy = nieobecna("wyslijZdarzenie");
    u.pierwszyStart = [] {
        nieobecna("PierwszyStart")();
        // The answer 1 lets the start go on as for a new firm.
        return 1;
    };
    u.indeksowanie = [](bool) { nieobecna("Indeksowanie")(); };
    u.odtworzenie = nieobecna("BackDown");
    u.checkOut = [](const QString &, bool) { nieobecna("Biuro:checkOut")(); };
    u.checkIn = nieobecna("Biuro:checkIn");
    u.odswiezSciezkiBiura = nieobecna("Biuro:odswiezSciezki");
    u.deindeksowanie = [](int) { nieobecna("Deindeksowanie")(); };
    u.kopiaBezpieczenstwa = nieobecna("BackUp");
    u.sprawdzWersje = nieobecna("SPRAWDZWERSJEPRZYURUCHOMIENIU");
    u.oknoOpcji = [](const QString &) { nieobecna("OKNOEDYCJIOPCJI")(); };

    u.uslugaZewnetrzna = [](const QString &usluga) {
        if (DIAGNOSTYKA().wlaczona())
            DIAGNOSTYKA().trace(QStringLiteral("niedostępne: ") + usluga);
    };
    u.oknoLogowania = nieobecna("LOGOWANIE:oknoLogowania");
    u.zakonczenieFormularza = nieobecna("ZAKONCZENIEFORMULARZA");
    u.serwerLogowania = [] { return QString(); };

    u.nowyRok = [](int rok) {
        NowyRok n;
        n.rok = rok;
        // A refused year opens no editor; after a successful one the answer waits until the editor
        // closes.
        if (!n.utworz())
            return false;
        if (QWidget *w = n.okno()) {
            w->raise();
            w->activateWindow();
            EVENTLOOP(w);
        }
        return true;
    };
    u.edycjaFirmy = [] {
        EdycjaFirmy e;
        EVENTLOOP(e.okno());
    };
    u.edycjaWspolnikow = [](const QString &tytul) {
        EdycjaWspolnikow e(tytul);
        EVENTLOOP(e.okno());
    };
    u.sqlNaSerwerzeLokalnym = [] { return SQLMANAGER().IsSQLConfiguredOnLocalServer(); };
    u.sqlSkonfigurowany = [] { return SQLMANAGER().isSQLConfigured(); };
    u.testPolaczeniaSql = [] {
        SQLMANAGER m;
        m.connect(true);
        m.ensureGrantExecute();
        m.disconnect();
    };
    // Without a QGuiApplication there is no screen to ask, so the scale is 1.0. A screen of 144
    // dots per inch with pixel ratio 1 gives 144 / 96 * 1 = 1.5.
    u.skalaSystemu = [] {
        const QScreen *ekran = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                                   ? QGuiApplication::primaryScreen()
                                   : nullptr;
        return ekran ? ekran->logicalDotsPerInch() / 96.0 * ekran->devicePixelRatio() : 1.0;
    };
    u.skalaProgramu = [] { return DPISCALE::Scale(100); };
    u.plikWykonywalny = [] { return QFileInfo(QCoreApplication::applicationFilePath()).fileName(); };
    u.katalogWykonywalnego = [] { return QCoreApplication::applicationDirPath(); };
    u.zakonczProces = [](int kod) {
        QCoreApplication::exit(kod);
        std::exit(kod);
    };
    u.czekaj = [](std::chrono::milliseconds ms) { std::this_thread::sleep_for(ms); };

    for (auto instaluj : instalatory())
        instaluj(u);
}

} // namespace

bool dodajInstalatorUslug(void (*instaluj)(UslugiStartu &))
{
    // The installer joins the list before the table is asked for. On the very first registration,
    // building the table already runs it and the direct call runs it once more, so an installer
    // must bear being run twice.
    instalatory().push_back(instaluj);
    instaluj(uslugiStartu());
    return true;
}

UslugiStartu &uslugiStartu()
{
    static UslugiStartu u = [] {
        UslugiStartu n;
        domyslne(n);
        return n;
    }();
    return u;
}

void przywrocUslugiStartu()
{
    // Fills the same object in place, so references to the table stay valid.
    domyslne(uslugiStartu());
}

} // namespace kl::wertola
