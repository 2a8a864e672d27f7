/*
 * Shows the shortcut table in a browse and ties four buttons to adding, editing, deleting and
 * running its records. init opens the table and gives the browse its navigation and columns; the
 * button methods then act on whichever record the browse has left current. They share one work
 * area, which is selected again through obszar before each use, since the table functions work on
 * the selected area. The destructor closes it.
 */
#include "accounting/shell/petla/PlanSkrotow.h"

#include "accounting/shell/petla/EdycjaSkrotu.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "runtime/FunctionRegistry.h"
#include "suite/core/plan/RamkaPlanu.h"
#include "suite/core/shortcuts/SKROTYKLAWISZOWE.h"
#include "suite/core/widgets/browse/NawigacjaObszaru.h"
#include "suite/core/widgets/browse/PrzegladarkaSkalowalna.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableFunctions.h"

namespace kl::wertola {

namespace {

// Selecting is a needed side effect: ZAMKNIJZBIOR and USUNREKORD take no area number. Null means
// there is no current firm or the number is not positive.
WorkArea *obszar(int numer)
{
    FirmContext *f = FirmContext::current();
    if (!f || numer <= 0)
        return nullptr;
    f->areas().select(numer);
    return f->areas().area(numer);
}

// The browse walks the work area's records.
PrzegladarkaSkalowalna::Nawigacja nawigacja(int numer)
{
    PrzegladarkaSkalowalna::Nawigacja n = nawigacjaObszaru([numer] { return obszar(numer); });
    // Its own skip: off either end it goes back to the last or first record.
    n.skip = [numer](qint64 ile) -> qint64 {
        WorkArea *a = obszar(numer);
        if (!a)
            return 0;
        // Returns the signed number of records really moved. On the third of five records a
        // request for 3 moves to the fourth and fifth, then runs off the end, returns to the
        // fifth, sees no progress and stops with 2.
        qint64 zrobione = 0;
        const qint64 krok = ile < 0 ? -1 : 1;
        while (zrobione != ile) {
            const qint64 przed = a->recNo();
            a->skip(krok);
            if (a->eof() || a->bof()) {
                if (a->eof())
                    a->goBottom();
                else
                    a->goTop();
                if (a->recNo() == przed)
                    break;
            }
            zrobione += krok;
        }
        return zrobione;
    };
    return n;
}

Value blok(std::function<void()> f)
{
    return Value::block([f = std::move(f)](const ValueList &) {
        f();
        return Value();
    });
}

} // namespace

PlanSkrotow::PlanSkrotow(QWidget *rodzic)
{
    nazwaOkna = QStringLiteral("Skróty klawiszowe");
    setAttribute(Qt::WA_DeleteOnClose);
    // Another list of the shortcuts is open: it was brought to the front.
    if (!init(rodzic))
        deleteLater();
}

PlanSkrotow::~PlanSkrotow()
{
    // The test also selects the area, so that the right table is closed whatever was selected
    // last.
    if (obszar(WorkSpace))
        ZAMKNIJZBIOR();
}

bool PlanSkrotow::init(QWidget *rodzic)
{
    if (!Init(rodzic, {580, 500}, QStringLiteral("Skróty klawiszowe"), {}, 195))
        return false;
    // Registration comes before the open call that names the table.
    SKROTYKLAWISZOWE::zarejestrujTabele();
    Przegladarka = new PrzegladarkaSkalowalna(drawingarea, {5, 57}, {570, 430});
    WorkSpace = OTWORZZBIOR(QStringLiteral("SKROTY"));
    // If the table cannot be opened the window still appears, with no columns, and the button
    // methods return early. The number is copied into the lambdas, and each cell read selects the
    // area anew because other windows may have changed the selection.
    if (WorkSpace > 0) {
        const int numer = WorkSpace;
        Przegladarka->ustawNawigacje(nawigacja(numer));
        Przegladarka->addColumn(
            [numer] {
                WorkArea *a = obszar(numer);
                return a ? Value(a->get(u"KLAWISZ").text()) : Value();
            },
            10, QStringLiteral("Klawisz"));
        Przegladarka->addColumn(
            [numer] {
                WorkArea *a = obszar(numer);
                return a ? Value(a->get(u"FUNKCJA").text()) : Value();
            },
            50, QStringLiteral("Funkcja"));
    }
    Ramka = new RamkaPlanu(drawingarea);
    // The shortcut numbers are 65536 plus the virtual-key code: 65649 is F2 (113), 65650 is F3,
    // 65655 is F8 and 65656 is F9.
    Ramka->dodaj(QStringLiteral("Nowy"), 6, 352, blok([this] { nowy(); }))->skrotKlawiszowy = 65649;
    const Value edytuj = blok([this] { edycja(); });
    Ramka->dodaj(QStringLiteral("Edytuj"), 8, 353, edytuj)->skrotKlawiszowy = 65650;
    Ramka->dodaj(QStringLiteral("Usuń"), 12, 354, blok([this] { usun(); }))->skrotKlawiszowy = 65655;
    Ramka->dodaj(QStringLiteral("Uruchom"), 69, 355, blok([this] { Uruchom(); }))->skrotKlawiszowy = 65656;
    // The row choice gets the same Value as the "Edytuj" button. The main loop compares the two to
    // find which right a row choice needs, so a separately built block could break that link.
    ustawBlokWyboru(Przegladarka, edytuj);
    Ramka->rozmiesc();
    Przegladarka->refreshAll();
    show();
    return true;
}

void PlanSkrotow::nowy()
{
    if (!obszar(WorkSpace))
        return;
    new EdycjaSkrotu(QStringLiteral("Nowy skrót klawiszowy"), WorkSpace, 0, Przegladarka);
}

void PlanSkrotow::edycja()
{
    WorkArea *a = obszar(WorkSpace);
    // At end of file there is no current record to edit.
    if (!a || a->eof())
        return;
    new EdycjaSkrotu(QStringLiteral("Edycja skrótu klawiszowego"), WorkSpace, a->recNo(), Przegladarka);
}

void PlanSkrotow::usun()
{
    WorkArea *a = obszar(WorkSpace);
    if (!a || a->eof())
        return;
    if (!PYTANIE(QStringLiteral("Czy jesteś pewien, że chcesz usunąć wybrany skrót klawiszowy?")))
        return;
    USUNREKORD();
    if (Przegladarka)
        Przegladarka->refreshAll();
}

void PlanSkrotow::Uruchom()
{
    WorkArea *a = obszar(WorkSpace);
    if (!a || a->eof())
        return;
    // The function name is trimmed before it is run, while the macro text is passed as stored.
    const QString funkcja = a->get(u"FUNKCJA").text().trimmed();
    const QString makro = a->get(u"MAKRO").text();
    SKROTYKLAWISZOWE::uruchom(funkcja, makro);
}

void PlanSkrotow::zarejestruj()
{
    FunctionRegistry::instance().add(QStringLiteral("PLANSKROTOW"), [](const ValueList &) {
        // Nothing keeps the pointer: the window deletes itself on closing, or at once when init
        // fails.
        new PlanSkrotow(publiczne().obszarRoboczy);
        return Value();
    });
}

namespace {
// Action texts of the command table open the window by this name.
[[maybe_unused]] const bool zarejestrowane = (PlanSkrotow::zarejestruj(), true);
} // namespace

} // namespace kl::wertola
