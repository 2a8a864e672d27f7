/*
 * Drives the browse with real key, mouse and focus events over a small test dictionary and checks
 * the rows shown, the current record, the search bar and the hint. The fixture builds the window;
 * each test then calls utworz to add the browse. List changes can be checked right after a key,
 * but the bar comes by way of the worker and the event loop, so tests wait for it with
 * czekajNaPasek. The worker's waiting time is a global setting, raised for the tests and put back
 * afterwards.
 */
#include "LicznikMalowania.h"
#include "annual/shell/widgets/KLProstaPrzegladarka.h"

#include "SlownikTestowy.h"
#include "annual/engine/KlawiszeFormularza.h"
#include "annual/shell/PetlaGlowna.h"
#include "runtime/workarea/WorkArea.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/core/widgets/browse/EXTENDEDTHREAD.h"
#include "testsupport/Snapshot.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace kl;
using namespace std::chrono_literals;

namespace {

using kl::test::LicznikMalowania;

// Holds the window with the browse's owner and a second field that can take the focus away. The
// counters record how often the browse ran its actions.
class KLProstaPrzegladarkaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fixed scale keeps sizes the same on each display; the setting is global and is cleared
        // in TearDown.
        DPISCALE::ustawNScale(1.0);
        // The searches of these tests stay open until a test ends them.
        EXTENDEDTHREAD::ustawDomyslnyCzasOczekiwania(60s);
        okno.resize(460, 320);
        inne = new QLineEdit(&okno);
        inne->setGeometry(10, 280, 100, 24);
        wlasciciel = new QWidget(&okno);
        wlasciciel->setGeometry(420, 280, 30, 30);
        okno.show();
        okno.activateWindow();
        // Focus changes reach the widgets only in an active window, so the tests cannot go on
        // without one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&okno));
    }
    void TearDown() override
    {
        // The browse is deleted while its parent window, the dictionary and the counters still
        // exist, as its teardown closes the table and may run actions.
        b.reset();
        EXTENDEDTHREAD::ustawDomyslnyCzasOczekiwania(1500ms);
        DPISCALE::ustawNScale(std::nullopt);
    }

    // Opens the browse on a table and gives it the focus. With no fields passed, cFieldName stays
    // undefined, which lets a test see the default being filled in.
    void utworz(const Value &pola = {}, const QString &tabela = QStringLiteral("OPP"))
    {
        b = std::make_unique<KLProstaPrzegladarka>(&okno, wlasciciel, QPointF(10, 60), QSizeF(400, 200),
                                                   tabela);
        // The columns read through the fixture and not through dodajKolumnePola, so they show what
        // the area itself holds.
        b->addColumn([this] { return pole(u"NAZWA"); }, 30, QString());
        b->addColumn([this] { return pole(u"NR_KRS"); }, 12, QString());
        b->naItemMarked = [this] { ++oznaczenia; };
        b->naItemSelected = [this] { ++wybory; };
        b->naKillInputFocus = [this] { ++utratyFocusu; };
        if (!pola.isUndefined())
            b->cFieldName = pola;
        b->InformacjaNaFocusie();
        b->show();
        b->setFocus();
        // Lets the focus change and the first painting happen before the rows are read again.
        QApplication::processEvents();
        b->RefreshAll();
    }
    WorkArea *obszar() const
    {
        return b && b->WorkSpace ? slownik.firm().areas().area(*b->WorkSpace) : nullptr;
    }
    Value pole(QStringView nazwa) const
    {
        WorkArea *a = obszar();
        return a ? a->get(nazwa) : Value();
    }
    QString nazwa() const { return pole(u"NAZWA").text().trimmed(); }
    // The first column of the rows on display, which can be fewer than the records that pass the
    // filter.
    QStringList pokazane() const
    {
        QStringList nazwy;
        for (const QStringList &wiersz : b->wiersze())
            nazwy << wiersz.value(0);
        return nazwy;
    }
    bool czekajNaPasek(bool otwarty)
    {
        // Runs the event loop while waiting, without which an opening or closing handed to the GUI
        // thread would never be carried out.
        return QTest::qWaitFor([&] { return bool(b->oknoWyszukiwania) == otwarty; }, 5000);
    }
    QLabel *naglowek() const
    {
        // The header's own label, told from the bar and the hint by its object name.
        return b->naglowekKolumny(1)->findChild<QLabel *>(QStringLiteral("naglowek"),
                                                          Qt::FindDirectChildrenOnly);
    }
    QString tekstPodpowiedzi() const
    {
        // "<brak>" stands for no hint at all, so that it differs from a hint with an empty text.
        if (!b->oknoInformacjiNaFocusie)
            return QStringLiteral("<brak>");
        const auto napisy = b->oknoInformacjiNaFocusie->findChildren<NAPIS *>();
        return napisy.isEmpty() ? QStringLiteral("<brak>") : napisy.front()->tekst();
    }

    // Mutable because the const helpers go through it to the work areas.
    mutable test::SlownikTestowy slownik;
    PetlaGlowna petla;
    QWidget okno;
    QLineEdit *inne = nullptr;
    QWidget *wlasciciel = nullptr;
    std::unique_ptr<KLProstaPrzegladarka> b;
    int oznaczenia = 0;
    int wybory = 0;
    int utratyFocusu = 0;
};

