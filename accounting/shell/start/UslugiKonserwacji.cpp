// Binds the database maintenance, the archives and the office mode to the
// start-up and the shutdown.
#include "accounting/maintenance/BackDown.h"
#include "accounting/maintenance/BackUp.h"
#include "accounting/maintenance/Biuro.h"
#include "accounting/maintenance/Deindeksowanie.h"
#include "accounting/maintenance/Indeksowanie.h"
#include "accounting/maintenance/SerwerSqlKonserwacji.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "accounting/shell/start/INICJALIZACJA.h"
#include "accounting/shell/start/InstalatoryUslug.h"
#include "suite/functions/EventLoop.h"
#include "suite/functions/zasoby/OknoKonfiguracjiSQL.h"

namespace kl::wertola {

namespace {

// Run again when the defaults are put back, so repeating it must do no harm; two hooks lie outside
// u.
void instaluj(UslugiStartu &u)
{
    u.indeksowanie = [](bool lQuick) {
        if (lQuick)
            Indeksowanie({}, {}, {}, Value(true));
        else
            Indeksowanie();
    };
    u.odtworzenie = [] {
        BackDown b;
        b.lPytajCzyPrzedPrzywroceniemUtworzycKopie = false;
        // Cancelling goes to APPQUIT with 1; the empty Value is returned only where APPQUIT comes
        // back, as it may in tests.
        b.bAnuluj = Value::block([](const ValueList &) {
            APPQUIT(1);
            return Value();
        });
        // Blocks until the window closes, which keeps b, a local of this lambda, alive while its
        // window is used.
        EVENTLOOP(b.okno());
    };
    u.checkOut = [](const QString &zrodlo, bool lokalna) { Biuro::checkOut(zrodlo, lokalna); };
    u.checkIn = [] { Biuro::checkIn(); };
    u.odswiezSciezkiBiura = [] { Biuro::odswiezSciezki(); };
    Biuro::ustawOdswiezanieSciezek([] { ODSWIEZSCIEZKI(); });
    SerwerSqlKonserwacji::oknoKonfiguracji() = []() -> QWidget * { return new OknoKonfiguracjiSQL; };
    u.deindeksowanie = [](int kod) { Deindeksowanie d(kod); };
    u.kopiaBezpieczenstwa = [] { BackUp b; };
}

// The registration happens as this constant is initialised, when the program or library loads;
// nothing calls it by name.
const bool zainstalowane = dodajInstalatorUslug(&instaluj);

} // namespace

} // namespace kl::wertola
