/*
 * Places the parts of the main window, counting positions from the lower edge. The form area comes
 * first, since its height sets the ribbon's position and the heights of the panel and the split
 * bar; the panel's width then sets the tree's width and the centre line for the picture and
 * buttons. Widgets hold scaled pixels while the arithmetic mostly uses logical units, so sizes
 * pass through DescaleSize when read and ScaleSize when applied.
 */
#include "annual/shell/ribbon/UkladOkna.h"

#include "annual/engine/FormularzOtwieranie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/shell/ribbon/WstazkaOkna.h"
#include "suite/core/widgets/OknoSkalowalne.h"
#include "suite/core/widgets/PolozenieOdDolu.h"
#include "suite/core/widgets/ribbon/RIBBON.h"

#include <QWidget>

#include <algorithm>

namespace kl {

namespace {

// The window base's own part: the form area keeps its left edge and fills
// the window to the right and up to the ribbon's band.
void ulozObszar(OknoSkalowalne &okno)
{
    QWidget *obszar = okno.drawingArea();
    const int wstazka = int(okno.ScaleSize(kWysokoscWstazki));
    // At scale 1 a window 800 high leaves 700 for the form area; one lower than the ribbon leaves
    // 0 instead of a negative height.
    const int wysokosc = std::max(0, okno.height() - wstazka);
    const int szerokosc = std::max(0, okno.width() - obszar->x());
    umiescOdDolu(obszar, QPoint(obszar->x(), 0), QSize(szerokosc, wysokosc));
}

RIBBON *zbudujWstazke(OknoSkalowalne &okno)
{
    const int wysokoscOkna = okno.isWindow() ? okno.frameGeometry().height() : okno.height();
    // This position is provisional: ulozOkno moves the ribbon to the form area's upper edge
    // directly after building it.
    const QPoint polozenie(0, int(okno.ScaleSize(wysokoscOkna - 60)));
    // At least as wide as the desktop, because later layouts keep the ribbon's size and only move
    // it.
    const QSize rozmiar(std::max(okno.drawingArea()->width(), szerokoscPulpitu()),
                        int(okno.ScaleSize(kWysokoscWstazki)));
    auto *wstazka = new RIBBON(&okno, polozenie, rozmiar);
    wstazka->setForeground(0);
    zbudujZawartoscWstazki(*wstazka);
    wstazka->create();
    return wstazka;
}

// Places a scalable child from logical units.
void umiescLogicznie(const OknoSkalowalne &okno, QWidget *w, QPointF polozenie, QSizeF rozmiar)
{
    umiescOdDolu(w, QPoint(int(okno.ScaleSize(polozenie.x())), int(okno.ScaleSize(polozenie.y()))),
                 okno.ScaleSize(rozmiar));
}

} // namespace

void ulozOkno(CzesciOkna &c, RIBBON *&wstazka, QSize, QSize)
{
    if (!c.okno)
        return;
    OknoSkalowalne &okno = *c.okno;
    ulozObszar(okno);
    // Built after ulozObszar, since the ribbon's width is partly taken from the form area.
    if (!wstazka)
        wstazka = zbudujWstazke(okno);
    wstazka->layOut();
    const QWidget *obszar = okno.drawingArea();
    const double H = okno.drawingAreaCurrentSize().height();
    // H is the form area's logical height, so counted from below the ribbon begins where the area
    // ends.
    umiescOdDolu(wstazka, QPoint(0, int(okno.ScaleSize(H))), wstazka->size());

    // Without a panel the width counts as 0 and the centre line falls on the window's left edge.
    const double szerokoscPanelu = c.panel ? okno.DescaleSize(c.panel->width()) : 0;
    // The first button's height stands for both when room is kept above the tree.
    const double wysokoscPrzycisku = c.przyciski[0] ? okno.DescaleSize(c.przyciski[0]->height()) : 0;
    if (c.panel)
        umiescOdDolu(c.panel, polozenieOdDolu(c.panel), QSize(c.panel->width(), obszar->height()));
    if (c.drzewo) {
        const QPoint p = polozenieOdDolu(c.drzewo);
        // With H = 700 and buttons 30 high the tree gets 700 - 110 - 30 = 560; a window too low
        // for the band and buttons gives 0.
        umiescOdDolu(
            c.drzewo, p,
            okno.ScaleSize(QSizeF(szerokoscPanelu, std::max(0.0, H - kPasSponsora - wysokoscPrzycisku))));
    }
    if (c.podzial)
        umiescOdDolu(c.podzial, QPoint(c.podzial->x(), polozenieOdDolu(c.podzial).y()),
                     QSize(c.podzial->width(), obszar->height()));
    if (c.uaktualnijTlo)
        c.uaktualnijTlo();
    if (c.sponsor) {
        const QSizeF s = okno.DescaleSize(c.sponsor->size());
        // A picture 180 wide in a panel 200 wide starts at x = 10, with its lower edge at 590 when
        // H is 700.
        umiescLogicznie(okno, c.sponsor, QPointF(szerokoscPanelu / 2 - s.width() / 2, H - kPasSponsora), s);
    }
    for (int i = 0; i < 2; ++i)
        if (QWidget *b = c.przyciski[size_t(i)]) {
            const QSizeF s = okno.DescaleSize(b->size());
            // The first button ends at the centre line and the second starts there: for a panel
            // 200 wide and buttons 80 wide, x is 20 and 100.
            const double x = i == 0 ? szerokoscPanelu / 2 - s.width() : szerokoscPanelu / 2;
            umiescLogicznie(okno, b, QPointF(x, H - kPasSponsora - s.height()), s);
        }
    // The tabs are adjusted only now, when the form area has its new size.
    if (auto *zakladki = stanFormularzy().ZFormularz.data())
        zakladki->dostosuj();
    okno.update();
}

} // namespace kl
