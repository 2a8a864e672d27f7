/*
 * Exercises the two picture buttons on a real, exposed window: where they land, which bitmap they
 * show in each state, and when a click reaches their activate handler. The fixture holds a 300 by
 * 200 parent at scale 1.0, and buttons are placed on it from its bottom-left corner, so expected
 * rectangles are worked out from the height of 200. Handlers count clicks in a local variable of
 * each test. The look is checked by comparing pixels with the numbered bitmaps, and snapshots are
 * saved along the way.
 */
#include "LicznikMalowania.h"
#include "annual/shell/widgets/PrzyciskGrafika.h"
#include "annual/shell/widgets/PrzyciskPrzezroczystyZIkona.h"
#include "annual/shell/widgets/ZasobyProgramu.h"

#include "suite/core/display/DPISCALE.h"
#include "suite/core/widgets/browse/ObrazyRdzenia.h"
#include "testsupport/Snapshot.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace kl;

namespace {

using kl::test::LicznikMalowania;

// Both pictures are converted to one format first, because comparing images of different formats
// can fail even when the pixels match. A null first pixmap gives false, so two missing bitmaps do
// not pass as equal.
bool takieSame(const QPixmap &a, const QPixmap &b)
{
    return !a.isNull() && a.toImage().convertToFormat(QImage::Format_ARGB32) ==
                              b.toImage().convertToFormat(QImage::Format_ARGB32);
}

class PrzyciskiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before a button is made, as its pixel size is worked out from the scale.
        DPISCALE::ustawNScale(1.0);
        okno.resize(300, 200);
        okno.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&okno));
    }
    // The scale is set through a static call and outlives the fixture, so it is cleared for the
    // tests that follow.
    void TearDown() override { DPISCALE::ustawNScale(std::nullopt); }

    QWidget okno;
};

