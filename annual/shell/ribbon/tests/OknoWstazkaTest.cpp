/*
 * Builds the program's main window as start-up does, with the user's data folder moved to a
 * temporary one, and checks its layout and menu commands. SetUp registers an observer that copies
 * a reported popup menu and its anchor into the fixture, so the tests call the window's command
 * methods directly and then read what was to be shown. TearDown puts observer, environment,
 * desktop width and scale back, since these are process-wide and would leak into later tests.
 */
#include "annual/document/Serializator.h"
#include "annual/engine/FormularzOtwieranie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/shell/Okno.h"
#include "annual/shell/tree/MenuFormularzy.h"
#include "annual/shell/widgets/PrzyciskGrafika.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/core/widgets/PodzialOkna.h"
#include "suite/core/widgets/ribbon/MenuPodreczne.h"
#include "suite/core/widgets/ribbon/RIBBON.h"
#include "suite/core/widgets/ribbon/RIBBONBUTTON.h"
#include "suite/functions/ScriptedDialogs.h"
#include "testsupport/Snapshot.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// The program's own main window, made as the start-up makes it and shown
// at a normal (not maximised) size.
class OknoProgramu : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Scale and desktop width are fixed before the window is made, so the pixel numbers in the
        // tests do not depend on the machine.
        DPISCALE::ustawNScale(1.0);
        ustawSzerokoscPulpitu(1280);
        poprzedniXdg = qgetenv("XDG_DATA_HOME");
        // Has to precede the start-up calls below, so that a user data folder they look up is
        // already the temporary one.
        qputenv("XDG_DATA_HOME", dane.path().toUtf8());
        FORMULARZEINIT();
        okno = std::make_unique<Okno>();
        okno->create();
        STWORZBITMAPYFORMULARZY();
        okno->setWindowState(Qt::WindowNoState);
        rozmiar(1100, 800);
        poprzedniObserwator = MenuPodreczne::ustawObserwator([this](MenuPodreczne &m, QWidget *kotwica) {
            // Copied, because the reference belongs to the caller and the tests read the menu
            // after the command has returned.
            menu = m;
            kotwicaMenu = kotwica;
        });
    }
    void TearDown() override
    {
        // The observer captures this fixture and must be gone before the fixture is.
        MenuPodreczne::ustawObserwator(poprzedniObserwator);
        oSerializator().Zamknij();
        okno.reset();
        qputenv("XDG_DATA_HOME", poprzedniXdg);
        ustawSzerokoscPulpitu(std::nullopt);
        DPISCALE::ustawNScale(std::nullopt);
    }

    void rozmiar(int w, int h)
    {
        static_cast<QWidget &>(*okno).resize(w, h);
        // Delivers pending resize and layout events, so that geometry read afterwards is the final
        // one.
        QCoreApplication::processEvents();
    }

    QRect wPanelu(QWidget *w) const { return w->geometry(); }

    ScriptedDialogs dialogi;
    QTemporaryDir dane;
    QByteArray poprzedniXdg;
    std::unique_ptr<Okno> okno;
    std::optional<MenuPodreczne> menu;
    QWidget *kotwicaMenu = nullptr;
    MenuPodreczne::Obserwator poprzedniObserwator;
};

} // namespace

TEST_F(OknoProgramu, TallerWindowGivesTheExtraHeightToTheFormsTree)
{
    ASSERT_NE(okno->oRibbon, nullptr);
    RIBBON *const wstazka = okno->oRibbon;
    const int h = okno->height();
    ASSERT_GT(h, 300);
    EXPECT_EQ(wstazka->geometry().top(), 0);
    EXPECT_EQ(wstazka->height(), 100);
    EXPECT_EQ(okno->drawingArea()->geometry().top(), 100);
    EXPECT_EQ(okno->drawingArea()->height(), h - 100);
    EXPECT_EQ(okno->oPanel->geometry(), QRect(0, 100, 200, h - 100));
    EXPECT_EQ(okno->oSplitBar->height(), h - 100);
    EXPECT_EQ(okno->oSponsor->geometry(), QRect(0, 0, 200, 110));
    QWidget *dolacz = okno->aPrzycisk[0];
    QWidget *odlacz = okno->aPrzycisk[1];
    // QRect::right() is the last pixel inside, left + width - 1, so the first button reaches to 99
    // and the second begins at 100.
    EXPECT_EQ(dolacz->geometry().right() + 1, 100);
    EXPECT_EQ(odlacz->geometry().left(), 100);
    EXPECT_EQ(dolacz->geometry().top(), 110);
    // With h at 800 the panel is 700 high and the tree gets 590 less the height of the buttons.
    EXPECT_EQ(okno->oMenu->geometry(),
              QRect(0, 110 + dolacz->height(), 200, h - 100 - 110 - dolacz->height()));
    kl::test::saveSnapshot(okno.get(), QStringLiteral("shell/okno-glowne"));

    rozmiar(okno->width() + 50, h + 120);
    EXPECT_EQ(okno->oRibbon, wstazka);
    EXPECT_EQ(okno->oSponsor->geometry().top(), 0);
    EXPECT_EQ(dolacz->geometry().top(), 110);
    EXPECT_EQ(okno->oMenu->height(), h + 120 - 100 - 110 - dolacz->height());
    EXPECT_EQ(okno->oPanel->height(), h + 20);
}

TEST_F(OknoProgramu, PopupCommandsShowTheirMenuAtTheClickedButton)
{
    const struct {
        const char *przycisk;
        void (Okno::*metoda)(RIBBONBUTTON *);
        const char *pierwsza;
    } polecenia[] = {
        {"Opcje", &Okno::Opcje, "Pokazuj informacje o ograniczeniach"},
        {"Zapisz", &Okno::Zapisz, "~Zapisz\tCtrl+S"},
        {"Drukuj", &Okno::Drukuj, "Wybrany formularz"},
    };
    for (const auto &p : polecenia) {
        SCOPED_TRACE(p.przycisk);
        // Without the reset a menu left by the previous command would satisfy the check below.
        menu.reset();
        RIBBONBUTTON *b = okno->oRibbon->przycisk(QString::fromUtf8(p.przycisk));
        ASSERT_NE(b, nullptr);
        ((*okno).*p.metoda)(b);
        ASSERT_TRUE(menu);
        EXPECT_EQ(kotwicaMenu, b->widget());
        EXPECT_EQ(menu->item(1).caption, QString::fromUtf8(p.pierwsza));
    }

    // No recent set: the open dialog comes at once, with no menu.
    std::optional<QString> tytul;
    // This chooser returns an empty optional, as when the user picks no file, so only the title is
    // kept.
    auto poprzedni = Serializator::ustawWyborPliku([&](const QString &t, const QString &, bool) {
        tytul = t;
        return std::optional<QString>();
    });
    menu.reset();
    okno->Otworz(okno->oRibbon->przycisk(QStringLiteral("Otwórz")));
    Serializator::ustawWyborPliku(poprzedni);
    EXPECT_FALSE(menu);
    EXPECT_EQ(tytul, QStringLiteral("Otwórz"));

    // No filed set is open, so the command refuses with false and reports one failure message.
    EXPECT_FALSE(okno->Korekta());
    EXPECT_EQ(dialogi.texts(DialogKind::Failure), QStringList({"Nie można dokonać korekty"}));
}
