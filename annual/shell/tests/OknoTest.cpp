/*
 * Tests the main window through a real Okno: its title, scale, sizes, title strip, buttons, split
 * bar and closing. The fixture installs a profile that counts attach requests, fixes the scale at
 * 1, then builds the window and lets pending events run, so pixel distances can be compared
 * directly. Dialog answers are queued before the action that may ask for them. The active set and
 * the serializer are reached through global functions, so TearDown empties them between tests.
 */
#include "annual/document/Serializator.h"
#include "annual/engine/FormularzOtwieranie.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/profile/YearProfile.h"
#include "annual/shell/Okno.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "annual/shell/tree/MenuFormularzy.h"
#include "annual/shell/widgets/PrzyciskGrafika.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/core/widgets/PodzialOkna.h"
#include "suite/functions/ScriptedDialogs.h"
#include "testsupport/Snapshot.h"

#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// The model year's profile with the attach window recorded.
class ProfilOkna {
public:
    // The window action is replaced before zamroz(), and only the frozen profile is installed. The
    // action captures this object, so the destructor puts the previous profile back before the
    // counter goes away.
    ProfilOkna()
    {
        auto p = YearProfile::dlaRoku(2024);
        p->zmienOkna().DolaczFormularz = [this] { ++dolaczenia; };
        p->zamroz();
        m_poprzedni = zainstalujProfil(p);
    }
    ~ProfilOkna() { zainstalujProfil(m_poprzedni); }
    int dolaczenia = 0;

private:
    std::shared_ptr<const YearProfile> m_poprzedni;
};

// The profile is declared before the window pointer, so it is installed before the window is built
// and outlives it.
class GlowneOknoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DPISCALE::ustawNScale(1.0);
        FORMULARZEINIT();
        okno = std::make_unique<Okno>();
        okno->create();
        STWORZBITMAPYFORMULARZY();
        okno->resize(QSize(1024, 768));
        // Lets the resize and any other waiting events take effect before a test measures widgets.
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        oAktywneZestawienie().reset();
        oSerializator().Zamknij();
        okno.reset();
        // The scale is shared by the whole process; this takes back the fixed 1.0 from SetUp.
        DPISCALE::ustawNScale(std::nullopt);
    }
    ProfilOkna profil;
    ScriptedDialogs dialogi;
    std::unique_ptr<Okno> okno;
};

} // namespace

TEST_F(GlowneOknoTest, TitleFollowsTheSetsName)
{
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Kalmir 2024"));
    // The name is trimmed, and a blank one leaves the program's title alone: "  Zeznanie " gives
    // "Zeznanie - Kalmir 2024", three spaces give "Kalmir 2024".
    const struct {
        const char *nazwa;
        const char *tytul;
    } przypadki[] = {
        {"", "Kalmir 2024"},
        {"   ", "Kalmir 2024"},
        {"  Zeznanie ", "Zeznanie - Kalmir 2024"},
        {"Zeznanie (/dane/zeznanie.pit)", "Zeznanie (/dane/zeznanie.pit) - Kalmir 2024"},
    };
    // Each name is set over the title left by the one before, so a title built by adding to the
    // old text would fail here.
    for (const auto &p : przypadki) {
        okno->ustawNazwe(QString::fromUtf8(p.nazwa));
        EXPECT_EQ(okno->windowTitle(), QString::fromUtf8(p.tytul)) << p.nazwa;
        // The controller reaches the same title through GOkno.
        GOkno().ustawNazwe(QString::fromUtf8(p.nazwa));
        EXPECT_EQ(okno->windowTitle(), QString::fromUtf8(p.tytul)) << p.nazwa;
    }
}

TEST_F(GlowneOknoTest, DpiPropertiesReadAndStoreTheCoreScale)
{
    EXPECT_EQ(okno->DpiScale(), 1.0);
    EXPECT_EQ(okno->DpiScale(), 1.0) << "reading changes nothing";
    // With an argument the call stores the value and returns the new one; without an argument it
    // only reads.
    EXPECT_EQ(okno->DpiScale(1.25), 1.25);
    EXPECT_EQ(DPISCALE::nScale(), 1.25);
    EXPECT_FALSE(okno->DpiScaleUseSystemSettings(false));
    EXPECT_FALSE(DPISCALE::lUseSystemSettings());
    // TearDown does not touch this setting, so the test switches it back on itself.
    okno->DpiScaleUseSystemSettings(true);
    DPISCALE::ustawNScale(1.0);
}

TEST_F(GlowneOknoTest, DefaultSizeDependsOnTheDesktopWidth)
{
    // The limit is inclusive: a desktop 1024 wide gets the large size, one pixel less gets 800 by
    // 600.
    EXPECT_EQ(KLGlowneOkno::domyslnyRozmiar(1024), QSizeF(1024, 768));
    EXPECT_EQ(KLGlowneOkno::domyslnyRozmiar(1023), QSizeF(800, 600));
    // The window never gets smaller than it started, at scale 1.
    EXPECT_EQ(okno->minimumSize(), KLGlowneOkno::domyslnyRozmiar(szerokoscPulpitu()).toSize());
}