TEST_F(PrzyciskiTest, ADisabledPictureButtonShowsItsSecondBitmapAndIgnoresClicks)
{
    // The pair holds the bitmap for the enabled state, 13, and for the disabled one, 11.
    // Value(true) takes the numbers from the program's own bitmaps instead of the core set.
    PrzyciskGrafika przycisk(&okno, QPointF(0, 0), QSizeF(100, 78), {13, 11}, Value(true));
    przycisk.tabStop(false);
    przycisk.helpLink(QStringLiteral("Dołącz formularz"));
    int klikniecia = 0;
    przycisk.activate = [&] { ++klikniecia; };
    // Placed from the bottom-left corner, with its window made.
    EXPECT_EQ(przycisk.geometry(), QRect(0, 200 - 78, 100, 78));
    EXPECT_TRUE(przycisk.isVisible());
    EXPECT_TRUE(przycisk.isEnabled());
    EXPECT_TRUE(takieSame(przycisk.caption(), bitmapaProgramu(13)));
    EXPECT_EQ(przycisk.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(przycisk.tabStop());
    QTest::mouseClick(&przycisk, Qt::LeftButton);
    EXPECT_EQ(klikniecia, 1);
    test::saveSnapshot(&przycisk, QStringLiteral("shell/widgets/przycisk-dolacz-wlaczony"));

    przycisk.disable();
    EXPECT_FALSE(przycisk.isEnabled());
    EXPECT_TRUE(takieSame(przycisk.caption(), bitmapaProgramu(11)));
    QTest::mouseClick(&przycisk, Qt::LeftButton);
    EXPECT_EQ(klikniecia, 1);
    // The window stays enabled: pointer and help text go on working.
    EXPECT_TRUE(static_cast<QWidget &>(przycisk).isEnabled());
    EXPECT_EQ(przycisk.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(przycisk.toolTip(), QStringLiteral("Dołącz formularz"));
    test::saveSnapshot(&przycisk, QStringLiteral("shell/widgets/przycisk-dolacz-wylaczony"));

    przycisk.enable();
    EXPECT_TRUE(takieSame(przycisk.caption(), bitmapaProgramu(13)));
    // A press that ends off the button is no click.
    QTest::mousePress(&przycisk, Qt::LeftButton, {}, QPoint(10, 10));
    // The x of 150 lies past the button's width of 100, so this release is outside and the count
    // stays at 1.
    QTest::mouseRelease(&przycisk, Qt::LeftButton, {}, QPoint(150, 10));
    EXPECT_EQ(klikniecia, 1);
    QTest::mouseClick(&przycisk, Qt::LeftButton);
    EXPECT_EQ(klikniecia, 2);

    PrzyciskGrafika odlacz(&okno, QPointF(100, 0), QSizeF(100, 78), {14, 12}, Value(true));
    test::saveSnapshot(&odlacz, QStringLiteral("shell/widgets/przycisk-odlacz-wlaczony"));
    odlacz.disable();
    test::saveSnapshot(&odlacz, QStringLiteral("shell/widgets/przycisk-odlacz-wylaczony"));
}

TEST_F(PrzyciskiTest, OnAScaledDisplayTheBitmapIsStretchedToTheButton)
{
    // The size follows the scale in force at construction: 100 * 1.5 = 150 and 78 * 1.5 = 117.
    DPISCALE::ustawNScale(1.5);
    PrzyciskGrafika przycisk(&okno, QPointF(0, 0), QSizeF(100, 78), {13, 11}, Value(true));
    EXPECT_EQ(przycisk.size(), QSize(150, 117));
    EXPECT_TRUE(przycisk.skalowanieObrazu());
    // The stored bitmap keeps its own 102 by 78; stretching it to the button does not change what
    // caption() returns.
    EXPECT_EQ(przycisk.caption().size(), QSize(102, 78));
    test::saveSnapshot(&przycisk, QStringLiteral("shell/widgets/przycisk-dolacz-skala-150"));
    DPISCALE::ustawNScale(1.0);
    PrzyciskGrafika zwykly(&okno, QPointF(150, 0), QSizeF(100, 78), {13, 11}, Value(true));
    // At scale 1.0 the flag is off, although the bitmap is 102 wide and the button 100.
    EXPECT_FALSE(zwykly.skalowanieObrazu());
}

TEST_F(PrzyciskiTest, SettingTheStateItAlreadyHasDoesNotRepaint)
{
    PrzyciskGrafika przycisk(&okno, QPointF(10, 10), QSizeF(100, 78), {13, 11}, Value(true));
    LicznikMalowania licznik;
    przycisk.installEventFilter(&licznik);
    // Lets the paints that follow creation pass before the first step starts counting.
    QTest::qWait(20);
    struct Krok {
        bool wlacz;
        bool odmalowanie;
    };
    // The button starts enabled, so enabling it changes nothing. Then off repaints, off again does
    // not, on repaints, and on again does not.
    const Krok kroki[] = {{true, false}, {false, true}, {false, false}, {true, true}, {true, false}};
    for (const Krok &k : kroki) {
        licznik.ile = 0;
        if (k.wlacz)
            przycisk.enable();
        else
            przycisk.disable();
        // Repaints arrive through the event loop, so it has to run before the counter is read.
        QTest::qWait(20);
        EXPECT_EQ(licznik.ile > 0, k.odmalowanie) << k.wlacz;
    }
}

TEST_F(PrzyciskiTest, EqualBitmapsLookAlikeButADisabledButtonStillIgnoresClicks)
{
    // The page strip's buttons: the core set, no bitmap flag.
    PrzyciskGrafika przycisk(&okno, QPointF(55, 5), QSizeF(20, 20), {29, 29});
    int klikniecia = 0;
    przycisk.activate = [&] { ++klikniecia; };
    // Kept for the comparison after disabling: both states name bitmap 29, so the look cannot tell
    // them apart.
    const QPixmap wlaczony = przycisk.caption();
    EXPECT_TRUE(takieSame(wlaczony, obrazRdzenia(29)));
    przycisk.disable();
    EXPECT_TRUE(takieSame(przycisk.caption(), wlaczony));
    QTest::mouseClick(&przycisk, Qt::LeftButton);
    EXPECT_EQ(klikniecia, 0);
    przycisk.enable();
    QTest::mouseClick(&przycisk, Qt::LeftButton);
    EXPECT_EQ(klikniecia, 1);
    // Without an action a click does nothing.
    przycisk.activate = nullptr;
    QTest::mouseClick(&przycisk, Qt::LeftButton);
    EXPECT_EQ(klikniecia, 1);
}

TEST_F(PrzyciskiTest, TransparentButtonWithOnePictureKeepsItWhenDisabled)
{
    // A single number gives one picture, so Ikona exists and IkonaDisable stays null.
    PrzyciskPrzezroczystyZIkona przycisk(&okno, QPointF(10, 10), QSizeF(60, 40), {}, Value(5));
    ASSERT_TRUE(przycisk.Ikona);
    EXPECT_FALSE(przycisk.IkonaDisable);
    EXPECT_FALSE(przycisk.tlo().has_value());
    // At (5, 5) from the bottom-left corner when no place is given.
    EXPECT_EQ(przycisk.Ikona->geometry(), QRect(5, 40 - 5 - 16, 16, 16));
    // The handler receives the button that fired, and dostal records it to prove that it is this
    // one.
    PrzyciskPrzezroczystyZIkona *dostal = nullptr;
    int klikniecia = 0;
    przycisk.activate = [&](PrzyciskPrzezroczystyZIkona &p) {
        dostal = &p;
        ++klikniecia;
    };
    // A press on the picture acts at once.
    QTest::mousePress(przycisk.Ikona, Qt::LeftButton);
    EXPECT_EQ(klikniecia, 1);
    EXPECT_EQ(dostal, &przycisk);
    // The release adds nothing, so a full click on the picture counts once.
    QTest::mouseRelease(przycisk.Ikona, Qt::LeftButton);
    EXPECT_EQ(klikniecia, 1);
    // Elsewhere on the area it acts on the completed click.
    QTest::mousePress(&przycisk, Qt::LeftButton, {}, QPoint(50, 5));
    // The picture ends at x 5 + 16 = 21, so the point (50, 5) is on the area itself, where the
    // press alone does not count.
    EXPECT_EQ(klikniecia, 1);
    QTest::mouseRelease(&przycisk, Qt::LeftButton, {}, QPoint(50, 5));
    EXPECT_EQ(klikniecia, 2);
    test::saveSnapshot(&przycisk, QStringLiteral("shell/widgets/przycisk-przezroczysty-wlaczony"));

    przycisk.disable();
    EXPECT_FALSE(przycisk.lEnabled);
    EXPECT_TRUE(przycisk.Ikona->isVisible());
    // The picture and the area must both ignore clicks now, so the count stays at 2.
    QTest::mouseClick(przycisk.Ikona, Qt::LeftButton);
    QTest::mouseClick(&przycisk, Qt::LeftButton, {}, QPoint(50, 5));
    EXPECT_EQ(klikniecia, 2);
    test::saveSnapshot(&przycisk, QStringLiteral("shell/widgets/przycisk-przezroczysty-wylaczony"));
    przycisk.enable();
    przycisk.clicked();
    EXPECT_EQ(klikniecia, 3);
}

TEST_F(PrzyciskiTest, TransparentButtonWithTwoPicturesSwapsThem)
{
    // Two numbers give two pictures at the same place, of which one is visible at a time. With the
    // place (20, 10) and a picture 20 high, the top is 40 - 10 - 20 = 10.
    PrzyciskPrzezroczystyZIkona przycisk(&okno, QPointF(10, 10), QSizeF(60, 40), {},
                                         Value::array({Value(113), Value(112)}), QPointF(20, 10));
    ASSERT_TRUE(przycisk.Ikona);
    ASSERT_TRUE(przycisk.IkonaDisable);
    EXPECT_EQ(przycisk.Ikona->geometry(), QRect(20, 40 - 10 - 20, 20, 20));
    EXPECT_EQ(przycisk.IkonaDisable->geometry(), przycisk.Ikona->geometry());
    EXPECT_TRUE(przycisk.Ikona->isVisible());
    EXPECT_FALSE(przycisk.IkonaDisable->isVisible());
    int klikniecia = 0;
    przycisk.activate = [&](PrzyciskPrzezroczystyZIkona &) { ++klikniecia; };
    przycisk.disable();
    EXPECT_FALSE(przycisk.Ikona->isVisible());
    EXPECT_TRUE(przycisk.IkonaDisable->isVisible());
    // The disabled picture has no action of its own.
    QTest::mouseClick(przycisk.IkonaDisable, Qt::LeftButton);
    EXPECT_EQ(klikniecia, 0);
    test::saveSnapshot(&przycisk, QStringLiteral("shell/widgets/przycisk-dwa-obrazy-wylaczony"));
    przycisk.enable();
    EXPECT_TRUE(przycisk.Ikona->isVisible());
    EXPECT_FALSE(przycisk.IkonaDisable->isVisible());
    QTest::mouseClick(przycisk.Ikona, Qt::LeftButton);
    EXPECT_EQ(klikniecia, 1);
    test::saveSnapshot(&przycisk, QStringLiteral("shell/widgets/przycisk-dwa-obrazy-wlaczony"));
}

} // namespace
