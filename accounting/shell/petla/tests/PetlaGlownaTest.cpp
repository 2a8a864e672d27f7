// The accounting program's main event loop: user events, key routing to the
// open form and the user shortcuts, the rights tests of the network version,
// the wheel, drag and drop and the start-up windows.

#include "TestowaFirma.h"

#include "accounting/shell/okno/Okno.h"
#include "accounting/shell/petla/KodyKlawiszy.h"
#include "accounting/shell/petla/PetlaGlowna.h"
#include "accounting/shell/petla/PubliczneFormularza.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "suite/application/APLIKACJA.h"
#include "suite/application/focus/IgnorowanieFokusu.h"
#include "suite/core/Diagnostyka.h"
#include "suite/core/dragdrop/DRAGANDDROP.h"
#include "suite/core/options/OPCJERDZENIA.h"
#include "suite/core/plan/PLAN.h"
#include "suite/core/plan/RamkaPlanu.h"
#include "suite/core/users/KONTROLAUZYTKOWNIKOW.h"
#include "suite/core/widgets/browse/PrzegladarkaSkalowalna.h"
#include "suite/functions/ScriptedDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace kl;
using namespace kl::wertola;
using namespace kl::wertola::test;

namespace {

// A widget that records the keys and wheel turns that reach it.
class Odbiorca : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    // Qt key codes in order of arrival. A key taken by the loop's filter leaves no entry, so an
    // empty list means the key was consumed on the way.
    QList<int> klawisze;
    int kolka = 0;

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        klawisze.append(e->key());
        QLineEdit::keyPressEvent(e);
    }
    // Accepting the turn stops Qt from offering it to the parent widget, so a turn is counted at
    // one receiver only.
    void wheelEvent(QWheelEvent *e) override
    {
        ++kolka;
        e->accept();
    }
};

// sendEvent delivers before it returns and passes the application's event filters first, so a test
// can check the outcome on the next line without running an event loop.
void nacisnij(QWidget *w, Qt::Key k)
{
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The turn travels in the angle delta alone, the pixel delta being empty. Qt counts it in eighths
// of a degree, so 120 is one 15-degree notch of an ordinary wheel, and a positive value turns away
// from the user.
void krecKolkiem(QWidget *w, int obrot)
{
    QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, obrot), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

// Runs the loop until it ends or the time is up; false on the time-out.
bool uruchomDoKonca(PetlaGlowna &petla, int ms = 3000)
{
    bool przekroczony = false;
    // The watchdog can fire only while uruchom() processes events. Being local, it dies with this
    // call and cannot post a late end event into the next run.
    QTimer straznik;
    straznik.setSingleShot(true);
    QObject::connect(&straznik, &QTimer::timeout, [&] {
        przekroczony = true;
        // The time-out ends the loop with the same event 4 that the tests use, so uruchom()
        // returns in both cases and only the flag tells them apart.
        PetlaGlowna::wyslijZdarzenie(4, {}, {});
    });
    straznik.start(ms);
    petla.uruchom();
    return !przekroczony;
}

// The loop works on process-wide state: the window pointer, the form record, the options, the
// shortcut switch and the rights rule. Each test therefore starts from known values and gives them
// up again in TearDown.
class PetlaGlownaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        publiczne().GOkno = nullptr;
        publiczne().wersjaSieciowa = false;
        // Assigning a default record clears the flag, the window pointers, the tabs and the key
        // handler in one step, so no form from an earlier test is taken for an open one.
        publiczneFormularza() = PubliczneFormularza{};
        Opcje() = std::make_shared<OPCJERDZENIA>(m_firma.sciezka(QStringLiteral("Opcje.ini")));
        SKROTYKLAWISZOWE::ustawWlaczone(true);
    }
    void TearDown() override
    {
        SKROTYKLAWISZOWE::ustawWlaczone(false);
        KONTROLAUZYTKOWNIKOW::zakoncz();
        publiczne().wersjaSieciowa = false;
        // TearDown runs after the test body has ended, when the locals captured by reference in a
        // key handler are gone. Replacing the record releases that block.
        publiczneFormularza() = PubliczneFormularza{};
        Opcje().reset();
        oApp().reset();
        // The focus predicate may hold a reference to a local of the finished test, so it is
        // replaced by an empty one.
        ustawIgnoreFocus({});
    }

    TestowaFirma m_firma;
    // Collects the dialogs by kind and answers them from the test, so that messages can be
    // compared as text.
    ScriptedDialogs m_dialogi;
};

} // namespace