// Five names in record order; "Kabaret Polski" is the second, "Zabawa" the fourth and "Ośrodek
// Łąka" the fifth.
const QStringList wszystkie = test::SlownikTestowy::nazwy;

// Types letters that QTest cannot map to keys, as a keyboard layout does.
void wpiszTekst(QWidget *cel, const QString &tekst)
{
    for (const QChar znak : tekst) {
        // The key itself is unknown and the letter travels only as the event's text. The event
        // goes straight to the widget, whatever has the focus.
        QKeyEvent wcisniecie(QEvent::KeyPress, Qt::Key_unknown, Qt::ShiftModifier, QString(znak));
        QApplication::sendEvent(cel, &wcisniecie);
        QKeyEvent puszczenie(QEvent::KeyRelease, Qt::Key_unknown, Qt::ShiftModifier, QString(znak));
        QApplication::sendEvent(cel, &puszczenie);
    }
}

// One letter shows that matching ignores case and position: k is found in "Kabaret", "Ośrodek" and
// "Łąka".
TEST_F(KLProstaPrzegladarkaTest, FirstLetterOpensTheBarAndFiltersAnywhereInAnyCase)
{
    utworz();
    EXPECT_EQ(pokazane(), wszystkie);
    EXPECT_TRUE(b->cFieldName.isUndefined());
    // Building the browse may already have marked records, so the count is compared with this
    // start value.
    const int przed = oznaczenia;
    QTest::keyClick(b.get(), Qt::Key_K);
    // The list follows the key at once; the bar comes from the worker.
    EXPECT_EQ(b->cScan, QStringLiteral("k"));
    EXPECT_EQ(b->cFieldName, Value(QStringLiteral("NAZWA")));
    EXPECT_EQ(pokazane(), (QStringList{"Kabaret Polski", "Ośrodek Łąka"}));
    EXPECT_EQ(nazwa(), QStringLiteral("Kabaret Polski"));
    EXPECT_GT(oznaczenia, przed);
    ASSERT_TRUE(czekajNaPasek(true));
    ASSERT_TRUE(b->wyszukaj);
    EXPECT_EQ(b->wyszukaj->tekst(), QStringLiteral("k"));
    EXPECT_FALSE(naglowek()->isVisible());
    EXPECT_EQ(b->oknoWyszukiwania->parentWidget(), b->naglowekKolumny(1));
    // The bar leaves the header's 2-pixel border free on each side.
    EXPECT_EQ(b->oknoWyszukiwania->geometry(), b->naglowekKolumny(1)->rect().adjusted(2, 2, -2, -2));
    EXPECT_EQ(b->oknoWyszukiwania->palette().color(QPalette::Window), QColor(255, 248, 72));
    EXPECT_FALSE(b->oknoInformacjiNaFocusie);
    // The first key came before the bar, so no cargo has been set yet.
    EXPECT_TRUE(b->oThread->cargo().isUndefined());
    // Once the bar is there, each key keeps the worker alive.
    QTest::keyClick(b.get(), Qt::Key_A);
    EXPECT_EQ(b->oThread->cargo(), Value(true));
    EXPECT_EQ(b->wyszukaj->tekst(), QStringLiteral("ka"));
    EXPECT_EQ(pokazane(), (QStringList{"Kabaret Polski", "Ośrodek Łąka"}));
    test::saveSnapshot(b.get(), QStringLiteral("shell/widgets/przegladarka-szukanie"));
}

