/*
 * Tests the ribbon's pictures, clicks, compacting and placement. The fixture builds a ribbon of
 * one tab with three sections of four buttons, but leaves create to the tests, so they can set
 * conditions and actions first. The tests then drive real button windows with mouse clicks, or
 * resize the parent and call layOut, and read the outcome from the sections and buttons.
 */
#include "suite/core/widgets/ribbon/RIBBON.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/core/widgets/ribbon/ObrazyWstazki.h"
#include "suite/core/widgets/ribbon/RIBBONBUTTON.h"
#include "suite/core/widgets/ribbon/RIBBONSECTION.h"
#include "suite/core/widgets/ribbon/RIBBONTAB.h"

#include "testsupport/Snapshot.h"

#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Picture numbers that must give a drawing; both numbers of each pair in kSzare are here as well.
const int kObrazy[] = {6,   170, 48,  173, 4,   174, 163, 132, 157, 79,  175, 121, 176, 50,
                       177, 23,  178, 172, 184, 171, 181, 182, 116, 183, 34,  49,  126, 179};
// The unusable pictures and the usable ones they grey out.
const std::pair<int, int> kSzare[] = {{173, 48}, {174, 4},   {132, 163}, {175, 79},  {176, 121}, {177, 50},
                                      {178, 23}, {184, 172}, {181, 171}, {183, 116}, {179, 126}};

// Counts visible pixels with clear colour, to tell a grey picture from a coloured one.
int kolorowePiksele(const QImage &obraz)
{
    int ile = 0;
    for (int y = 0; y < obraz.height(); ++y)
        for (int x = 0; x < obraz.width(); ++x) {
            const QColor c = obraz.pixelColor(x, y);
            // The threshold lets slightly tinted greys pass as grey: (200, 190, 180) has a
            // saturation of about 25 and is not counted, while (200, 100, 100) has about 127 and
            // is.
            if (c.alpha() > 0 && c.hsvSaturation() > 40)
                ++ile;
        }
    return ile;
}

// The first section is not compactable and the other two are, so a narrow window shows both cases.
class Wstazka : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fixes the scale so that the pixel sizes in the tests hold on any screen; TearDown lifts
        // the setting again.
        DPISCALE::ustawNScale(1.0);
        okno.resize(1200, 300);
        // The parent window owns the ribbon and deletes it, so the fixture does not.
        wstazka = new RIBBON(&okno, QPoint(0, 200), QSize(1200, 100));
        RIBBONTAB &t = wstazka->addTab();
        for (int s = 0; s < 3; ++s) {
            RIBBONSECTION &sekcja = t.addSection();
            sekcja.name = QStringLiteral("Sekcja %1").arg(s + 1);
            sekcja.compactable = s != 0;
            for (int b = 0; b < 4; ++b) {
                RIBBONBUTTON &p = sekcja.addButton();
                p.name = QStringLiteral("Przycisk %1.%2").arg(s + 1).arg(b + 1);
                p.image = 6;
            }
        }
        okno.show();
    }
    void TearDown() override { DPISCALE::ustawNScale(std::nullopt); }

    RIBBONSECTION &sekcja(int i) { return *wstazka->tabs().front()->sections().at(size_t(i)); }

    QWidget okno;
    RIBBON *wstazka = nullptr;
};

} // namespace

// Size and presence are checked for the whole set. For each grey pair the coloured partner must
// have some coloured pixels, which shows that the zero found for the grey one means something.
TEST(ObrazyWstazki, EveryNumberOfTheSetIsDrawnAndTheUnusableOnesAreGrey)
{
    for (int n : kObrazy) {
        SCOPED_TRACE(n);
        const QPixmap p = obrazWstazki(n, 32);
        ASSERT_FALSE(p.isNull());
        EXPECT_EQ(p.size(), QSize(32, 32));
        EXPECT_TRUE(jestObrazWstazki(n));
    }
    for (const auto &[szary, kolorowy] : kSzare) {
        SCOPED_TRACE(szary);
        EXPECT_GT(kolorowePiksele(obrazWstazki(kolorowy, 32).toImage()), 0);
        EXPECT_EQ(kolorowePiksele(obrazWstazki(szary, 32).toImage()), 0);
    }
    // 1 is not in the set: it gives a null pixmap instead of a substitute picture.
    EXPECT_TRUE(obrazWstazki(1, 32).isNull());
    EXPECT_FALSE(jestObrazWstazki(1));
    EXPECT_EQ(obrazWstazki(48, 64).size(), QSize(64, 64));
}