TEST_F(PetlaGlownaTest, EndEventEndsTheLoopWithOrWithoutTargetAndTargetlessEventsDoNothing)
{
    PetlaGlowna petla;
    int wykonane = 0;
    const Value blok = Value::block([&](const ValueList &) {
        ++wykonane;
        return Value();
    });
    // Without an application window a posted event has no target: its block
    // does not run, yet +4 still ends the loop.
    PetlaGlowna::wyslijZdarzenie(8, blok, {});
    // Events for one receiver keep their posting order, so the block of event 8 would have run
    // before event 4 ended the loop. That makes the zero below meaningful.
    PetlaGlowna::wyslijZdarzenie(4, {}, {});
    EXPECT_TRUE(uruchomDoKonca(petla));
    // Ending the loop by a targetless event leaves this flag false; handing KONIEC to obsluz()
    // below turns it true.
    EXPECT_FALSE(petla.zakonczona());
    EXPECT_EQ(wykonane, 0);

    // An end event taken by another loop (a modal window's) before the run
    // ends the run at once.
    petla.obsluz(kodZdarzenia::KONIEC, {}, {}, nullptr);
    EXPECT_TRUE(petla.zakonczona());
    // Nothing is posted before this run. It finishes within the 200 ms only because the end was
    // already recorded; otherwise the watchdog would fire and the result would be false.
    EXPECT_TRUE(uruchomDoKonca(petla, 200));

    // With a target the end event goes through the pass and ends the loop.
    QWidget okno;
    // The same loop object now runs a third time. The end recorded earlier must not carry over, or
    // the block would not run and wykonane would stay 0.
    PetlaGlowna::wyslijZdarzenie(8, blok, {}, &okno);
    PetlaGlowna::wyslijZdarzenie(4, {}, {}, &okno);
    EXPECT_TRUE(uruchomDoKonca(petla));
    EXPECT_EQ(wykonane, 1);
}

TEST_F(PetlaGlownaTest, EventWithoutTargetReachesTheApplicationWindowWhenThereIsOne)
{
    auto okno = std::make_unique<Okno>(false);
    okno->Create();
    // A borrowed pointer: okno keeps the ownership, so the global has to be cleared before the
    // window is destroyed at the end of the body.
    publiczne().GOkno = okno.get();
    PetlaGlowna petla;
    QObject *cel = nullptr;
    // Notes which object receives a user event. Both posted events write to the same variable, so
    // it ends up holding the receiver of the last one seen.
    struct Obserwator : QObject {
        QObject **cel;
        explicit Obserwator(QObject **c) : cel(c) {}
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() == ZdarzenieUzytkownika::typ())
                *cel = o;
            // Returning false lets the event travel on to the window; the filter only watches.
            return false;
        }
    } obserwator(&cel);
    okno->installEventFilter(&obserwator);
    int wykonane = 0;
    PetlaGlowna::wyslijZdarzenie(8, Value::block([&](const ValueList &) {
                                     ++wykonane;
                                     return Value();
                                 }),
                                 {});
    PetlaGlowna::wyslijZdarzenie(4, {}, {});
    EXPECT_TRUE(uruchomDoKonca(petla));
    EXPECT_EQ(wykonane, 1);
    EXPECT_EQ(cel, okno.get());
    publiczne().GOkno = nullptr;
}

TEST_F(PetlaGlownaTest, AModalWindowsOwnLoopTakesItsKeysUntouched)
{
    // The binding exists from the start, so the difference between the two key presses below comes
    // from the modal window alone.
    m_firma.dodajSkrot(QStringLiteral("F2"), 65649, QStringLiteral("Test"),
                       QStringLiteral("TESTSKROT(\"F2\")"));
    PetlaGlowna petla;
    QWidget modalne;
    modalne.setWindowModality(Qt::ApplicationModal);
    auto *pole = new Odbiorca(&modalne);
    modalne.show();
    // Without an active modal window the following checks would test the ordinary routing, so the
    // test stops here if the platform did not make it modal.
    ASSERT_TRUE(QApplication::activeModalWidget());
    nacisnij(pole, Qt::Key_F2);
    EXPECT_TRUE(wywolania().isEmpty());
    EXPECT_EQ(pole->klawisze, QList<int>{Qt::Key_F2});
    // Hiding the window ends its modality. The same key sent to the same field now runs the
    // shortcut.
    modalne.hide();
    nacisnij(pole, Qt::Key_F2);
    // The recorded text is the argument given to TESTSKROT in the binding's macro, not the name of
    // the key.
    EXPECT_EQ(wywolania(), QStringList{QStringLiteral("F2")});
}

