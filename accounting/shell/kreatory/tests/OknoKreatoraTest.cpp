/*
 * Checks the common frame of the wizard windows through two small probe classes, one non-modal and
 * one modal. Building a probe runs init and content(), after which the tests measure the parts
 * with odDolu, in coordinates counted from the bottom-left corner. They cover the layout at two
 * scales, growth of the area, the ways of closing, the strip's colour and the kinds of parent.
 * Non-modal probes are created with new and not deleted here, so each test closes them and lets
 * przetworz() run the queued deletions.
 */
#include "KreatoryFixture.h"

#include "accounting/shell/kreatory/OknoKreatora.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/core/options/OPCJERDZENIA.h"
#include "suite/core/widgets/PolozenieOdDolu.h"
#include "testsupport/Snapshot.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <optional>

namespace kl::wertola::test {

namespace {

// A wizard window whose heading and close button the test chooses; it
// counts its own closings.
class ProbneOkno : public OknoKreatora {
public:
    // The members are set before the body runs, which matters because init calls content() from
    // within the constructor. The counter belongs to the test, so it can still be read after the
    // window object has gone.
    ProbneOkno(std::optional<QString> naglowek, bool wlasnyPrzycisk, int *zamkniecia)
        : m_wlasny(wlasnyPrzycisk), m_zamkniecia(zamkniecia)
    {
        init(QStringLiteral("Okno próbne"), 126, naglowek);
    }
    void zamknij() override
    {
        ++*m_zamkniecia;
        OknoKreatora::zamknij();
    }
    int zawartosci = 0;

protected:
    void content() override
    {
        // Counted so a test can see that the content was built exactly once.
        ++zawartosci;
        // The frame is there before the content.
        EXPECT_TRUE(oLewyPanel);
        EXPECT_TRUE(oRysunek);
        // The line comes after the content, so it must still be missing at this point.
        EXPECT_FALSE(oLinia);
        if (m_wlasny) {
            // Setting the inherited pointer here is what replaces the default Zamknij button.
            oPrzyciskZamknij = std::make_unique<kl::PrzyciskZIkona>(drawingArea(), QPoint(300, 10),
                                                                    QSize(100, 25), "Dalej", 24);
        }
    }

private:
    bool m_wlasny;
    int *m_zamkniecia;
};

class ProbneModalne : public OknoKreatoraModalne {
public:
    // The heading is given but empty, which for a modal window still creates the heading widget.
    ProbneModalne() { init(QStringLiteral("Modalne próbne"), 82, QString()); }

protected:
    void content() override {}
};

} // namespace

class OknoKreatoraTest : public KreatoryFixture {};

TEST_F(OknoKreatoraTest, BuildsTheFrameCentredInTheDrawingArea)
{
    int zamkniecia = 0;
    auto *o = new ProbneOkno(std::nullopt, false, &zamkniecia);
    ASSERT_TRUE(o->zbudowane());
    EXPECT_EQ(o->zawartosci, 1);
    QWidget *w = okno(QStringLiteral("Okno próbne"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->parentWidget(), obszar.get());
    // 500 x 270 centred in 1000 x 700, counted from the bottom-left corner.
    EXPECT_EQ(odDolu(w), QRect(250, 215, 500, 270));
    EXPECT_EQ(o->drawingAreaCurrentSize(), QSize(500, 270));
    EXPECT_EQ(o->minSize(), QSize(500, 270));

    // No heading given: the title.
    ASSERT_TRUE(o->oTytul);
    EXPECT_EQ(o->oTytul->text(), QStringLiteral("Okno próbne"));
    // From the bottom, 217 + 40 = 257, which leaves 13 units above the heading in an area 270
    // high.
    EXPECT_EQ(odDolu(o->oTytul), QRect(80, 217, 380, 40));
    // The strip starts at 45 and is 270 high, so its upper end reaches past the top of the area.
    EXPECT_EQ(odDolu(o->oLewyPanel), QRect(0, 45, 70, 270));
    EXPECT_EQ(odDolu(o->oLinia), QRect(0, 43, 500, 2));
    EXPECT_EQ(o->oLinia->typ(), 17);
    EXPECT_EQ(o->oRysunek->numer(), 126);
    // The rectangle comes from odDolu, so the y of its topLeft() is the distance from the bottom,
    // here 167.
    EXPECT_EQ(odDolu(o->oRysunek).topLeft(), QPoint(20, 270 - 60 - 43));
    ASSERT_TRUE(o->oPrzyciskZamknij);
    EXPECT_EQ(o->oPrzyciskZamknij->caption(), QStringLiteral("Zamknij"));
    EXPECT_EQ(odDolu(o->oPrzyciskZamknij->widget()), QRect(390, 10, 100, 25));
    kl::test::saveSnapshot(w, QStringLiteral("kreatory/okno-kreatora"));

    // The default button goes through zamknij and ends the window.
    o->oPrzyciskZamknij->widget()->click();
    EXPECT_EQ(zamkniecia, 1);
    // The window must already be hidden or gone here, before przetworz() has run any queued
    // deletion.
    EXPECT_FALSE(okno(QStringLiteral("Okno próbne")));
    przetworz();
}

TEST_F(OknoKreatoraTest, EmptyHeadingAndOwnButtonLeaveThoseOut)
{
    int zamkniecia = 0;
    // QString() is a heading that is present but empty, unlike std::nullopt in the other tests,
    // which falls back to the title.
    auto *o = new ProbneOkno(QString(), true, &zamkniecia);
    ASSERT_TRUE(o->zbudowane());
    QWidget *w = okno(QStringLiteral("Okno próbne"));
    EXPECT_FALSE(o->oTytul);
    EXPECT_TRUE(przyciski(w, QStringLiteral("Zamknij")).empty());
    ASSERT_TRUE(przycisk(w, QStringLiteral("Dalej")));
    // The own button is the one the layout moves.
    o->setDrawingAreaSize({600, 370});
    przetworz();
    // The button keeps its distance of 110 from the right edge: 600 - 110 = 490.
    EXPECT_EQ(odDolu(o->oPrzyciskZamknij->widget()).topLeft(), QPoint(490, 10));
    o->zamknij();
    przetworz();
}

TEST_F(OknoKreatoraTest, GrowingTheDrawingAreaMovesAndStretchesTheFixedParts)
{
    int zamkniecia = 0;
    auto *o = new ProbneOkno(std::nullopt, false, &zamkniecia);
    // Positions from before the growth are kept, so the checks below compare shifts and not
    // absolute places.
    const QRect przycisk0 = odDolu(o->oPrzyciskZamknij->widget());
    const QRect rysunek0 = odDolu(o->oRysunek);
    const QRect tytul0 = odDolu(o->oTytul);
    const QRect panel0 = odDolu(o->oLewyPanel);
    const QRect linia0 = odDolu(o->oLinia);
    o->setDrawingAreaSize({600, 370});
    przetworz();
    EXPECT_EQ(o->drawingAreaCurrentSize(), QSize(600, 370));
    EXPECT_EQ(odDolu(o->oPrzyciskZamknij->widget()), przycisk0.translated(100, 0));
    EXPECT_EQ(odDolu(o->oRysunek), rysunek0.translated(0, 100));
    EXPECT_EQ(odDolu(o->oTytul), tytul0.translated(0, 100));
    // As y counts from the bottom, adding to the lower edge of the rectangle means a greater
    // height with the foot in place.
    EXPECT_EQ(odDolu(o->oLewyPanel), panel0.adjusted(0, 0, 0, 100));
    EXPECT_EQ(odDolu(o->oLinia), linia0.adjusted(0, 0, 100, 0));
    o->zamknij();
    przetworz();
}

TEST_F(OknoKreatoraTest, DesignUnitsAreScaledToPixels)
{
    // Set before the window is built, because sizes are turned into pixels during construction.
    // TearDown takes the scale back.
    DPISCALE::ustawNScale(2.0);
    obszar->resize(2000, 1400);
    int zamkniecia = 0;
    auto *o = new ProbneOkno(std::nullopt, false, &zamkniecia);
    // The size is still reported in design units, while the widgets below are measured in pixels.
    EXPECT_EQ(o->drawingAreaCurrentSize(), QSize(500, 270));
    // The window is 1000 by 540 pixels in an area of 2000 by 1400, so centring gives (2000 - 1000)
    // / 2 = 500 and (1400 - 540) / 2 = 430.
    EXPECT_EQ(odDolu(okno(QStringLiteral("Okno próbne"))), QRect(500, 430, 1000, 540));
    EXPECT_EQ(odDolu(o->oPrzyciskZamknij->widget()), QRect(780, 20, 200, 50));
    EXPECT_EQ(odDolu(o->oTytul), QRect(160, 434, 760, 80));
    EXPECT_EQ(odDolu(o->oLinia), QRect(0, 86, 1000, 4));
    o->zamknij();
    przetworz();
}

TEST_F(OknoKreatoraTest, TitleBarCloseRunsZamknij)
{
    int zamkniecia = 0;
    auto *o = new ProbneOkno(std::nullopt, false, &zamkniecia);
    (void)o;
    QWidget *w = okno(QStringLiteral("Okno próbne"));
    ASSERT_TRUE(w);
    QCloseEvent zamkniecie;
    // sendEvent delivers the event at once, so the count can be checked without running the event
    // loop. It must be 1: closing the window from inside zamknij() may not call it a second time.
    QApplication::sendEvent(w, &zamkniecie);
    EXPECT_EQ(zamkniecia, 1);
    EXPECT_FALSE(okno(QStringLiteral("Okno próbne")));
    przetworz();
}

TEST_F(OknoKreatoraTest, DarkModeColoursOnlyTheNonModalStrip)
{
    // Set before either window exists, so both are built in dark mode and differ just by their own
    // rules.
    Opcje()->darkMode = true;
    int zamkniecia = 0;
    auto *o = new ProbneOkno(std::nullopt, false, &zamkniecia);
    ASSERT_TRUE(o->oLewyPanel->tlo());
    EXPECT_EQ(*o->oLewyPanel->tlo(), QColor(45, 45, 45));
    o->zamknij();

    // The modal window is a local object that the test owns, unlike the probes made with new.
    ProbneModalne m;
    ASSERT_TRUE(m.drawingArea());
    // The statics have no meta-object of their own: found by their C++ class.
    kl::StatykaSkalowalna *pasek = nullptr;
    kl::NAPIS *naglowek = nullptr;
    for (QWidget *dziecko : m.drawingArea()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // Takes the first match. Children are listed in order of creation and init makes the strip
        // first, so later statics of the same class do not replace it. The picture is a child of
        // the strip and is not found here.
        if (auto *s = dynamic_cast<kl::StatykaSkalowalna *>(dziecko); s && !pasek)
            pasek = s;
        if (auto *n = dynamic_cast<kl::NAPIS *>(dziecko))
            naglowek = n;
    }
    ASSERT_TRUE(pasek);
    // The modal strip is 230 high, against 270 in the non-modal frame.
    EXPECT_EQ(odDolu(pasek), QRect(0, 45, 70, 230));
    EXPECT_EQ(pasek->tlo(), kl::StatykaSkalowalna::kolorSystemowy(0));
    // The modal heading is made even when empty; the default button is there.
    ASSERT_TRUE(naglowek);
    EXPECT_TRUE(naglowek->text().isEmpty());
    ASSERT_TRUE(m.oPrzyciskZamknij);
    EXPECT_EQ(m.oPrzyciskZamknij->caption(), QStringLiteral("Zamknij"));
    m.zamknij();
    EXPECT_EQ(m.status(), 0);
    przetworz();
}

TEST_F(OknoKreatoraTest, OpensAsSubWindowOfAnMdiAreaOrOnItsOwn)
{
    QMdiArea mdi;
    mdi.resize(900, 600);
    mdi.show();
    // Replaces the fixture's plain widget, so the window has to be looked up in mdi; okno() of the
    // fixture searches obszar.
    publiczne().obszarRoboczy = &mdi;
    int zamkniecia = 0;
    auto *o = new ProbneOkno(std::nullopt, false, &zamkniecia);
    ASSERT_EQ(mdi.subWindowList().size(), 1);
    EXPECT_EQ(mdi.subWindowList().front()->windowTitle(), QStringLiteral("Okno próbne"));
    EXPECT_EQ(o->drawingAreaCurrentSize(), QSize(500, 270));
    // Closing the sub-window by its frame is the same zamknij.
    mdi.subWindowList().front()->close();
    EXPECT_EQ(zamkniecia, 1);
    przetworz();
    EXPECT_TRUE(mdi.subWindowList().isEmpty());

    // Without a drawing area the window becomes a top-level one. Clearing the pointer also keeps
    // it from outliving mdi, which is local to this test.
    publiczne().obszarRoboczy = nullptr;
    auto *samo = new ProbneOkno(std::nullopt, false, &zamkniecia);
    ASSERT_TRUE(samo->okno());
    EXPECT_TRUE(samo->okno()->isWindow());
    samo->zamknij();
    // Both windows share the counter, so 2 means that each was closed once.
    EXPECT_EQ(zamkniecia, 2);
    przetworz();
}

} // namespace kl::wertola::test