// "aB" is found inside "Kabaret" and "Zabawa". cScan and the bar keep the letters as typed, since
// upper-casing is done only for the comparison.
TEST_F(KLProstaPrzegladarkaTest, TypedTextIsASubstringNotAPrefixAndKeepsItsCase)
{
    utworz();
    QTest::keyClicks(b.get(), QStringLiteral("aB"));
    EXPECT_EQ(b->cScan, QStringLiteral("aB"));
    // "Bractwo" begins with b but holds no "ab".
    EXPECT_EQ(pokazane(), (QStringList{"Kabaret Polski", "Zabawa"}));
    ASSERT_TRUE(czekajNaPasek(true));
    EXPECT_EQ(b->wyszukaj->tekst(), QStringLiteral("aB"));
    // Polish capitals count through lower-casing.
    QTest::keyClick(b.get(), Qt::Key_Escape);
    wpiszTekst(b.get(), QStringLiteral("ŁĄ"));
    EXPECT_EQ(b->cScan, QStringLiteral("ŁĄ"));
    EXPECT_EQ(pokazane(), (QStringList{"Ośrodek Łąka"}));
}

// A list of fields matches if one of them does: digits hit the number field and letters the name,
// with no change of setting between the searches.
TEST_F(KLProstaPrzegladarkaTest, AListOfFieldsFindsByNumberAndByName)
{
    utworz(Value::array({Value("NR_KRS"), Value("NAZWA")}));
    QTest::keyClicks(b.get(), QStringLiteral("543"));
    EXPECT_EQ(pokazane(), (QStringList{"Bractwo"}));
    QTest::keyClick(b.get(), Qt::Key_Escape);
    QTest::keyClicks(b.get(), QStringLiteral("zab"));
    EXPECT_EQ(pokazane(), (QStringList{"Zabawa"}));
    EXPECT_EQ(nazwa(), QStringLiteral("Zabawa"));

    // ScanFilter on its own, record by record; a field the table lacks
    // never matches.
    b->cScan = QStringLiteral("łąka");
    // The filter is taken off so that goTo and the direct call to ScanFilter work on records the
    // search would have hidden.
    obszar()->setFilter(QString());
    struct Przypadek {
        qint64 rekord;
        Value pola;
        bool pasuje;
    };
    // Record 5 holds "łąka" in its name but not in its number. The row with BRAK before NAZWA
    // shows that a missing field does not stop the list.
    const Przypadek przypadki[] = {
        {5, Value::array({Value("NR_KRS"), Value("NAZWA")}), true},
        {1, Value::array({Value("NR_KRS"), Value("NAZWA")}), false},
        {5, Value::array({Value("NR_KRS")}), false},
        {5, Value::array({Value("BRAK"), Value("NAZWA")}), true},
        {5, Value::array({Value("BRAK")}), false},
    };
    for (const Przypadek &p : przypadki) {
        b->cFieldName = p.pola;
        ASSERT_TRUE(obszar()->goTo(p.rekord));
        EXPECT_EQ(b->ScanFilter(), p.pasuje) << p.rekord;
    }
}

