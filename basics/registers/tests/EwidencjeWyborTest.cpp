// The register dialog "Zmień ewidencję": what it offers and preselects, what
// OK, cancel and the list button do, and the activation question.

#include "FirmaZEwidencjami.h"

#include "runtime/FunctionRegistry.h"
#include "suite/core/options/OKNOEDYCJIOPCJI.h"
#include "suite/core/options/OPCJERDZENIA.h"
#include "suite/core/widgets/PolozenieOdDolu.h"
#include "suite/functions/ScriptedDialogs.h"
#include "testsupport/Snapshot.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace kl;
using kl::test::FirmaZEwidencjami;

namespace {

// What the user saw in the dialog.
struct Widok {
    // Read from the window while it is open, since the dialog no longer exists for the test once
    // the call returns.
    QString tytul;
    // Items in list order. They are appended, so a test that opens a second dialog must reset the
    // struct first.
    QStringList pozycje;
    // Text selected before the scripted answer picks anything, which makes it the preselection and
    // not the user's choice.
    QString wybrana;
};

// The calls under test block while their modal dialog is open, so each test first queues its
// answer with odpowiedz and then makes the call. By the time the call returns, widok holds what
// was seen and odswiezenia counts the window updates asked for.
class EwidencjeWyborTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        firma.ewidencja(1, QStringLiteral("Główna"), true);
        firma.ewidencja(2, QStringLiteral("Magazyn"));
        // The callback is kept in static state and captures this fixture, so TearDown has to
        // replace it before the fixture goes away.
        Ewidencje::ustawAktualizacjeOkna([this] { ++odswiezenia; });
    }
    void TearDown() override { Ewidencje::ustawAktualizacjeOkna({}); }

    // Answers the dialog once it is shown: picks the item (none: keeps the
    // preselection) and presses the button with that caption (empty: the
    // picture button).
    void odpowiedz(const QString &pozycja, const QString &przycisk, const QString &zdjecie = {})
    {
        // A zero timer fires only when an event loop runs, here the dialog's own loop, so this
        // must be queued before the dialog is opened. The strings are captured by value because
        // the caller's temporaries are gone by then.
        QTimer::singleShot(0, [this, pozycja, przycisk, zdjecie] {
            QWidget *okno = QApplication::activeModalWidget();
            // A failing ASSERT leaves only this lambda; the test body goes on, and the later timer
            // closes a dialog that is still open.
            ASSERT_NE(okno, nullptr);
            widok.tytul = okno->windowTitle();
            auto *lista = okno->findChild<QComboBox *>();
            ASSERT_NE(lista, nullptr);
            for (int i = 0; i < lista->count(); ++i)
                widok.pozycje.append(lista->itemText(i));
            // Must be read before the pick below, which would overwrite the preselection.
            widok.wybrana = lista->currentText();
            // A text that is not in the list gives index -1, which clears the selection.
            if (!pozycja.isEmpty())
                lista->setCurrentIndex(lista->findText(pozycja));
            if (!zdjecie.isEmpty())
                test::saveSnapshot(okno, zdjecie);
            // The picture button has no caption, so an empty przycisk matches it. The return after
            // the click keeps the failure below for the case that no caption matched.
            for (QPushButton *b : okno->findChildren<QPushButton *>())
                if (b->text() == przycisk)
                    return b->click();
            ADD_FAILURE() << "no button " << przycisk.toStdString();
        });
        // A dialog left open would hang the test.
        QTimer::singleShot(5000, [] {
            // Nothing is captured, so the timer does not depend on the fixture if it fires late.
            if (QWidget *w = QApplication::activeModalWidget())
                w->close();
        });
    }

    FirmaZEwidencjami firma;
    ScriptedDialogs dialogi;
    Widok widok;
    int odswiezenia = 0;
};

} // namespace

