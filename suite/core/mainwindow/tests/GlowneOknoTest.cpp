/*
 * Checks the menu, the toolbar and the main window through real Qt widgets. The menu and toolbar
 * tests stand alone, while the window test first sets the options object and the display scale,
 * both shared by the whole process, and puts them back at its end. Positions are compared in exact
 * pixels.
 */
#include "suite/core/mainwindow/GlowneOkno.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/core/mainwindow/XBPCUSTOMMENU.h"
#include "suite/core/mainwindow/XBPTOOLBAR.h"
#include "suite/core/options/OPCJERDZENIA.h"
#include "suite/core/widgets/PodzialOkna.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace kl {
namespace {

TEST(XbpCustomMenuTest, CaptionsKeepTheirAccessKeyAndLiteralAmpersands)
{
    // A tilde marks the access key and becomes Qt's ampersand, so a literal ampersand must be
    // doubled or Qt would take it for a mark too.
    EXPECT_EQ(XBPCUSTOMMENU::naTekstQt(QStringLiteral("~Zakończ")), QStringLiteral("&Zakończ"));
    EXPECT_EQ(XBPCUSTOMMENU::naTekstQt(QStringLiteral("Pomo~c")), QStringLiteral("Pomo&c"));
    EXPECT_EQ(XBPCUSTOMMENU::naTekstQt(QStringLiteral("A & B")), QStringLiteral("A && B"));

    XBPCUSTOMMENU menu;
    QAction *wylaczona = menu.addItem(
        QStringLiteral("~X"), [] {}, 0, XBPCUSTOMMENU::AtrybutWylaczony);
    QAction *separator = menu.addItem(QString(), {}, XBPCUSTOMMENU::StylSeparator);
    int uruchomienia = 0;
    QAction *zwykla = menu.addItem(QStringLiteral("~Y"), [&uruchomienia] { ++uruchomienia; });
    EXPECT_FALSE(wylaczona->isEnabled());
    EXPECT_TRUE(separator->isSeparator());
    EXPECT_EQ(XBPCUSTOMMENU::styl(separator), XBPCUSTOMMENU::StylSeparator);
    zwykla->trigger();
    EXPECT_EQ(uruchomienia, 1);
}

TEST(XbpToolbarTest, TheStatusGroupKeepsRightButNeverCoversTheCommands)
{
    // Declared before the toolbar, so the toolbar is destroyed first and its parent does not try
    // to delete an object on the stack.
    QWidget okno;
    XBPTOOLBAR pasek(&okno);
    pasek.setGeometry(0, 0, 400, 30);
    auto *polecenie = new XBPTOOLBARPUSHBUTTON(&pasek);
    pasek.createButton(polecenie, XBPTOOLBAR::Polecenia);
    pasek.createButton(nullptr, XBPTOOLBAR::Polecenia);
    auto *tekst = new XBPTOOLBARSTATIC(&pasek);
    tekst->autoSize = true;
    tekst->setCaption(QStringLiteral("Kwi '25"));
    tekst->dopasuj(30);
    pasek.createButton(tekst, XBPTOOLBAR::Status);
    pasek.resize();
    // QRect::right() is x + width - 1, hence the + 1: the group ends at 398, 2 pixels short of the
    // bar's 400.
    EXPECT_EQ(tekst->geometry().right() + 1, 400 - 2);
    EXPECT_EQ(polecenie->x(), 2);

    // Too narrow: the status group follows the commands.
    pasek.setGeometry(0, 0, 50, 30);
    pasek.resize();
    const int koniecPolecen = pasek.elementy()[1].kontrolka->geometry().right();
    EXPECT_GT(tekst->x(), koniecPolecen);

    // An empty automatic text takes no room.
    tekst->setCaption(QString());
    tekst->dopasuj(30);
    EXPECT_EQ(tekst->width(), 0);
}

TEST(GlowneOknoBazaTest, TheCloseBoxEndsTheProgramTheWayTheMenuDoes)
{
    Opcje() = std::make_shared<OPCJERDZENIA>(QString());
    DPISCALE::ustawNScale(1.0);
    GlowneOkno okno;
    okno.init();
    okno.create(true);
    okno.createSplitBar();
    int konce = 0;
    okno.naZakonczenie = [&konce] { ++konce; };
    // close() gives false when the close event is refused: the callback has run once and the
    // window stays visible until Destroy().
    EXPECT_FALSE(okno.close());
    EXPECT_EQ(konce, 1);
    EXPECT_TRUE(okno.isVisible());
    ASSERT_NE(okno.mdiArea(), nullptr);
    // The drawing area lies right of the panel and its split bar.
    EXPECT_EQ(okno.drawingArea()->x(), okno.oPanel->width() + okno.oSplitBar->width());
    EXPECT_TRUE(okno.Destroy());
    EXPECT_FALSE(okno.isVisible());
    Opcje().reset();
    DPISCALE::ustawNScale(std::nullopt);
}

} // namespace
} // namespace kl
