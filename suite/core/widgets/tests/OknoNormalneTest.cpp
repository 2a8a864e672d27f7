/*
 * Takes an OknoNormalne through creation, resizing, closing and destruction, and checks what its
 * blocks hear and what status() reports. The first test ends the window with destroy(), the second
 * by deleting the parent, the third with a close event. The fixture holds the scale at 1.0, so the
 * sizes given to init can be compared directly with pixels.
 */
#include "suite/core/widgets/OknoNormalne.h"
#include "suite/core/display/DPISCALE.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace kl {

namespace {

class OknoNormalneTest : public ::testing::Test {
protected:
    void SetUp() override { DPISCALE::ustawNScale(1.0); }
    void TearDown() override { DPISCALE::ustawNScale(std::nullopt); }
};

} // namespace

TEST_F(OknoNormalneTest, AChildWindowPlacedFromTheBottomLeftWithItsBlocks)
{
    QWidget obszar;
    obszar.resize(800, 600);
    obszar.show();
    OknoNormalne okno;
    int zmiany = 0;
    int zamkniecia = 0;
    int zniszczenia = 0;
    okno.resize = [&] { ++zmiany; };
    okno.close = [&] { ++zamkniecia; };
    okno.zniszczone = [&] { ++zniszczenia; };
    okno.init(&obszar, {100, 50}, {400, 200}, QStringLiteral("Próba")).create();
    ASSERT_EQ(okno.status(), 1);
    QWidget *w = okno.okno();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->parentWidget(), &obszar);
    // The y of 50 is the gap between the two bottom edges, so Qt's top is 600 - 50 - 200 = 350.
    EXPECT_EQ(w->geometry(), QRect(100, 600 - 50 - 200, 400, 200));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Próba"));
    EXPECT_EQ(okno.drawingAreaCurrentSize(), QSize(400, 200));
    okno.show();
    okno.setDrawingAreaSize({450, 250});
    EXPECT_EQ(okno.drawingAreaCurrentSize(), QSize(450, 250));
    EXPECT_GE(zmiany, 1);

    // The frame's close goes to the close block, which decides.
    QCloseEvent zamkniecie;
    QApplication::sendEvent(w, &zamkniecie);
    EXPECT_EQ(zamkniecia, 1);
    // The block only counts, so the window has to survive its own close event.
    EXPECT_EQ(okno.status(), 1);

    EXPECT_TRUE(okno.destroy());
    EXPECT_EQ(okno.status(), 0);
    EXPECT_EQ(zniszczenia, 1);
    EXPECT_FALSE(okno.destroy());
    // No event loop runs here, so deferred deletions are delivered by hand before the children are
    // counted.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(obszar.findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty());
    EXPECT_EQ(zniszczenia, 1);
}

TEST_F(OknoNormalneTest, TheParentGoingTakesTheWindowWithIt)
{
    auto obszar = std::make_unique<QWidget>();
    OknoNormalne okno;
    int zniszczenia = 0;
    okno.zniszczone = [&] { ++zniszczenia; };
    okno.init(obszar.get(), {}, {100, 100}, QStringLiteral("x")).create();
    // destroy() is never called: the window has to notice that Qt deleted its widget along with
    // the parent.
    obszar.reset();
    EXPECT_EQ(zniszczenia, 1);
    EXPECT_EQ(okno.status(), 0);
    EXPECT_FALSE(okno.drawingArea());
}

TEST_F(OknoNormalneTest, WithoutAParentAWindowOfItsOwnClosedByDefault)
{
    OknoNormalne okno;
    okno.init(nullptr, {}, {300, 150}, QStringLiteral("Samo")).create();
    ASSERT_TRUE(okno.okno());
    EXPECT_TRUE(okno.okno()->isWindow());
    okno.show();
    QCloseEvent zamkniecie;
    // With no close block set, the same event ends the window.
    QApplication::sendEvent(okno.okno(), &zamkniecie);
    EXPECT_EQ(okno.status(), 0);
}

} // namespace kl
