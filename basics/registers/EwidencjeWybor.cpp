// The register dialog "Zmień ewidencję" and the changes of the registers
// made through it.
#include "basics/registers/Ewidencje.h"
#include "basics/registers/PoleNumeruEwidencji.h"

#include "runtime/FunctionRegistry.h"
#include "suite/core/Diagnostyka.h"
#include "suite/core/options/OKNOEDYCJIOPCJI.h"
#include "suite/core/widgets/OknoModalne.h"
#include "suite/core/widgets/PrzyciskZIkona.h"
#include "suite/core/widgets/browse/NAPIS.h"
#include "suite/functions/Dialogs.h"

#include <QPushButton>

#include <memory>

namespace kl {

namespace {

// The callback sits inside a function so that it is constructed at first use, independent of the
// order in which static objects of different files are initialised. It stays empty until
// ustawAktualizacjeOkna installs one.
std::function<void()> &aktualizacjaOkna()
{
    static std::function<void()> aktualizuj;
    return aktualizuj;
}

// The register list window lies in a module library: reached by its class
// name, it opens itself when made.
void otworzPlanEwidencji()
{
    const QString klasa = QStringLiteral("PlanEwidencjiKsiegowych:new");
    // A call that yields false leaves only a trace, and only while diagnostics are on; the user
    // gets no message.
    if (!FunctionRegistry::instance().call(klasa) && DIAGNOSTYKA().wlaczona())
        DIAGNOSTYKA().trace(QStringLiteral("Ewidencje: brak klasy PlanEwidencjiKsiegowych"));
}

} // namespace

void Ewidencje::ustawAktualizacjeOkna(std::function<void()> aktualizuj)
{
    aktualizacjaOkna() = std::move(aktualizuj);
}

// Whichever register is being changed, the callback writes all three variables from the one chosen
// entry. Choosing register 3 sets both numbers to 3; choosing all registers in the show mode sets
// the working number to 0 and the shown one to empty. Cancelling leaves them as they were.
void Ewidencje::Zmien(bool pokazywanie)
{
    const Value biezaca = pokazywanie ? PokazNumerEwidencji : NumerEwidencji;
    Wybierz(biezaca, pokazywanie, [](const Value &numer, const Value &pokazNumer, const QString &opis) {
        NumerEwidencji = numer;
        PokazNumerEwidencji = pokazNumer;
        OpisEwidencji = opis;
    });
}

void Ewidencje::ZmienPokazywana()
{
    Zmien(true);
}

void Ewidencje::AktywujEwidencje()
{
    const QString pytanie = QStringLiteral("Funkcjonalność ta będzie dostępna dopiero wtedy, gdy zostanie "
                                           "włączona opcja prowadzenia wielu ewidencji.\r\n\r\n"
                                           "Czy chcesz to zrobić teraz?");
    if (PYTANIE(pytanie))
        OKNOEDYCJIOPCJI::Stworz(QStringLiteral("Ewidencje"));
}

void Ewidencje::Wybierz(const Value &wybrana, bool pokazywanie, const Wykonanie &bWykonaj)
{
    // While registers are off no dialog is built and bWykonaj is not called, even if the user
    // agrees to open the options.
    if (!EwidencjeAktywne) {
        AktywujEwidencje();
        return;
    }

    OknoModalne oOkno;
    oOkno.init(QSize(340, 80), QStringLiteral("Zmień ewidencję"));
    oOkno.create();
    QWidget *obszar = oOkno.drawingArea();

    if (obszar)
        new NAPIS(obszar, QPointF(10, 50), QStringLiteral("Ewidencja"));
    PoleNumeruEwidencji oPole(obszar, QPoint(100, 50), QSize(210, 20), pokazywanie);
    oPole.create();

    // The list button only notes the wish. The list window is opened after wykonaj() has returned,
    // so it does not start from inside a button action of a dialog that is being destroyed.
    bool otworzListe = false;
    PrzyciskZIkona lista(obszar, QPoint(315, 50), QSize(20, 20), QString(), 8);
    // The list button is reached by the mouse only.
    if (QPushButton *b = lista.widget())
        b->setFocusPolicy(Qt::ClickFocus);
    lista.activate = [&] {
        oOkno.destroy();
        otworzListe = true;
    };

    PrzyciskZIkona ok(obszar, QPoint(60, 10), QSize(100, 25), QStringLiteral("OK"), 9);
    // The order matters: the choice is read from the field before its window is destroyed, and the
    // refresh comes last so that the main window sees the registers already changed. With nothing
    // selected the field hands over 0, 0 and an empty description.
    ok.activate = [&] {
        if (bWykonaj)
            bWykonaj(oPole.pobierzNumerEwidencji(), oPole.pobierzPokazNumerEwidencji(), oPole.opis());
        oOkno.destroy();
        if (aktualizacjaOkna())
            aktualizacjaOkna()();
    };

    PrzyciskZIkona anuluj(obszar, QPoint(170, 10), QSize(100, 25), QStringLiteral("Anuluj"), 24);
    anuluj.activate = [&] { oOkno.destroy(); };

    // Preselection needs the items that create() added. A value matching no entry leaves the
    // selection untouched.
    oPole.ustawDana(wybrana);
    oOkno.show();
    oOkno.wykonaj();

    if (otworzListe)
        otworzPlanEwidencji();
}

} // namespace kl