TEST_F(PetlaGlownaTest, BlockPostedFromAnotherThreadRunsOnTheGuiThreadWithItsArgument)
{
    PetlaGlowna petla;
    QWidget okno;
    // Atomic because a block run on the posting thread would write it from there, and that failing
    // case must still be well defined.
    std::atomic<bool> wWatkuOkien{false};
    QString argument;
    const Value blok = Value::block([&](const ValueList &a) {
        wWatkuOkien = QThread::currentThread() == qApp->thread();
        argument = a.empty() ? QString() : a[0].text();
        // The block itself posts the end event. If it never runs, nothing else ends the loop and
        // the watchdog turns the result to false.
        PetlaGlowna::wyslijZdarzenie(4, {}, {});
        return Value();
    });
    std::thread watek(
        [&] { PetlaGlowna::wyslijZdarzenie(8, blok, Value(QStringLiteral("z watku")), &okno); });
    // Joining before the run guarantees that the event is already queued when the loop starts, and
    // that the thread no longer uses blok and okno, which it captured by reference.
    watek.join();
    EXPECT_TRUE(uruchomDoKonca(petla));
    EXPECT_TRUE(wWatkuOkien);
    EXPECT_EQ(argument, QStringLiteral("z watku"));
}

TEST_F(PetlaGlownaTest, PauseWaitsHalfASecondAndPointerAndRefreshReachTheirTargets)
{
    PetlaGlowna petla;
    QWidget okno;
    QElapsedTimer czas;
    // The clock starts before the events are posted, so the whole pause falls inside the measured
    // time. The limit of 480 ms leaves 20 ms below the half second for timer inaccuracy.
    czas.start();
    PetlaGlowna::wyslijZdarzenie(3, {}, {}, &okno);
    PetlaGlowna::wyslijZdarzenie(2, 32514, {}, &okno);
    PetlaGlowna::wyslijZdarzenie(4, {}, {});
    EXPECT_TRUE(uruchomDoKonca(petla));
    EXPECT_GE(czas.elapsed(), 480);
    // The pointer number 32514 sent with event 2 shows up as Qt's wait cursor on the target
    // widget.
    EXPECT_EQ(okno.cursor().shape(), Qt::WaitCursor);

    // Counts how often the browse asks its column for a value, which is the visible trace of a
    // refresh.
    int odczyty = 0;
    PrzegladarkaSkalowalna przegladarka(&okno, {0, 0}, {200, 100});
    // Navigation over a single fixed row: each position is 1, and skip reports that it moved by 0
    // rows whatever it is asked for.
    PrzegladarkaSkalowalna::Nawigacja n;
    n.skip = [](qint64) { return qint64(0); };
    n.goFirst = [] {};
    n.goLast = [] {};
    n.position = [] { return qint64(1); };
    n.physPosition = n.position;
    n.lastPosition = n.position;
    n.firstPosition = n.position;
    n.brakRekordu = [] { return false; };
    przegladarka.ustawNawigacje(n);
    przegladarka.addColumn(
        [&] {
            ++odczyty;
            return Value(QStringLiteral("x"));
        },
        5, QStringLiteral("K"));
    // Building the browse and adding the column may already have read cells. Resetting here leaves
    // only the reads made after event 5 is posted.
    odczyty = 0;
    PetlaGlowna::wyslijZdarzenie(5, {}, {}, &przegladarka);
    PetlaGlowna::wyslijZdarzenie(4, {}, {});
    EXPECT_TRUE(uruchomDoKonca(petla));
    // Only the fact of a new read matters; how many times a refresh asks for a cell is left open.
    EXPECT_GT(odczyty, 0);
}