// Deleting the last letter is not the same as ending the search: the filter goes and all records
// return, but the worker and the bar stay.
TEST_F(KLProstaPrzegladarkaTest, BackspaceOnTheLastCharacterLeavesAnEmptyOpenSearch)
{
    utworz();
    QTest::keyClick(b.get(), Qt::Key_Z);
    ASSERT_TRUE(czekajNaPasek(true));
    EXPECT_EQ(pokazane(), (QStringList{"Zabawa"}));
    QTest::keyClick(b.get(), Qt::Key_Backspace);
    EXPECT_EQ(b->cScan, QString());
    // An empty filter and not ".T.", which is what closing the bar would have set.
    EXPECT_EQ(obszar()->filter(), QString());
    EXPECT_EQ(pokazane(), wszystkie);
    EXPECT_EQ(nazwa(), wszystkie.front());
    EXPECT_TRUE(b->oknoWyszukiwania);
    EXPECT_EQ(b->wyszukaj->tekst(), QString());
    // An empty text stays empty.
    QTest::keyClick(b.get(), Qt::Key_Backspace);
    EXPECT_EQ(b->cScan, QString());
}

// Backspace on an idle browse starts a worker with an empty text, and it also moves the list back
// to the top from the third record.
TEST_F(KLProstaPrzegladarkaTest, BackspaceWithoutASearchOpensAnEmptyBarOnTheFirstRecord)
{
    utworz();
    QTest::keyClick(b.get(), Qt::Key_Down);
    QTest::keyClick(b.get(), Qt::Key_Down);
    EXPECT_EQ(nazwa(), wszystkie[2]);
    QTest::keyClick(b.get(), Qt::Key_Backspace);
    EXPECT_EQ(nazwa(), wszystkie.front());
    EXPECT_EQ(b->rowPos(), 0);
    ASSERT_TRUE(czekajNaPasek(true));
    EXPECT_EQ(b->wyszukaj->tekst(), QString());
    EXPECT_EQ(pokazane(), wszystkie);
}

// Esc differs from a search that times out: it clears the text, drops the worker and goes to the
// first record.
TEST_F(KLProstaPrzegladarkaTest, EscClosesTheSearchAndShowsEverythingFromTheFirst)
{
    utworz();
    QTest::keyClick(b.get(), Qt::Key_B);
    ASSERT_TRUE(czekajNaPasek(true));
    // Three names hold a b, so the cursor can move within the matches; Esc then has a position to
    // give up.
    QTest::keyClick(b.get(), Qt::Key_Down);
    QTest::keyClick(b.get(), Qt::Key_Escape);
    EXPECT_FALSE(b->oknoWyszukiwania);
    EXPECT_FALSE(b->wyszukaj);
    EXPECT_EQ(b->oThread, nullptr);
    EXPECT_EQ(b->cScan, QString());
    EXPECT_TRUE(naglowek()->isVisible());
    EXPECT_EQ(tekstPodpowiedzi(), QStringLiteral("Zacznij wpisywać, aby wyszukać"));
    EXPECT_EQ(pokazane(), wszystkie);
    EXPECT_EQ(nazwa(), wszystkie.front());

    // Esc while no search runs: all records from the first one.
    QTest::keyClick(b.get(), Qt::Key_Down);
    QTest::keyClick(b.get(), Qt::Key_Down);
    // The key creates a worker object but does not start it, so no bar may appear once events have
    // run.
    QTest::keyClick(b.get(), Qt::Key_Escape);
    EXPECT_EQ(nazwa(), wszystkie.front());
    EXPECT_EQ(pokazane(), wszystkie);
    QApplication::processEvents();
    EXPECT_FALSE(b->oknoWyszukiwania);
}

