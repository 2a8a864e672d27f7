#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class QWidget;

namespace kl::wertola {

// The main window as the start-up drives it.
class KL_EXPORT OknoStartu {
public:
    virtual ~OknoStartu() = default;
    virtual void create() = 0;
    virtual void show() = 0;
    virtual void invalidateRect() = 0;
    virtual QString title() const = 0;
    virtual void destroy() = 0;
    virtual QWidget *widget() const = 0;
};

// What the start-up and the shutdown call of the program's other parts and
// of the outside libraries, each an installable function: the defaults call
// the real ones; a test puts in its own where a real window, loop, process
// or wait would hold it up.
struct KL_EXPORT UslugiStartu {
    // The main window, an Okno with false and the colour (argument 3).
    std::function<std::unique_ptr<OknoStartu>(const QString &cKolor)> noweOkno;
    // The main event loop; returns when the end event arrived.
    std::function<void()> petlaGlowna;
    // The start-up thread: half a second, then user event +7 with GOkno.
    std::function<void()> watekStartowy;
    // PierwszyStart: 1 a new firm, 2 a restore (it ends the program itself
    // when closed without a choice).
    std::function<int()> pierwszyStart;
    // Indeksowanie; quick: the fourth argument true, the others empty.
    std::function<void(bool lQuick)> indeksowanie;
    // BackDown run modally, without the backup offer; its cancel ends the
    // program with exit code 1.
    std::function<void()> odtworzenie;
    // NowyRok of the year: utworz, then its editor run modally until it
    // closes. The answer of utworz.
    std::function<bool(int rok)> nowyRok;
    // EdycjaFirmy run modally.
    std::function<void()> edycjaFirmy;
    // EdycjaWspolnikow with the window title, run modally.
    std::function<void(const QString &tytul)> edycjaWspolnikow;
    // SPRAWDZWERSJEPRZYURUCHOMIENIU.
    std::function<void()> sprawdzWersje;
    // The SQL manager's answers and its connection test.
    std::function<bool()> sqlNaSerwerzeLokalnym;
    std::function<bool()> sqlSkonfigurowany;
    std::function<void()> testPolaczeniaSql;
    // The system's scale factor (1.0 for 100%) and the program's scale
    // applied to 100.
    std::function<double()> skalaSystemu;
    std::function<double()> skalaProgramu;
    // The options window on a page.
    std::function<void(const QString &strona)> oknoOpcji;
    // The running executable's file name and folder.
    std::function<QString()> plikWykonywalny;
    std::function<QString()> katalogWykonywalnego;
    // The office mode.
    std::function<void(const QString &zrodlo, bool lMozeBycIstniejacaLokalna)> checkOut;
    std::function<void()> checkIn;
    // Biuro:odswiezSciezki: the office mode's folders.
    std::function<void()> odswiezSciezkiBiura;
    // The database close-down with the exit code.
    std::function<void(int kod)> deindeksowanie;
    // The manual backup, installed as publiczne().BackUp.
    std::function<void()> kopiaBezpieczenstwa;
    // The outside services the initialisation and the shutdown start or end
    // that have no part on this machine yet (help, manual, printing, form
    // publics, the modules' variables, the security level, the network
    // login and rights control), called by name in their order.
    std::function<void(const QString &usluga)> uslugaZewnetrzna;
    // The network login: the login window, and the server folder after it.
    std::function<void()> oknoLogowania;
    std::function<QString()> serwerLogowania;
    // ZAKONCZENIEFORMULARZA: closes the form open on screen, if any.
    std::function<void()> zakonczenieFormularza;
    // The end of the process after the exit procedure.
    std::function<void(int kod)> zakonczProces;
    // A pause of the shutdown's wait for temporary files.
    std::function<void(std::chrono::milliseconds)> czekaj;
};

KL_EXPORT UslugiStartu &uslugiStartu();
// Puts every default back.
KL_EXPORT void przywrocUslugiStartu();

} // namespace kl::wertola