TEST_F(PetlaGlownaTest, KeyReachesTheFormHandlerOnlyInMdiThenTheUserShortcut)
{
    m_firma.dodajSkrot(QStringLiteral("F2"), 65649, QStringLiteral("Test"),
                       QStringLiteral("TESTSKROT(\"F2\")"));
    PetlaGlowna petla;
    QWidget formularz;
    auto *pole = new Odbiorca(&formularz);
    formularz.show();
    pole->setFocus();
    QApplication::setActiveWindow(&formularz);
    QList<int> doFormularza;
    PubliczneFormularza &f = publiczneFormularza();
    f.JestFormularz = true;
    f.OknoFormularza = &formularz;
    // The handler receives the program's own key code as its first argument, not the Qt key, which
    // is why the expectation below goes through kodKlawisza().
    f.ObslugaKlawiatury = Value::block([&](const ValueList &a) {
        doFormularza.append(int(a[0].number().toInt64()));
        return Value();
    });

    // The two flags are independent: the first says whether the form's handler sees the key, the
    // second whether a shortcut runs. Under MDI, F2 reaches both, while F3 has no binding and goes
    // to the handler and then on to the field. Under TDI the handler is left out, yet F2 still
    // runs its shortcut.
    struct Przypadek {
        const char *interfejs;
        Qt::Key klawisz;
        bool doFormularza;
        bool skrot;
    } przypadki[] = {
        {"MDI", Qt::Key_F2, true, true},
        {"MDI", Qt::Key_F3, true, false},
        {"TDI", Qt::Key_F2, false, true},
        {"TDI", Qt::Key_F3, false, false},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(std::string(p.interfejs) + " " + std::to_string(p.klawisz));
        Opcje()->interfejs = QString::fromLatin1(p.interfejs);
        // The three recorders outlive each row of the table, so they are emptied before the key is
        // pressed.
        doFormularza.clear();
        wywolania().clear();
        pole->klawisze.clear();
        nacisnij(pole, p.klawisz);
        EXPECT_EQ(doFormularza, p.doFormularza ? QList<int>{kodKlawisza(p.klawisz)} : QList<int>{});
        EXPECT_EQ(wywolania(), p.skrot ? QStringList{QStringLiteral("F2")} : QStringList{});
        // A key the shortcut carried out does not reach its target.
        EXPECT_EQ(pole->klawisze.isEmpty(), p.skrot);
    }

    // With no form open the shortcut alone acts.
    f.JestFormularz = false;
    // The last row of the table left TDI set, under which the handler is silent anyway. Going back
    // to MDI makes the closed form the only reason for its silence.
    Opcje()->interfejs = QStringLiteral("MDI");
    doFormularza.clear();
    wywolania().clear();
    nacisnij(pole, Qt::Key_F2);
    EXPECT_TRUE(doFormularza.isEmpty());
    EXPECT_EQ(wywolania(), QStringList{QStringLiteral("F2")});

    // A page tab with the focus routes the key as the form window does.
    f.JestFormularz = true;
    // The tab sits in a window other than OknoFormularza, so the key can be tied to the form only
    // through the list of tabs.
    QWidget inne;
    auto *zakladka = new Odbiorca(&inne);
    inne.show();
    QApplication::setActiveWindow(&inne);
    zakladka->setFocus();
    f.ZFormularz.zakladka = {zakladka};
    // The list already holds one tab, but a count of 0 leaves its index 0 out. With a count of 1,
    // page 1, which is zakladka[0], takes part and the same key reaches the handler.
    f.Filosc = 0;
    nacisnij(zakladka, Qt::Key_F3);
    EXPECT_TRUE(doFormularza.isEmpty()) << "page 1 is beyond Filosc";
    f.Filosc = 1;
    nacisnij(zakladka, Qt::Key_F3);
    EXPECT_EQ(doFormularza, QList<int>{kodKlawisza(Qt::Key_F3)});
}