// Covers the gap between the first key and the bar. Both ways of ending the search must drop the
// worker, so that an opening already handed over finds nothing to act for.
TEST_F(KLProstaPrzegladarkaTest, EscOrFocusLossBeforeTheBarOpensKeepsItClosed)
{
    utworz();
    // No events run between the keys: the bar is still on its way.
    QTest::keyClick(b.get(), Qt::Key_K);
    ASSERT_FALSE(b->oknoWyszukiwania);
    QTest::keyClick(b.get(), Qt::Key_Escape);
    EXPECT_EQ(b->oThread, nullptr);
    // Long enough for a waiting opening to be delivered, had it still been valid.
    QTest::qWait(100);
    EXPECT_FALSE(b->oknoWyszukiwania);
    EXPECT_EQ(pokazane(), wszystkie);

    QTest::keyClick(b.get(), Qt::Key_K);
    inne->setFocus();
    EXPECT_EQ(b->oThread, nullptr);
    QTest::qWait(100);
    EXPECT_FALSE(b->oknoWyszukiwania);
    // Empty and not "<brak>": the hint exists and shows the default text for no focus.
    EXPECT_EQ(tekstPodpowiedzi(), QString());
}

// All five rows fit on one page, so PageUp from the last record lands on the first and PageDown
// goes back to the last.
TEST_F(KLProstaPrzegladarkaTest, NavigationKeysNeverStartASearch)
{
    utworz();
    QTest::keyClick(b.get(), Qt::Key_Down);
    EXPECT_EQ(nazwa(), wszystkie[1]);
    QTest::keyClick(b.get(), Qt::Key_End);
    EXPECT_EQ(nazwa(), wszystkie.back());
    QTest::keyClick(b.get(), Qt::Key_PageUp);
    EXPECT_EQ(nazwa(), wszystkie.front());
    QTest::keyClick(b.get(), Qt::Key_Up);
    EXPECT_EQ(nazwa(), wszystkie.front());
    QTest::keyClick(b.get(), Qt::Key_PageDown);
    EXPECT_EQ(nazwa(), wszystkie.back());
    QTest::keyClick(b.get(), Qt::Key_Return);
    EXPECT_EQ(wybory, 1);
    // A null worker proves that none of these keys entered the search branch of keyboard(), which
    // creates one even for Esc.
    EXPECT_EQ(b->oThread, nullptr);
    EXPECT_EQ(b->cScan, QString());
    EXPECT_EQ(obszar()->filter(), QString());
}

// The bar's range is the record count from 1, not the rows on display, so a search that leaves one
// row still gives 4 of 5.
TEST_F(KLProstaPrzegladarkaTest, TheScrollBarShowsTheRecordNumberAgainstTheRecordCount)
{
    utworz();
    auto *suwak = b->findChild<QScrollBar *>();
    ASSERT_NE(suwak, nullptr);
    EXPECT_EQ(suwak->minimum(), 1);
    EXPECT_EQ(suwak->maximum(), 5);
    EXPECT_EQ(suwak->value(), 1);
    QTest::keyClick(b.get(), Qt::Key_End);
    EXPECT_EQ(suwak->value(), 5);
    // Also under a search: "Zabawa" is record 4 of 5.
    QTest::keyClicks(b.get(), QStringLiteral("zaba"));
    EXPECT_EQ(suwak->maximum(), 5);
    EXPECT_EQ(suwak->value(), 4);
}

// The check is static, so no window or table is needed. Codes beyond one byte are included because
// cutting them down would turn 256 + 'a' (353) into 'a' (97).
TEST(KLProstaPrzegladarkaKlawisze, SearchKeys)
{
    struct Przypadek {
        int kod;
        bool szukania;
    };
    const Przypadek przypadki[] = {
        {'a', true},
        {'A', true},
        {'0', true},
        {' ', true},
        {'"', true},
        {'\\', true},
        {'~', false},
        {0xB9, true},  // ą
        {0xA5, true},  // Ą
        {0xB3, true},  // ł
        {0xA3, true},  // Ł
        {0xE9, false}, // é is no Polish letter
        {klawisz::BACKSPACE, true},
        {klawisz::ESC, true},
        {klawisz::ENTER, false},
        {klawisz::TAB, false},
        {klawisz::DOL, false},
        {klawisz::PAGE_DOWN, false},
        {255, false},
        {256 + 'a', false},
        {65536 + 'a', false},
        {0, false},
        {-1, false},
    };
    for (const Przypadek &p : przypadki)
        EXPECT_EQ(KLProstaPrzegladarka::jestKlawiszemWyszukiwania(p.kod), p.szukania) << p.kod;
}

