/*
 * Checks the rectangles the window's parts get when it is resized, when the split bar is dragged
 * and when the display scale is doubled. The fixture's window starts at 1024 x 768 and scale 1,
 * and the expected values are plain pixel numbers. One rule runs through them: the picture and
 * buttons keep their size, while the tree and the form area take what is left.
 */
#include "OknoTestowe.h"

#include "annual/engine/FormularzUruchom.h"
#include "annual/shell/ZakladkaFormularza.h"

using namespace kl;
using namespace kl::test;

namespace {

// Where the parts lie, in Qt's coordinates of their parents, for a window
// of that size at display scale 1: the ribbon band 100 high on top, the
// panel 200 wide, the split bar 12 wide, the sponsor picture 200 x 110 and
// the buttons 100 x 78.
struct Uklad {
    QSize okno;
    QRect obszar;
    QRect panel;
    QRect podzial;
    // This and the three rectangles after it count from the panel's corner, so y 0 here is 100 in
    // the window.
    QRect drzewo;
    QRect sponsor;
    QRect przycisk1;
    QRect przycisk2;
};

// For 1024 x 768 the form area starts at 200 + 12 = 212 and is 1024 - 212 = 812 wide; the tree
// starts at 110 + 78 = 188 and gets 668 - 188 = 480.
const Uklad kUklady[] = {
    {{1024, 768},
     {212, 100, 812, 668},
     {0, 100, 200, 668},
     {200, 100, 12, 668},
     {0, 188, 200, 480},
     {0, 0, 200, 110},
     {0, 110, 100, 78},
     {100, 110, 100, 78}},
    {{1400, 900},
     {212, 100, 1188, 800},
     {0, 100, 200, 800},
     {200, 100, 12, 800},
     {0, 188, 200, 612},
     {0, 0, 200, 110},
     {0, 110, 100, 78},
     {100, 110, 100, 78}},
};

} // namespace

TEST_F(Wstazka, ResizeLaysTheWindowOutAndBuildsTheRibbonOnce)
{
    RIBBON *const wstazka = okno->wstazka;
    ASSERT_NE(wstazka, nullptr);
    for (const Uklad &u : kUklady) {
        SCOPED_TRACE(u.okno.width());
        const int tla = okno->uaktualnieniaTla;
        // Qt sends no resize event when the size stays the same, so the layout is then called
        // directly.
        if (okno->size() == u.okno)
            okno->uloz(u.okno, u.okno);
        else
            okno->resize(u.okno);
        EXPECT_EQ(okno->wstazka, wstazka);
        EXPECT_GT(okno->uaktualnieniaTla, tla);
        // Built once across the window, as wide as the desktop, and kept so.
        EXPECT_EQ(wstazka->geometry(), QRect(0, 0, 1280, 100));
        EXPECT_EQ(okno->drawingArea()->geometry(), u.obszar);
        EXPECT_EQ(okno->panel->geometry(), u.panel);
        EXPECT_EQ(okno->podzial->geometry(), u.podzial);
        EXPECT_EQ(okno->drzewo->geometry(), u.drzewo);
        EXPECT_EQ(okno->sponsor->geometry(), u.sponsor);
        EXPECT_EQ(okno->przyciski[0]->geometry(), u.przycisk1);
        EXPECT_EQ(okno->przyciski[1]->geometry(), u.przycisk2);
    }
}

TEST_F(Wstazka, DraggingTheSplitBarWidensThePanelAndKeepsThePicturesCentred)
{
    // The extra width is split evenly: (260 - 200) / 2 = 30 to the left of the picture and of the
    // pair of buttons, while the tree fills the full 260.
    okno->podzial->przesunDo(260);
    EXPECT_EQ(okno->panel->geometry(), QRect(0, 100, 260, 668));
    EXPECT_EQ(okno->podzial->geometry(), QRect(260, 100, 12, 668));
    EXPECT_EQ(okno->drawingArea()->geometry(), QRect(272, 100, 752, 668));
    EXPECT_EQ(okno->drzewo->geometry(), QRect(0, 188, 260, 480));
    EXPECT_EQ(okno->sponsor->geometry(), QRect(30, 0, 200, 110));
    EXPECT_EQ(okno->przyciski[0]->geometry(), QRect(30, 110, 100, 78));
    EXPECT_EQ(okno->przyciski[1]->geometry(), QRect(130, 110, 100, 78));
}

TEST_F(Wstazka, TheShownFormsPagesFollowTheFormArea)
{
    ustaw(StanZestawu::Edytowalny);
    ASSERT_TRUE(URUCHOMDSF1(0));
    ZakladkaFormularza *strona = stanFormularzy().ZFormularz->Wybrana();
    ASSERT_NE(strona, nullptr);
    const QSize przed = strona->size();
    okno->resize(1124, 868);
    EXPECT_EQ(strona->size(), przed + QSize(100, 100));
}

TEST_F(Wstazka, AtDoubleScaleLogicalUnitsBecomeTwiceThePixels)
{
    // The fixture's window was laid out at scale 1, so it is replaced by one made after the scale
    // changes.
    okno.reset();
    DPISCALE::ustawNScale(2.0);
    okno = std::make_unique<OknoTestowe>();
    okno->show();
    okno->resize(2048, 1536);
    EXPECT_EQ(okno->wstazka->height(), 200);
    EXPECT_EQ(okno->drawingArea()->geometry().top(), 200);
    EXPECT_EQ(okno->sponsor->geometry(), QRect(0, 0, 400, 220));
    EXPECT_EQ(okno->przyciski[0]->geometry(), QRect(0, 220, 200, 156));
    // The panel is 1536 - 200 = 1336 high, and 220 + 156 = 376 of it is picture and buttons.
    EXPECT_EQ(okno->drzewo->geometry(), QRect(0, 376, 400, 1336 - 376));
    GOkno().drawingArea = nullptr;
}