TEST_F(PetlaGlownaTest, FailingOrRefusedShortcutReportsAndIsStillHandled)
{
    // Two ways to fail: the first macro cannot be carried out, while the second names a working
    // function but is refused by the rule set below.
    m_firma.dodajSkrot(QStringLiteral("F5"), 65652, QStringLiteral("Zly"), QStringLiteral("NIEMATAKIEJ()"));
    m_firma.dodajSkrot(QStringLiteral("F6"), 65653, QStringLiteral("Zakazany"),
                       QStringLiteral("TESTSKROT(1)"));
    // The rule sees the full text of the action, which contains the binding's command name.
    // Refusing by that name stops F6 and lets F5 through to its failing macro.
    KONTROLAUZYTKOWNIKOW::ustawRegule(
        [](const QString &a) { return !a.contains(QStringLiteral("Zakazany")); });
    PetlaGlowna petla;
    Odbiorca pole;
    nacisnij(&pole, Qt::Key_F5);
    nacisnij(&pole, Qt::Key_F6);
    // Neither key reaches the field, although neither action succeeded: a bound key counts as
    // handled once its shortcut has been tried.
    EXPECT_TRUE(pole.klawisze.isEmpty());
    EXPECT_TRUE(wywolania().isEmpty());
    // The messages come in the order of the key presses. The comparison is exact, including the
    // carriage return before the name of the refused action.
    EXPECT_EQ(
        m_dialogi.texts(DialogKind::Failure),
        (QStringList{QStringLiteral("Wystąpił problem ze skrótem (\"NIEMATAKIEJ()\"). Jeśli problem będzie "
                                    "się powtarzał skontaktuj się z producentem oprogramowania."),
                     QStringLiteral("Nie posiadasz wystarczających uprawnień aby skorzystać z opcji:\r"
                                    "Wywołanie funkcji \"Zakazany\"")}));

    // Switched off, a bound key goes to its target.
    SKROTYKLAWISZOWE::ustawWlaczone(false);
    // F6 was refused a moment ago; with shortcuts off it arrives at the field as an ordinary key.
    nacisnij(&pole, Qt::Key_F6);
    EXPECT_EQ(pole.klawisze, QList<int>{Qt::Key_F6});
}

namespace {

// A list window as the core library builds one: drawing area, browse and
// button frame.
class TestowyPlan : public PLAN {
public:
    TestowyPlan()
    {
        // This name appears in the text of the rights question, so the expected strings below
        // depend on it.
        nazwaOkna = QStringLiteral("Kontrahenci");
        Init(nullptr, {400, 300}, QStringLiteral("Kontrahenci"));
        // The browse and the frame take drawingarea as their parent, so they are created after
        // Init.
        Przegladarka = new PrzegladarkaSkalowalna(drawingarea, {5, 57}, {300, 200});
        Ramka = new RamkaPlanu(drawingarea);
        // Kept as a member as well as given to the button, so that a test can hand the very same
        // block to the row selection. The blocks capture this, so they may run only while the
        // window exists.
        usun = Value::block([this](const ValueList &) {
            wykonane.append(QStringLiteral("usun"));
            return Value();
        });
        edytuj = Value::block([this](const ValueList &) {
            wykonane.append(QStringLiteral("edytuj"));
            return Value();
        });
        // The order of these calls fixes the indexes in Ramka->Przycisk used by the tests: 0 is
        // Edytuj, 1 is Usuń and 2 is Wyjście.
        Ramka->dodaj(QStringLiteral("Edytuj"), 8, 1, edytuj);
        Ramka->dodaj(QStringLiteral("Usuń"), 12, 2, usun);
        Ramka->dodaj(QStringLiteral("Wyjście"), 1, 3, Value::block([this](const ValueList &) {
                         wykonane.append(QStringLiteral("wyjscie"));
                         return Value();
                     }));
        Ramka->rozmiesc();
    }
    Value usun;
    Value edytuj;
    QStringList wykonane;
};

} // namespace

TEST_F(PetlaGlownaTest, NetworkVersionTestsListWindowButtonsButNeverTheExitButton)
{
    PetlaGlowna petla;
    TestowyPlan plan;
    QStringList pytane;
    // Records each question before answering it, so the list shows both what was asked and, by
    // omission, what was never tested.
    KONTROLAUZYTKOWNIKOW::ustawRegule([&](const QString &a) {
        pytane.append(a);
        return !a.contains(QStringLiteral("Usuń"));
    });
    auto kliknij = [&](int i) { plan.Ramka->Przycisk[i]->click(); };

    // The single-user version asks nothing.
    kliknij(1);
    EXPECT_EQ(plan.wykonane, QStringList{QStringLiteral("usun")});
    EXPECT_TRUE(pytane.isEmpty());

    publiczne().wersjaSieciowa = true;
    plan.wykonane.clear();
    // Three clicks give two questions. Edytuj is asked and allowed, Usuń is asked and refused so
    // its block does not run, and Wyjście runs without a question.
    kliknij(0);
    kliknij(1);
    kliknij(2);
    EXPECT_EQ(plan.wykonane, (QStringList{QStringLiteral("edytuj"), QStringLiteral("wyjscie")}));
    EXPECT_EQ(pytane, (QStringList{QStringLiteral("Wywołanie w oknie \"Kontrahenci\" funkcji \"Edytuj\""),
                                   QStringLiteral("Wywołanie w oknie \"Kontrahenci\" funkcji \"Usuń\"")}));
    EXPECT_EQ(m_dialogi.texts(DialogKind::Failure),
              QStringList{QStringLiteral("Nie posiadasz wystarczających uprawnień aby skorzystać z opcji:\r"
                                         "Wywołanie w oknie \"Kontrahenci\" funkcji \"Usuń\"")});
}