// Losing the focus ends the search but keeps the found record, unlike Esc, which returns to the
// first one.
TEST_F(KLProstaPrzegladarkaTest, LosingTheFocusClosesTheSearchAndShowsTheNoFocusHint)
{
    utworz();
    EXPECT_EQ(tekstPodpowiedzi(), QStringLiteral("Zacznij wpisywać, aby wyszukać"));
    test::saveSnapshot(b.get(), QStringLiteral("shell/widgets/przegladarka-podpowiedz"));
    QTest::keyClick(b.get(), Qt::Key_K);
    ASSERT_TRUE(czekajNaPasek(true));
    inne->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(b->hasFocus());
    EXPECT_FALSE(b->oknoWyszukiwania);
    EXPECT_EQ(b->oThread, nullptr);
    EXPECT_EQ(tekstPodpowiedzi(), QString());
    // Every record passes again; the current one stays where the search left it.
    EXPECT_EQ(obszar()->count(), wszystkie.size());
    EXPECT_EQ(nazwa(), QStringLiteral("Kabaret Polski"));
    // "Kabaret Polski" is record 2 and stays in the top row, so the four records from there on are
    // shown although all five pass.
    EXPECT_EQ(pokazane(), wszystkie.mid(1));
    EXPECT_EQ(utratyFocusu, 1);
    // The texts are stored; the shown hint keeps its text until rebuilt.
    b->InformacjaNaFocusie(QStringLiteral("Wpisz nazwę"), QStringLiteral("Kliknij listę"));
    EXPECT_EQ(tekstPodpowiedzi(), QString());
    // Gaining the focus builds the hint again, and that is when the new text appears.
    b->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(tekstPodpowiedzi(), QStringLiteral("Wpisz nazwę"));
    inne->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(tekstPodpowiedzi(), QStringLiteral("Kliknij listę"));
}

// The short waiting time lets the worker run out by itself. The found record stays current and the
// filter goes, as on loss of focus, but the worker object is kept.
TEST_F(KLProstaPrzegladarkaTest, AWorkerThatEndsByItselfClosesTheSearchOnTheFoundRow)
{
    EXTENDEDTHREAD::ustawDomyslnyCzasOczekiwania(300ms);
    utworz();
    QTest::keyClicks(b.get(), QStringLiteral("zab"));
    ASSERT_TRUE(czekajNaPasek(true));
    // Kept to compare later: the next search must reuse this very object.
    const std::shared_ptr<EXTENDEDTHREAD> watek = b->oThread;
    ASSERT_TRUE(czekajNaPasek(false));
    EXPECT_EQ(nazwa(), QStringLiteral("Zabawa"));
    EXPECT_EQ(obszar()->count(), wszystkie.size());
    // "Zabawa" is record 4, so it and record 5 fill the list.
    EXPECT_EQ(pokazane(), wszystkie.mid(3));
    EXPECT_TRUE(naglowek()->isVisible());
    EXPECT_EQ(tekstPodpowiedzi(), QStringLiteral("Zacznij wpisywać, aby wyszukać"));
    // It stays and serves the next search, which starts from an empty text.
    EXPECT_EQ(b->oThread, watek);
    EXPECT_FALSE(watek->active());
    // The old text remains after the timeout; the next key replaces it instead of adding to it.
    EXPECT_EQ(b->cScan, QStringLiteral("zab"));
    QTest::keyClick(b.get(), Qt::Key_D);
    EXPECT_EQ(b->cScan, QStringLiteral("d"));
    EXPECT_EQ(b->oThread, watek);
    ASSERT_TRUE(czekajNaPasek(true));
    EXPECT_EQ(pokazane(), (QStringList{"Dom Słońca", "Ośrodek Łąka"}));
}