TEST_F(GlowneOknoTest, TitleStripZonesFromTheRightEdge)
{
    int zamkniecia = 0;
    okno->naZamkniecie = [&] { ++zamkniecia; };
    // The maximise zone toggles, so the test needs a known normal state to start from.
    okno->setWindowState(Qt::WindowNoState);
    const QRect r = okno->frameGeometry();
    const int W = r.width();
    const int y = r.top() + 2; // inside the top strip
    okno->wndProc(160, QPoint(r.left() + W - 10, y));
    EXPECT_EQ(zamkniecia, 0) << "only the frame's left-button press counts";
    okno->wndProc(161, QPoint(r.left() + W - 50, y));
    EXPECT_EQ(zamkniecia, 1) << "W - bw lies in the close zone";
    // With zones 50 wide, as the distances here imply, close lies up to 50 from the right edge and
    // maximise from there to 100. Both 100 and 75 hit the same zone, so the second press undoes
    // the first. Three zones end at 150, which puts 160 outside them.
    okno->wndProc(161, QPoint(r.left() + W - 100, y));
    EXPECT_TRUE(okno->windowState() & Qt::WindowMaximized) << "W - 2 bw maximises a normal window";
    okno->wndProc(161, QPoint(r.left() + W - 75, y));
    EXPECT_FALSE(okno->windowState() & Qt::WindowMaximized) << "and restores a maximised one";
    okno->wndProc(161, QPoint(r.left() + W - 160, y));
    EXPECT_EQ(zamkniecia, 1);
    EXPECT_FALSE(okno->windowState() & Qt::WindowMinimized) << "left of the three zones nothing";
    okno->wndProc(161, QPoint(r.left() + W - 10, r.top() + r.height() / 2));
    EXPECT_EQ(zamkniecia, 1) << "below the strip nothing";
}

TEST_F(GlowneOknoTest, ButtonsStayDisabledWithoutASetAndClicksDoNothing)
{
    ASSERT_EQ(GOkno().aPrzycisk[0], okno->aPrzycisk[0]);
    for (PrzyciskGrafika *p : okno->aPrzycisk) {
        ASSERT_TRUE(p);
        EXPECT_FALSE(p->isEnabled());
    }
    // A disabled Qt button ignores the mouse, so the profile's counter must stay at 0.
    QTest::mouseClick(okno->aPrzycisk[0], Qt::LeftButton);
    EXPECT_EQ(profil.dolaczenia, 0);
    // The button is enabled by hand, with no set open, to show that button 0 leads to the
    // profile's attach action.
    okno->aPrzycisk[0]->enable();
    QTest::mouseClick(okno->aPrzycisk[0], Qt::LeftButton);
    EXPECT_EQ(profil.dolaczenia, 1);
}

TEST_F(GlowneOknoTest, DraggingTheSplitBarWidensThePanelAndNarrowsTheFormArea)
{
    QWidget *obszar = okno->drawingArea();
    // Settles the layout around the bar first, so that the widths read below are a valid starting
    // point.
    okno->splitterMoved();
    const int panel = okno->oPanel->width();
    const int szerokosc = obszar->width();
    PodzialOkna *bar = okno->oSplitBar;
    const QPoint chwyt(bar->width() / 2, bar->height() / 2);
    QTest::mousePress(bar, Qt::LeftButton, {}, chwyt);
    // A move has no button that changed, hence NoButton, but it must report the left button as
    // held to count as a drag. The global position is worked out before the event is sent, while
    // the bar is still at its old place.
    QMouseEvent ruch(QEvent::MouseMove, QPointF(chwyt + QPoint(40, 0)), bar->mapToGlobal(QPointF(chwyt + QPoint(40, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &ruch);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, chwyt);
    // The 40 pixels pass from one side to the other, so the two widths keep the same sum.
    EXPECT_EQ(okno->oPanel->width(), panel + 40);
    EXPECT_EQ(obszar->width(), szerokosc - 40);
}

TEST_F(GlowneOknoTest, CloseRequestAsksTheControllerAndCancelKeepsTheWindow)
{
    auto z = std::make_shared<FormularzZestawienie>();
    z->lDsf1[1] = true;
    z->StworzFormularze();
    oAktywneZestawienie() = z;
    dialogi.answerCancel();
    okno->close();
    EXPECT_TRUE(okno->isVisible());
    // Compares pointers: cancelling must leave this very set active, not an equal one.
    EXPECT_EQ(oAktywneZestawienie(), z);
    // Answering false lets the close go through, and the active set is dropped with it.
    dialogi.answer(false);
    okno->close();
    EXPECT_FALSE(okno->isVisible());
    EXPECT_FALSE(oAktywneZestawienie());
}

TEST_F(GlowneOknoTest, MainWindowWithASetOpen)
{
    auto z = std::make_shared<FormularzZestawienie>();
    z->lDsf1[1] = true;
    z->StworzFormularze();
    oAktywneZestawienie() = z;
    Serializator &s = oSerializator();
    s.stworzMenu();
    s.zmienNazwe(QStringLiteral("Zeznanie Jana Kowalskiego"));
    s.otworzFormularze();
    s.wlacz(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(stanFormularzy().JestFormularz);
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Zeznanie Jana Kowalskiego - Kalmir 2024"));
    // The platform's name is part of the snapshot's name, so pictures from different Qt platforms
    // do not overwrite each other.
    const QString plik =
        kl::test::saveSnapshot(okno.get(), QStringLiteral("shell/okno-glowne-") + QGuiApplication::platformName());
    EXPECT_FALSE(plik.isEmpty());
    // The set is still open, so this answer is there for a question asked while TearDown closes
    // it.
    dialogi.answer(false);
}