TEST_F(PetlaGlownaTest, NetworkVersionTestsTheButtonThatCarriesTheRowSelection)
{
    PetlaGlowna petla;
    TestowyPlan plan;
    publiczne().wersjaSieciowa = true;
    QStringList pytane;
    // Captured by reference, so changing it later changes the rule's answer without setting a new
    // rule.
    bool zezwol = false;
    KONTROLAUZYTKOWNIKOW::ustawRegule([&](const QString &a) {
        pytane.append(a);
        return zezwol;
    });
    // The row selection gets the block that button Usuń carries. That shared block is how the
    // selection is matched to a button, whose caption then appears in the question.
    plan.ustawBlokWyboru(plan.Przegladarka, plan.usun);
    plan.Przegladarka->itemSelected();
    EXPECT_TRUE(plan.wykonane.isEmpty());
    EXPECT_EQ(pytane, QStringList{QStringLiteral("Wywołanie w oknie \"Kontrahenci\" funkcji \"Usuń\"")});
    EXPECT_EQ(m_dialogi.texts(DialogKind::Failure).size(), 1);

    zezwol = true;
    plan.Przegladarka->itemSelected();
    EXPECT_EQ(plan.wykonane, QStringList{QStringLiteral("usun")});

    // A selection whose block no button carries is not tested.
    pytane.clear();
    // A freshly made block belongs to none of the three buttons. The rule now refuses everything,
    // so an empty list of questions proves that it was not consulted.
    plan.ustawBlokWyboru(plan.Przegladarka, Value::block([](const ValueList &) { return Value(); }));
    zezwol = false;
    plan.Przegladarka->itemSelected();
    EXPECT_TRUE(pytane.isEmpty());
}

TEST_F(PetlaGlownaTest, WheelScrollsTheFormAndAColumnPassesItToItsBrowse)
{
    PetlaGlowna petla;
    QWidget formularz;
    auto *pole = new Odbiorca(&formularz);
    auto *suwak = new SuwakFormularza(&formularz);
    suwak->setRange(0, 1000);
    suwak->setValue(500);
    QList<Value> przewiniecia;
    // Each call appends the list it was given, so the size of przewiniecia counts how often the
    // form was told that it had moved.
    suwak->scroll = Value::block([&](const ValueList &a) {
        przewiniecia.append(a[0]);
        return Value();
    });
    PubliczneFormularza &f = publiczneFormularza();
    f.JestFormularz = true;
    f.OknoFormularza = &formularz;
    f.oScrV = suwak;
    // One notch upwards lowers the position by its angle: 500 - 120 = 380, still inside the range
    // from 0 to 1000.
    krecKolkiem(pole, 120);
    EXPECT_EQ(suwak->value(), 380);
    // An assertion rather than an expectation, because the next lines index element 0.
    ASSERT_EQ(przewiniecia.size(), 1);
    EXPECT_TRUE(przewiniecia[0].items()[0].isUndefined());
    EXPECT_EQ(przewiniecia[0].items()[1].number(), Decimal(7));
    // At the top nothing changes and the block stays silent.
    suwak->setValue(0);
    // From 0 the target would be -120, which is clamped back to 0. The position does not change,
    // so the count of block calls stays at 1.
    krecKolkiem(pole, 120);
    EXPECT_EQ(przewiniecia.size(), 1);
    // Another window's wheel leaves the form alone.
    QWidget inne;
    // The form is still recorded as open here; only the window the wheel turns in differs.
    auto *obce = new Odbiorca(&inne);
    suwak->setValue(500);
    krecKolkiem(obce, 120);
    EXPECT_EQ(suwak->value(), 500);
    EXPECT_EQ(obce->kolka, 1);

    // A column's wheel goes to its browse; a column with no browse drops it.
    struct Przegladarka : PrzegladarkaSkalowalna {
        using PrzegladarkaSkalowalna::PrzegladarkaSkalowalna;
        int kolka = 0;
        // Accepting the event keeps Qt from passing the turn on to the parent window, so the
        // counter shows exactly what was delivered to the browse.
        void wheelEvent(QWheelEvent *e) override
        {
            ++kolka;
            e->accept();
        }
    };
    Przegladarka przegladarka(&inne, {0, 0}, {200, 100});
    auto *kolumna = new Odbiorca(&przegladarka);
    // This dynamic property marks a widget as a browse column. The loop then redirects the wheel
    // to the browse above it instead of delivering it to the column.
    kolumna->setProperty("XBPCUSTOMCOLUMN", true);
    krecKolkiem(kolumna, -120);
    EXPECT_EQ(przegladarka.kolka, 1);
    EXPECT_EQ(kolumna->kolka, 0);
    // It has no parent, so there is no browse to be found. The turn is dropped and not even the
    // column itself sees it.
    Odbiorca samotna;
    samotna.setProperty("XBPCUSTOMCOLUMN", true);
    krecKolkiem(&samotna, -120);
    EXPECT_EQ(samotna.kolka, 0);

    // A browse of the form: the form scrolls once and the browse scrolls.
    Przegladarka wFormularzu(&formularz, {0, 0}, {200, 100});
    auto *kolumnaFormularza = new Odbiorca(&wFormularzu);
    kolumnaFormularza->setProperty("XBPCUSTOMCOLUMN", true);
    suwak->setValue(500);
    krecKolkiem(kolumnaFormularza, 120);
    // Passing the turn on to the browse must not count as a second turn of the form. One step
    // gives 380; two would leave the bar at 260.
    EXPECT_EQ(suwak->value(), 380);
    EXPECT_EQ(wFormularzu.kolka, 1);
}