TEST_F(KLProstaPrzegladarkaTest, OnlyShrinkingRepaintsTheOwner)
{
    utworz();
    LicznikMalowania licznik;
    wlasciciel->installEventFilter(&licznik);
    QApplication::processEvents();
    struct Przypadek {
        QSize rozmiar;
        bool odmalowanie;
    };
    // Each size follows from the one before, starting at 400 x 200. The last is taller but
    // narrower, and one smaller side is enough for a repaint.
    const Przypadek przypadki[] = {
        {QSize(380, 200), true},  {QSize(420, 200), false}, {QSize(420, 180), true},
        {QSize(420, 220), false}, {QSize(300, 240), true},
    };
    for (const Przypadek &p : przypadki) {
        // Cleared before each resize, so that paints from an earlier case are not counted.
        licznik.ile = 0;
        b->resize(p.rozmiar);
        QTest::qWait(20);
        EXPECT_EQ(licznik.ile > 0, p.odmalowanie) << p.rozmiar.width() << "x" << p.rozmiar.height();
    }
}

TEST_F(KLProstaPrzegladarkaTest, MouseMarksARowAndADoubleClickChoosesIt)
{
    utworz();
    const QRect wiersze = b->obszarWierszy();
    // The middle of the third row: two full rows down and half a row more. rowPos counts from 0
    // and so gives 2.
    const QPoint trzeci(wiersze.left() + 20,
                        wiersze.top() + 2 * b->wysokoscWiersza() + b->wysokoscWiersza() / 2);
    const int przed = oznaczenia;
    QTest::mouseClick(b.get(), Qt::LeftButton, {}, trzeci);
    EXPECT_EQ(nazwa(), wszystkie[2]);
    EXPECT_EQ(b->rowPos(), 2);
    EXPECT_GT(oznaczenia, przed);
    QTest::mouseDClick(b.get(), Qt::LeftButton, {}, trzeci);
    EXPECT_EQ(wybory, 1);
}

// The bar is open and the worker active when destroy() comes, so the worker, both panels and the
// table all have to go in one call.
TEST_F(KLProstaPrzegladarkaTest, DestroyingDuringASearchStopsTheWorkerBeforeClosingTheTable)
{
    utworz();
    QTest::keyClick(b.get(), Qt::Key_K);
    ASSERT_TRUE(czekajNaPasek(true));
    // A weak pointer, as a shared one would keep the worker alive; expired() then proves that no
    // one holds it.
    std::weak_ptr<EXTENDEDTHREAD> watek = b->oThread;
    // Saved now, because destroy() empties WorkSpace and the area has to be looked up afterwards.
    const int numer = *b->WorkSpace;
    ASSERT_NE(slownik.firm().areas().area(numer), nullptr);
    b->destroy();
    EXPECT_TRUE(watek.expired());
    EXPECT_FALSE(b->oknoWyszukiwania);
    EXPECT_FALSE(b->oknoInformacjiNaFocusie);
    EXPECT_FALSE(b->WorkSpace);
    EXPECT_EQ(slownik.firm().areas().area(numer), nullptr);
    // A second destroy (the destructor's) does nothing more.
    b.reset();
}

TEST_F(KLProstaPrzegladarkaTest, ATableThatCannotBeOpenedShowsNothingAndClosesNoOtherArea)
{
    // This area is open before the browse is made. The browse gets none of its own, so its
    // teardown must leave this one alone.
    const int inny = OTWORZZBIOR(QStringLiteral("OPP"));
    ASSERT_GT(inny, 0);
    utworz({}, QStringLiteral("BRAKTABELI"));
    ASSERT_TRUE(b->WorkSpace);
    EXPECT_EQ(*b->WorkSpace, -1);
    EXPECT_TRUE(b->wiersze().empty());
    // A search key and a navigation key both run their course without an area and must leave the
    // list empty.
    QTest::keyClick(b.get(), Qt::Key_A);
    QTest::keyClick(b.get(), Qt::Key_Down);
    EXPECT_TRUE(b->wiersze().empty());
    b.reset();
    EXPECT_NE(slownik.firm().areas().area(inny), nullptr);
}

} // namespace