TEST_F(Wstazka, ClickRunsTheActionWithTheButtonOnlyWhileTheConditionHolds)
{
    RIBBONBUTTON &b = *sekcja(0).buttons()[0];
    bool mozna = false;
    std::vector<RIBBONBUTTON *> klikniete;
    b.imageDisabled = 173;
    // Captures the flag by reference, so changing it later alters the answer without touching the
    // button, as nothing is cached.
    b.canActivate = [&] { return mozna; };
    b.activate = [&](const Value &a, const Value &c, RIBBONBUTTON *przycisk) {
        EXPECT_TRUE(a.isUndefined());
        EXPECT_TRUE(c.isUndefined());
        klikniete.push_back(przycisk);
    };
    wstazka->create();
    ASSERT_NE(b.widget(), nullptr);

    EXPECT_EQ(b.obrazTeraz(), 173);
    // Sends the click through the button's window; the direct kliknij below must refuse in the
    // same way.
    QTest::mouseClick(b.widget(), Qt::LeftButton);
    EXPECT_TRUE(klikniete.empty());
    EXPECT_FALSE(b.kliknij());

    mozna = true;
    EXPECT_EQ(b.obrazTeraz(), 6);
    QTest::mouseClick(b.widget(), Qt::LeftButton);
    // Stops here on a wrong count, because the next line reads the first element.
    ASSERT_EQ(klikniete.size(), 1u);
    EXPECT_EQ(klikniete[0], &b);

    // A button without a condition is always usable.
    RIBBONBUTTON &zawsze = *sekcja(0).buttons()[1];
    EXPECT_TRUE(zawsze.czyMoznaUzyc());
    EXPECT_EQ(zawsze.obrazTeraz(), 6);
    EXPECT_EQ(wstazka->przycisk(QStringLiteral("Przycisk 1.2")), &zawsze);
    EXPECT_EQ(wstazka->przycisk(QStringLiteral("Brak")), nullptr);
}

TEST_F(Wstazka, ShortOfRoomTheCompactableSectionsShrinkFromTheRight)
{
    wstazka->create();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(sekcja(i).zwinieta()) << i;
    // Measured while nothing is compacted; the window sizes below are compared with it.
    int szerokoscPelna = sekcja(2).obszar().right();

    // Room for the first section and a little more: both compactable ones go small.
    okno.resize(sekcja(0).obszar().width() + sekcja(1).obszar().width() / 2, 300);
    // RIBBON has no resize handler of its own, so the test asks for the new layout.
    wstazka->layOut();
    EXPECT_FALSE(sekcja(0).zwinieta());
    EXPECT_TRUE(sekcja(1).zwinieta());
    EXPECT_TRUE(sekcja(2).zwinieta());
    EXPECT_LT(sekcja(2).obszar().right(), szerokoscPelna);
    kl::test::saveSnapshot(wstazka, QStringLiteral("ribbon/sekcje-zwiniete"));

    // Just short of the full width: only the last one.
    okno.resize(szerokoscPelna - 5, 300);
    // Counting the last divider, the full layout needs szerokoscPelna + 2 pixels, so the window is
    // 7 short and shrinking one section is enough.
    wstazka->layOut();
    EXPECT_FALSE(sekcja(1).zwinieta());
    EXPECT_TRUE(sekcja(2).zwinieta());

    // Sections follow each other and every button lies inside its section.
    for (int i = 0; i < 3; ++i) {
        // The gap between neighbours is the one-pixel divider, hence strictly greater.
        if (i > 0) {
            EXPECT_GT(sekcja(i).obszar().left(), sekcja(i - 1).obszar().right());
        }
        for (const auto &b : sekcja(i).buttons())
            EXPECT_TRUE(sekcja(i).obszar().contains(b->widget()->geometry())) << i;
    }

    okno.resize(1200, 300);
    // layOut decides afresh on each call, so compacted sections open again once there is room.
    wstazka->layOut();
    EXPECT_FALSE(sekcja(2).zwinieta());
}

TEST_F(Wstazka, IsPlacedFromItsParentsLowerLeftCorner)
{
    // The parent is 300 high, and 300 - 200 - 100 puts the top edge at 0.
    EXPECT_EQ(wstazka->geometry(), QRect(0, 0, 1200, 100));
    wstazka->setForeground(0);
    EXPECT_EQ(wstazka->kolorTekstu(), QColor(0, 0, 0));
    // Showing the parent is not enough: the constructor hid the ribbon, and it stays hidden until
    // create.
    EXPECT_FALSE(wstazka->isVisible());
    wstazka->create();
    EXPECT_TRUE(wstazka->isVisible());
    EXPECT_TRUE(wstazka->utworzona());
}