TEST_F(PetlaGlownaTest, FocusAndDragAndDropAreDroppedWhenTheirServicesSaySo)
{
    PetlaGlowna petla;
    QWidget okno;
    auto *pole = new QLineEdit(&okno);
    okno.show();
    QApplication::setActiveWindow(&okno);
    int fokusy = 0;
    // Object filters run after the application's: it counts what got through.
    struct Licznik : QObject {
        int *n;
        explicit Licznik(int *l) : n(l) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::FocusIn)
                ++*n;
            // Swallowing each event keeps the field from reacting to the artificial focus events,
            // so only the counter changes.
            return true;
        }
    } licznik(&fokusy);
    // Installed after the window was shown and activated, so focus events sent during that set-up
    // are not counted.
    pole->installEventFilter(&licznik);
    ustawIgnoreFocus([&](QObject *cel) { return cel == pole; });
    QFocusEvent fokus(QEvent::FocusIn);
    QApplication::sendEvent(pole, &fokus);
    EXPECT_EQ(fokusy, 0);
    ustawIgnoreFocus([](QObject *) { return false; });
    QApplication::sendEvent(pole, &fokus);
    EXPECT_EQ(fokusy, 1);

    QList<int> kody;
    // Registered for the window, while the drops below are aimed at its child field, so the
    // handler has to be found through the parents. It accepts only the text "wez", and its answer
    // becomes the result of obsluz().
    DRAGANDDROP::zarejestruj(&okno, [&](int kod, const Value &dane, const Value &, QObject *) {
        kody.append(kod);
        return dane.text() == QStringLiteral("wez");
    });
    // Qt hands the loop only the platform's own drag events; the roles are
    // served as the filter would serve them.
    EXPECT_TRUE(petla.obsluz(kodZdarzenia::UPUSZCZENIE_3, Value(QStringLiteral("wez")), {}, pole));
    EXPECT_FALSE(petla.obsluz(kodZdarzenia::UPUSZCZENIE_1, Value(QStringLiteral("zostaw")), {}, pole));
    QWidget bezObslugi;
    // This widget has no handler of its own or above it. The result is false although the data
    // would have been accepted, and no third code is recorded.
    EXPECT_FALSE(petla.obsluz(kodZdarzenia::UPUSZCZENIE_2, Value(QStringLiteral("wez")), {}, &bezObslugi));
    EXPECT_EQ(kody, (QList<int>{kodZdarzenia::UPUSZCZENIE_3, kodZdarzenia::UPUSZCZENIE_1}));
}

