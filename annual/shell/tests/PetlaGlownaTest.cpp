/*
 * Checks how key presses and blocks from other threads pass through PetlaGlowna. The fixture
 * registers a small window with a label and a text field as the main window, and replaces the file
 * chooser with one that records its title and cancels. The key tests never call uruchom(): the
 * fixture's petla object only has to exist while QTest sends the keys. Event filters count what
 * reaches the widget, and ObslugaKlawiatury records the codes handed to the form. Only the thread
 * test runs the loop, and its block hides the window to end it.
 */
#include "TestoweFormularze.h"

#include "annual/document/Serializator.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/shell/PetlaGlowna.h"
#include "annual/shell/ZmiennePubliczne.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <thread>

using namespace kl;
using namespace kl::test;

namespace {

// Counts the key presses that reach a widget.
class LicznikKlawiszy : public QObject {
public:
    int ile = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress)
            ++ile;
        // Returning false lets the event go on, so counting does not change what the widget
        // receives.
        return false;
    }
};

class Petla : public ::testing::Test {
protected:
    void SetUp() override
    {
        okno.resize(300, 200);
        auto *uklad = new QVBoxLayout(&okno);
        etykieta = new QLabel(QStringLiteral("etykieta"));
        // A label takes no keyboard focus by default.
        etykieta->setFocusPolicy(Qt::StrongFocus);
        pole = new QLineEdit;
        uklad->addWidget(etykieta);
        uklad->addWidget(pole);
        okno.show();
        GOkno().okno = &okno;
        poprzedniWybor = Serializator::ustawWyborPliku([this](const QString &t, const QString &, bool) {
            dialogi << t;
            // An empty optional stands for a cancelled choice, so no file is written; the recorded
            // title is proof enough that saving began.
            return std::optional<QString>();
        });
    }
    void TearDown() override
    {
        Serializator::ustawWyborPliku(std::move(poprzedniWybor));
        StanFormularzy &s = stanFormularzy();
        s.JestFormularz = false;
        // The handlers hold references to lists local to a test, so they must not remain after it.
        s.ObslugaKlawiatury = nullptr;
        GOkno().okno = nullptr;
        oAktywneZestawienie().reset();
    }
    ProfilTestowy profil;
    QWidget okno;
    QLabel *etykieta = nullptr;
    QLineEdit *pole = nullptr;
    PetlaGlowna petla;
    QStringList dialogi;
    Serializator::WyborPliku poprzedniWybor;
};

} // namespace

TEST_F(Petla, AShortcutActsAndTheKeyStillReachesTheFormAndItsTarget)
{
    auto z = std::make_shared<FormularzZestawienie>();
    z->lPit37[1] = true;
    z->StworzFormularze();
    oAktywneZestawienie() = z;
    QList<int> kody;
    StanFormularzy &s = stanFormularzy();
    s.JestFormularz = true;
    s.ObslugaKlawiatury = [&kody](int kod) {
        kody << kod;
        return Value();
    };
    LicznikKlawiszy licznik;
    pole->installEventFilter(&licznik);
    QTest::keyClick(pole, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialogi, QStringList{QStringLiteral("Zapisz jako")}) << "Ctrl+S saved the set";
    // Ctrl+S arrives as control code 19: S is character 83, and 83 - 64 = 19.
    EXPECT_EQ(kody, QList<int>{19});
    // QTest presses Ctrl as a key of its own.
    EXPECT_EQ(licznik.ile, 2) << "and the key went on to its target";

    QTest::keyClicks(pole, QStringLiteral("ab"));
    EXPECT_EQ(pole->text(), QStringLiteral("ab"));
    EXPECT_EQ(kody, (QList<int>{19, 'a', 'b'})) << "each key once, though it travels up to the parents";
}

TEST_F(Petla, KeysAddressedToAPlainLabelAreDroppedAndNoFormTakesNone)
{
    LicznikKlawiszy licznik;
    etykieta->installEventFilter(&licznik);
    QList<int> kody;
    stanFormularzy().ObslugaKlawiatury = [&kody](int kod) {
        kody << kod;
        return Value();
    };
    // Two rules meet here: the filter on the label sees nothing, and the handler is not called
    // although it is installed, because JestFormularz is false.
    QTest::keyClick(etykieta, Qt::Key_A);
    EXPECT_EQ(licznik.ile, 0);
    EXPECT_TRUE(kody.isEmpty()) << "no form is shown";
}

TEST_F(Petla, BlocksFromOtherThreadsRunOnTheGuiThreadAndHidingEndsTheLoop)
{
    QThread *watekBloku = nullptr;
    Value argument;
    std::thread t([&] {
        wykonajWWatkuOkien(
            [&](const Value &a) {
                watekBloku = QThread::currentThread();
                argument = a;
                okno.hide();
            },
            Value(QStringLiteral("z wątku")));
    });
    // The thread is joined before the loop starts, so wykonajWWatkuOkien has to queue the block
    // and return; if it waited for the block to run, this line would never finish. The locals
    // captured by reference are still alive when uruchom() runs the block.
    t.join();
    petla.uruchom();
    EXPECT_EQ(watekBloku, QCoreApplication::instance()->thread());
    EXPECT_EQ(argument.text(), QStringLiteral("z wątku"));
    EXPECT_FALSE(okno.isVisible());
}
