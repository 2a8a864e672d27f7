/*
 * Tests the options window from opening to saving or cancelling. The fixture gives each test a
 * temporary folder with its own settings and options file, and ScriptedDialogs records the
 * messages shown. Tests open the window with Stworz, reach its controls through the tab widget,
 * press a button by its object name and then read the stored files back. Closing only schedules
 * the window's deletion, so deferred deletes are delivered by hand before a test checks that it is
 * gone.
 */
#include "suite/core/options/OKNOEDYCJIOPCJI.h"
#include "suite/core/documents/Ustawienia.h"
#include "suite/core/options/OPCJERDZENIA.h"
#include "suite/core/options/OpcjeCustom.h"
#include "suite/functions/ScriptedDialogs.h"
#include "suite/functions/tables/FirmContext.h"
#include "testsupport/Snapshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kl {

namespace {

class OknoEdycjiOpcjiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FirmContext::Settings s;
        s.root = katalog.path();
        s.year = 2025;
        firma = std::make_unique<FirmContext>(s);
        FirmContext::setCurrent(firma.get());
        // Replaces the shared options with ones backed by a file in the temporary folder, so tests
        // do not touch real settings.
        Opcje() = std::make_shared<OPCJERDZENIA>(katalog.filePath(QStringLiteral("Opcje.ini")));
    }
    void TearDown() override
    {
        // A test may end with the window still open; it has to go before the firm context and
        // options it was opened with are taken away.
        if (QWidget *w = OKNOEDYCJIOPCJI::otwarte())
            w->close();
        // No event loop runs here, so the pending deletion would otherwise wait.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FirmContext::setCurrent(nullptr);
        Opcje().reset();
    }
    // The helpers below need an open window, as they use otwarte without a null test.
    static QTabWidget *strony() { return OKNOEDYCJIOPCJI::otwarte()->findChild<QTabWidget *>(); }
    static QString biezaca() { return strony()->tabText(strony()->currentIndex()); }
    static QPushButton *przycisk(const char *nazwa)
    {
        return OKNOEDYCJIOPCJI::otwarte()->findChild<QPushButton *>(QString::fromLatin1(nazwa));
    }
    // Takes the first spin box found on the page with this index.
    static QSpinBox *interwal(int strona) { return strony()->widget(strona)->findChild<QSpinBox *>(); }

    QTemporaryDir katalog;
    std::unique_ptr<FirmContext> firma;
    ScriptedDialogs dialogi;
};

} // namespace

TEST_F(OknoEdycjiOpcjiTest, OpensOnTheNamedPageAndOnlyOnce)
{
    OKNOEDYCJIOPCJI::Stworz(QStringLiteral("Archiwum"));
    QWidget *pierwsze = OKNOEDYCJIOPCJI::otwarte();
    ASSERT_TRUE(pierwsze);
    EXPECT_EQ(biezaca(), QStringLiteral("Archiwum"));
    kl::test::saveSnapshot(pierwsze, QStringLiteral("kreatory/opcje-archiwum"));
    // A second call reuses the open window and only switches the page.
    OKNOEDYCJIOPCJI::Stworz(QStringLiteral("Uaktualnienie"));
    EXPECT_EQ(OKNOEDYCJIOPCJI::otwarte(), pierwsze);
    EXPECT_EQ(biezaca(), QStringLiteral("Uaktualnienie"));
    // An unknown page name falls back to Wygląd instead of failing.
    OKNOEDYCJIOPCJI::Stworz(QStringLiteral("nie ma takiej"));
    EXPECT_EQ(biezaca(), QStringLiteral("Wygląd"));
    QStringList nazwy;
    for (int i = 0; i < strony()->count(); ++i)
        nazwy << strony()->tabText(i);
    EXPECT_EQ(nazwy, OKNOEDYCJIOPCJI::strony());
}