TEST_F(PetlaGlownaTest, StartUpWindowsOpenInOrderAndOfficeModeSkipsTheBackupReminder)
{
    // The set of start-up windows is shared by the whole process. The replacements capture locals
    // of this test, so the saved set is put back before the body ends.
    PetlaGlowna::OknaStartowe zachowane = PetlaGlowna::oknaStartowe();
    QStringList otwarte;
    bool nowosciNalezne = true;
    // The fields are, in order, the updates, the history, the backup reminder, the question
    // whether the news is due, and the news window. Only the fourth returns a value, and it
    // decides whether the fifth is called.
    PetlaGlowna::oknaStartowe() = {
        [&] { otwarte.append(QStringLiteral("aktualizacje")); },
        [&] { otwarte.append(QStringLiteral("historia")); },
        [&] { otwarte.append(QStringLiteral("archiwum")); },
        [&] { return nowosciNalezne; },
        [&] { otwarte.append(QStringLiteral("nowosci")); },
    };
    PetlaGlowna petla;
    QWidget okno;
    // Emptied before it is switched on, so the trace holds just the opening and closing lines of
    // this one pass.
    DIAGNOSTYKA().wyczysc();
    DIAGNOSTYKA().wlacz(true);
    oApp() = std::make_shared<APLIKACJA>(QStringLiteral("1.0"));
    petla.obsluz(kodZdarzenia::OKNA_STARTOWE, {}, {}, &okno);
    EXPECT_EQ(otwarte, (QStringList{QStringLiteral("aktualizacje"), QStringLiteral("historia"),
                                    QStringLiteral("archiwum"), QStringLiteral("nowosci")}));
    EXPECT_EQ(DIAGNOSTYKA().linie(),
              (QStringList{QStringLiteral("+OknaStartowe"), QStringLiteral("-OknaStartowe")}));
    DIAGNOSTYKA().wlacz(false);

    otwarte.clear();
    // Two windows drop out for separate reasons: the news because the predicate now says no, and
    // the backup reminder because of the start parameters on the next line.
    nowosciNalezne = false;
    oApp()->aParametry = {QStringLiteral("-f"), QStringLiteral("/zrodlo")};
    // The first pass called obsluz() directly; this one posts event 7, so the route through the
    // loop is covered as well.
    PetlaGlowna::wyslijZdarzenie(7, {}, {}, &okno);
    PetlaGlowna::wyslijZdarzenie(4, {}, {});
    EXPECT_TRUE(uruchomDoKonca(petla));
    EXPECT_EQ(otwarte, (QStringList{QStringLiteral("aktualizacje"), QStringLiteral("historia")}));
    PetlaGlowna::oknaStartowe() = zachowane;
}

TEST_F(PetlaGlownaTest, AChangedBindingTakesEffectAtTheNextKey)
{
    m_firma.dodajSkrot(QStringLiteral("F2"), 65649, QStringLiteral("Test"),
                       QStringLiteral("TESTSKROT(\"przed\")"));
    PetlaGlowna petla;
    Odbiorca pole;
    // This press comes before the change on purpose: bindings remembered from it would make the
    // second press run the old action.
    nacisnij(&pole, Qt::Key_F2);
    // The row is rewritten in place, as the edit window saves it.
    {
        WorkAreas::Selection zachowaj(m_firma.firma().areas());
        ASSERT_GT(OTWORZZBIOR(QStringLiteral("SKROTY")), 0);
        // The record is locked before the field is written and released afterwards; the table is
        // closed before the next key is pressed.
        ASSERT_TRUE(RECLOCK());
        m_firma.firma().areas().current()->put(u"MAKRO", QStringLiteral("TESTSKROT(\"po\")"));
        RECUNLOCK();
        ZAMKNIJZBIOR();
    }
    nacisnij(&pole, Qt::Key_F2);
    // A deleted binding no longer acts.
    {
        WorkAreas::Selection zachowaj(m_firma.firma().areas());
        ASSERT_GT(OTWORZZBIOR(QStringLiteral("SKROTY")), 0);
        // The table holds a single binding, so the current record after opening is the one to
        // delete.
        ASSERT_TRUE(USUNREKORD());
        ZAMKNIJZBIOR();
    }
    nacisnij(&pole, Qt::Key_F2);
    EXPECT_EQ(wywolania(), (QStringList{QStringLiteral("przed"), QStringLiteral("po")}));
    // Of the three presses only the last reaches the field: the first two were consumed by the
    // shortcut, and the third no longer finds a binding.
    EXPECT_EQ(pole.klawisze, QList<int>{Qt::Key_F2});
}