TEST_F(EwidencjeWyborTest, ShowModeOffersAllRegistersAndPreselectsTheShownOne)
{
    odpowiedz(QStringLiteral("<Wszystkie ewidencje>"), QStringLiteral("OK"));
    // The two numbers differ on purpose: only then does the preselected item tell which of them
    // this mode goes by.
    Ewidencje::NumerEwidencji = 1;
    Ewidencje::PokazNumerEwidencji = 2;
    Ewidencje::ZmienPokazywana();
    EXPECT_EQ(widok.tytul, QStringLiteral("Zmień ewidencję"));
    EXPECT_EQ(widok.pozycje,
              (QStringList{QStringLiteral("<Brak ewidencji>"), QStringLiteral("<Wszystkie ewidencje>"),
                           QStringLiteral("1 - Główna"), QStringLiteral("2 - Magazyn")}));
    EXPECT_EQ(widok.wybrana, QStringLiteral("2 - Magazyn"));
    // All registers means working number 0 with an undefined number to show. With no register both
    // are 0, so the number to show is what tells the two choices apart.
    EXPECT_EQ(Ewidencje::NumerEwidencji, Value(0));
    EXPECT_TRUE(Ewidencje::PokazNumerEwidencji.isUndefined());
    EXPECT_EQ(Ewidencje::OpisEwidencji, QStringLiteral("<Wszystkie ewidencje>"));
    // One confirmed choice asks for one update of the window.
    EXPECT_EQ(odswiezenia, 1);
}

TEST_F(EwidencjeWyborTest, PlainModePreselectsTheWorkingRegisterAndChoiceSetsAllThree)
{
    // Each row gives the item picked and the three values it must set. The description of a real
    // register comes with the blanks of the 20 wide OPIS field: "Magazyn" has 7 characters and 13
    // blanks follow.
    const struct {
        const char *pozycja;
        Value numer, pokaz;
        QString opis;
    } przypadki[] = {
        {"<Brak ewidencji>", Value(0), Value(0), QStringLiteral("<Brak ewidencji>")},
        {"2 - Magazyn", Value(2), Value(2), QStringLiteral("Magazyn").leftJustified(20)},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.pozycja);
        // Without the reset the second pass would still hold the three items of the first.
        widok = {};
        Ewidencje::NumerEwidencji = 1;
        // With nothing set as the number to show, the preselection of register 1 can only come
        // from the working number.
        Ewidencje::PokazNumerEwidencji = Value();
        odpowiedz(QString::fromUtf8(p.pozycja), QStringLiteral("OK"));
        Ewidencje::Zmien(false);
        EXPECT_EQ(widok.pozycje, (QStringList{QStringLiteral("<Brak ewidencji>"),
                                              QStringLiteral("1 - Główna"), QStringLiteral("2 - Magazyn")}));
        EXPECT_EQ(widok.wybrana, QStringLiteral("1 - Główna"));
        EXPECT_EQ(Ewidencje::NumerEwidencji, p.numer);
        EXPECT_EQ(Ewidencje::PokazNumerEwidencji, p.pokaz);
        EXPECT_EQ(Ewidencje::OpisEwidencji, p.opis);
    }
    // One update for each of the two cases.
    EXPECT_EQ(odswiezenia, 2);
}

TEST_F(EwidencjeWyborTest, CancelAndTheListButtonChangeNothing)
{
    int otwarciaListy = 0;
    // The name under which the list button looks for its window. The handler refers to a local
    // counter, so it has to be removed before the test ends.
    FunctionRegistry::instance().add(QStringLiteral("PlanEwidencjiKsiegowych:new"), [&](const ValueList &) {
        // The dialog is closed by then.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        ++otwarciaListy;
        return Value(true);
    });
    // The description is stored without padding. Reading register 2 again from the table would
    // give 20 characters, so even a rewrite of the same register would show in the last checks.
    Ewidencje::NumerEwidencji = 2;
    Ewidencje::PokazNumerEwidencji = 2;
    Ewidencje::OpisEwidencji = QStringLiteral("Magazyn");

    // Another item is picked before cancelling, to show that the pick is dropped and not merely
    // that nothing was chosen.
    odpowiedz(QStringLiteral("<Brak ewidencji>"), QStringLiteral("Anuluj"));
    Ewidencje::ZmienPokazywana();
    EXPECT_EQ(otwarciaListy, 0);

    widok = {};
    // The empty caption presses the picture button, again after a different item was picked.
    odpowiedz(QStringLiteral("1 - Główna"), QString());
    Ewidencje::ZmienPokazywana();
    EXPECT_EQ(otwarciaListy, 1);
    FunctionRegistry::instance().remove(QStringLiteral("PlanEwidencjiKsiegowych:new"));

    // Without the list window's module the button only closes the dialog.
    widok = {};
    odpowiedz(QString(), QString());
    Ewidencje::ZmienPokazywana();
    // widok was cleared just before, so items in it prove that the dialog opened and was answered.
    EXPECT_FALSE(widok.pozycje.isEmpty());

    // Checked once after all three dialogs; any of them writing the state or asking for an update
    // would show here.
    EXPECT_EQ(Ewidencje::NumerEwidencji, Value(2));
    EXPECT_EQ(Ewidencje::PokazNumerEwidencji, Value(2));
    EXPECT_EQ(Ewidencje::OpisEwidencji, QStringLiteral("Magazyn"));
    EXPECT_EQ(odswiezenia, 0);
}