TEST_F(OknoEdycjiOpcjiTest, SavesTheOptionsAndTheIntervals)
{
    INIFILE ustawienia = Ustawienia::ini(QStringLiteral("Ustawienia"), true);
    // Stores a value that is not a number before the window opens, to see what the page makes of
    // it.
    ustawienia.update(QStringLiteral("Archiwum"), QStringLiteral("Interwał"), QStringLiteral("abc"));
    ASSERT_TRUE(ustawienia.save());
    OKNOEDYCJIOPCJI::Stworz();
    // A damaged interval shows as the 30 days it means.
    EXPECT_EQ(interwal(2)->value(), 30);
    // Page 1 holds the update interval and page 2 the archive interval, as the values read back
    // below show. Different numbers reveal a mix-up.
    interwal(1)->setValue(14);
    interwal(2)->setValue(7);
    strony()->widget(0)->findChild<QCheckBox *>()->setChecked(true);
    strony()->widget(0)->findChildren<QComboBox *>().at(0)->setCurrentText(QStringLiteral("TDI"));
    przycisk("Zapisz")->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(OKNOEDYCJIOPCJI::otwarte());
    // A successful save shows no message.
    EXPECT_TRUE(dialogi.shown().empty());

    const INIFILE zapisane = Ustawienia::ini(QStringLiteral("Ustawienia"), true);
    EXPECT_EQ(zapisane.get(QStringLiteral("Aktualizacja"), QStringLiteral("Interwał")), QStringLiteral("14"));
    EXPECT_EQ(zapisane.get(QStringLiteral("Archiwum"), QStringLiteral("Interwał")), QStringLiteral("7"));
    // Loads a second object from the same file, so the checks see what was written and not what
    // Opcje holds in memory.
    OPCJERDZENIA wczytane(Opcje()->plik());
    ASSERT_TRUE(wczytane.wczytaj());
    EXPECT_TRUE(wczytane.darkMode);
    EXPECT_EQ(wczytane.interfejs, QStringLiteral("TDI"));
}

TEST_F(OknoEdycjiOpcjiTest, ABadSeparatorKeepsTheWindowAndStoresNothing)
{
    OKNOEDYCJIOPCJI::Stworz(QStringLiteral("Ogólne"));
    // A digit is refused as a separator.
    strony()->widget(3)->findChild<QLineEdit *>()->setText(QStringLiteral("5"));
    // This change is valid by itself; it must still not be stored while another page is refused.
    interwal(1)->setValue(3);
    przycisk("Zapisz")->click();
    ASSERT_TRUE(OKNOEDYCJIOPCJI::otwarte());
    EXPECT_EQ(dialogi.texts(DialogKind::Failure).size(), 1);
    // An empty value means the interval was not written, since this folder starts without one.
    EXPECT_TRUE(Ustawienia::ini(QStringLiteral("Ustawienia"), true)
                    .get(QStringLiteral("Aktualizacja"), QStringLiteral("Interwał"))
                    .isEmpty());
    EXPECT_EQ(Opcje()->separatorDaty, QStringLiteral("."));

    // Cancel closes the window even though the bad separator is still in its field.
    przycisk("Anuluj")->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(OKNOEDYCJIOPCJI::otwarte());
}

} // namespace kl

namespace kl {

namespace {

// A module's page that refuses or takes what is saved, and counts it.
class StronaTestowa : public OpcjeCustom {
public:
    using OpcjeCustom::OpcjeCustom;
    // Static because the window creates the page itself, so the test has no page object to set up
    // or ask.
    static inline bool zgoda = true;
    static inline int zapisane = 0;
};

} // namespace

// Registers a page through three callbacks: utworz builds it, poprawnie accepts or refuses it, and
// zapisz stores it. Saving has to ask before it stores, so one refusal holds back this page and
// the core options alike.
TEST_F(OknoEdycjiOpcjiTest, AModulesPageIsShownCheckedAndStoredWithTheOthers)
{
    StronaOpcji s;
    s.nazwa = QStringLiteral("Moduł");
    s.utworz = [](QWidget *strona) { return std::make_unique<StronaTestowa>(strona); };
    s.poprawnie = [](OpcjeCustom &) { return StronaTestowa::zgoda; };
    s.zapisz = [](OpcjeCustom &) {
        ++StronaTestowa::zapisane;
        return true;
    };
    // Registered before Stworz, so that the window is built with the page in it.
    OKNOEDYCJIOPCJI::dodajStrone(s);
    EXPECT_EQ(OKNOEDYCJIOPCJI::strony().last(), QStringLiteral("Moduł"));
    OKNOEDYCJIOPCJI::Stworz(QStringLiteral("Moduł"));
    EXPECT_EQ(biezaca(), QStringLiteral("Moduł"));

    // A refused page keeps the window open and stores nothing.
    StronaTestowa::zgoda = false;
    przycisk("Zapisz")->click();
    EXPECT_EQ(StronaTestowa::zapisane, 0);
    EXPECT_NE(OKNOEDYCJIOPCJI::otwarte(), nullptr);
    // The missing file shows that the core options were not written ahead of the refused page.
    EXPECT_FALSE(QFile::exists(katalog.filePath(QStringLiteral("Opcje.ini"))));

    StronaTestowa::zgoda = true;
    // The same window saves once the page agrees, so a refusal does not block a later attempt.
    przycisk("Zapisz")->click();
    EXPECT_EQ(StronaTestowa::zapisane, 1);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OKNOEDYCJIOPCJI::otwarte(), nullptr);
}

} // namespace kl