TEST_F(EwidencjeWyborTest, LayoutOfTheDialog)
{
    // Queued ahead of the timer in odpowiedz, so the measuring is done before the button closes
    // the dialog.
    QTimer::singleShot(0, [] {
        QWidget *okno = QApplication::activeModalWidget();
        ASSERT_NE(okno, nullptr);
        // Positions are measured in the area that holds the controls, not in the window, and count
        // upwards from its bottom edge.
        QWidget *obszar = okno->findChild<QComboBox *>()->parentWidget();
        EXPECT_EQ(obszar->size(), QSize(340, 80));
        EXPECT_EQ(polozenieOdDolu(okno->findChild<QComboBox *>()), QPoint(100, 50));
        QLabel *napis = okno->findChild<QLabel *>();
        ASSERT_NE(napis, nullptr);
        EXPECT_EQ(napis->text(), QStringLiteral("Ewidencja"));
        QStringList przyciski;
        for (QPushButton *b : okno->findChildren<QPushButton *>()) {
            const QPoint p = polozenieOdDolu(b);
            // One text per button: caption, position, and whether Tab reaches it or only the
            // mouse.
            przyciski.append(
                QStringLiteral("%1@%2,%3:%4")
                    .arg(b->text())
                    .arg(p.x())
                    .arg(p.y())
                    .arg(b->focusPolicy() & Qt::TabFocus ? QStringLiteral("tab") : QStringLiteral("mysz")));
        }
        // Sorting makes the result independent of the order of the child widgets. The button
        // without a caption starts with "@", which sorts before the letters, so it comes first.
        przyciski.sort();
        EXPECT_EQ(przyciski, (QStringList{QStringLiteral("@315,50:mysz"), QStringLiteral("Anuluj@170,10:tab"),
                                          QStringLiteral("OK@60,10:tab")}));
    });
    odpowiedz(QString(), QStringLiteral("Anuluj"), QStringLiteral("ZmienEwidencje"));
    Ewidencje::Zmien(true);
    EXPECT_EQ(odswiezenia, 0);
}

TEST_F(EwidencjeWyborTest, RegistersNotInUseAskToSwitchThemOnInsteadOfTheDialog)
{
    QTemporaryDir katalog;
    // The options live in a temporary folder, so switching something on cannot touch a real
    // Opcje.ini.
    Opcje() = std::make_shared<OPCJERDZENIA>(katalog.filePath(QStringLiteral("Opcje.ini")));
    Ewidencje::EwidencjeAktywne = false;
    const QString pytanie =
        QStringLiteral("Funkcjonalność ta będzie dostępna dopiero wtedy, gdy zostanie włączona "
                       "opcja prowadzenia wielu ewidencji.\r\n\r\nCzy chcesz to zrobić teraz?");
    // Scripted answers must be set before the call that asks the question.
    dialogi.answer(false);
    Ewidencje::ZmienPokazywana();
    EXPECT_EQ(dialogi.texts(DialogKind::Question), QStringList{pytanie});
    EXPECT_EQ(OKNOEDYCJIOPCJI::otwarte(), nullptr);

    dialogi.answer(true);
    // The callback fails the test if called: a yes to the question opens the options but chooses
    // no register.
    Ewidencje::Wybierz(Value(), true, [](const Value &, const Value &, const QString &) { FAIL(); });
    // The texts add up over the test, so 2 means one question for each call.
    EXPECT_EQ(dialogi.texts(DialogKind::Question).size(), 2);
    QWidget *opcje = OKNOEDYCJIOPCJI::otwarte();
    ASSERT_NE(opcje, nullptr);
    EXPECT_TRUE(opcje->isVisible());
    // The options window is visible but not modal, which is why the call could return while it is
    // open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    delete opcje;
    // The options object is shared by the whole process; left in place it would point into the
    // temporary folder after that is deleted.
    Opcje().reset();
    EXPECT_TRUE(Ewidencje::PokazNumerEwidencji.isUndefined());
    EXPECT_EQ(odswiezenia, 0);
}
