/*
 * Draws a form page and brings it to the screen or the printer. On screen the fields go onto a
 * shared page bitmap, and the part at the scroll origin is then copied to the receiver; in print
 * they go straight to the output, with wX, wY, X and Y scaled to the sheet for that time. A
 * summator panel is a form of its own, drawn by a nested call and laid over the page. Partial
 * redraws run between FormBegin and FormEnd, which share the saved origin oX, oY with the full
 * drawing.
 */
#include "annual/engine/Formularz.h"

#include "annual/engine/StanFormularzy.h"
#include "suite/printer/PrzestrzenPrezentacji.h"

namespace kl {

namespace {

// The visible part of the page bitmap from the scroll origin, inside a
// one-pixel border and clear of both scroll bars.
void kopiujStrone(const Formularz &f, PrzestrzenPrezentacji *odbior, QPointF pozycja, QSizeF rozmiar)
{
    PrzestrzenPrezentacji *bitmapa = stanFormularzy().oBitmap();
    if (!odbior || !bitmapa)
        return;
    const double s = SCROLLGRUBOSC();
    double w = rozmiar.width();
    double h = rozmiar.height();
    // Keeps the source inside the page: with wX 800, s 16 and a width of 900, w becomes 817 and
    // the copy reads from X to X + 799.
    if (w - 2.0 - s >= f.wX)
        w = f.wX + 2.0 + s - 1;
    if (h - 2.0 - s >= f.wY)
        h = f.wY + 2.0 + s - 1;
    // Both rectangles measure w - 2 - s by h - 2 - s, so the copy is not stretched.
    odbior->kopiuj(*bitmapa,
                   QRectF(QPointF(pozycja.x() + 1, pozycja.y() + 1 + s),
                          QPointF(pozycja.x() + w - 1 - s, pozycja.y() + h - 1)),
                   QRectF(QPointF(f.X, f.Y), QPointF(f.X + w - 2.0 - s, f.Y + h - 2.0 - s)));
}

} // namespace

Formularz *Formularz::Rysuj(PrzestrzenPrezentacji *rysowanie, PrzestrzenPrezentacji *odbior, bool lDruk,
                            bool lCzysc, QPointF pozycja, QSizeF rozmiar, bool lPelne, bool lSumator)
{
    StanFormularzy &s = stanFormularzy();
    // During a print run the scale members belong to the printer.
    if (!lDruk && s.WTrakcieDrukowania) {
        if (!lSumator)
            kopiujStrone(*this, odbior, pozycja, rozmiar);
        return nullptr;
    }
    if (!lDruk && lCzysc && odbior)
        odbior->ustawKolor(1, -2);
    // The partial branch below is closed to a panel's own call, so without this nothing would be
    // drawn for it.
    if (lSumator)
        lPelne = true;

    // The print branch overwrites wX and wY; przywroc needs these copies to bring the screen scale
    // back.
    const double zachowaneWX = wX;
    const double zachowaneWY = wY;
    const auto zapamietajOdbior = [&] {
        if (odbior) {
            PSPageSize = odbior->rozmiarStrony();
            PSViewport = odbior->viewport();
        }
    };
    const auto przywroc = [&] {
        X = oX.value_or(0);
        Y = oY.value_or(0);
        wX = zachowaneWX;
        wY = zachowaneWY;
        if (odbior) {
            if (PSPageSize)
                odbior->ustawRozmiarStrony(*PSPageSize);
            if (PSViewport)
                odbior->ustawViewport(*PSViewport);
        }
    };
    // The nested call gets rysowanie as its receiver, so the finished panel lands on the page
    // bitmap. The lSumator test keeps it from going one level deeper.
    const auto rysujPanel = [&] {
        if (AktSum && FormSum && !lSumator && !lDruk) {
            FormSum->X = 0;
            FormSum->Y = 0;
            FormSum->Rysuj(s.oFormSum.get(), rysowanie, false, false, QPointF(FormSum->XX, FormSum->YY),
                           QSizeF(FormSum->wXX, FormSum->wYY), lPelne, true);
        }
    };
    const auto naBitmape = [&] { rysujNa(rysowanie); };

    if (lPelne) {
        zapamietajOdbior();
        // Cleared before oX and oY are taken, so przywroc brings back 0 as well and the page is
        // copied from its corner.
        if (JestSum) {
            X = 0;
            Y = 0;
        }
        oX = X;
        oY = Y;
        if (lDruk) {
            oPSForm = odbior;
            X = pozycja.x();
            Y = pozycja.y();
            // With pX 2000 and pY 3000, an area of 3000 by 3000 has the ratio 1, above the limit
            // of 0.8, so wX falls to 2000.
            wX = rozmiar.width();
            wY = rozmiar.height();
            // Keep the sheet's proportions within a fifth either way.
            if (wX / wY > (pX / pY) * 1.2)
                wX = wY * pX / pY;
            else if (wX / wY < (pX / pY) * 0.833)
                wY = wX * pY / pX;
            // X comes before wX grows, as both start from the fitted width: with wX equal to pX, X
            // is 165 past pozycja.x() and wX ends as pX + 335. The same holds for Y and wY.
            X = 165 * wX / pX + pozycja.x();
            wX = wX + 335 * wX / pX;
            Y = 200 * wY / pY + pozycja.y();
            wY = wY + 350 * wY / pY;
            // No field is printed as active.
            aktPole = 0;
        } else {
            naBitmape();
            if (lCzysc && rysowanie) {
                rysowanie->ustawKolor(0, 0);
                rysowanie->prostokat(QPointF(0, 0), QPointF(wX, wY), 1);
            }
        }
        if (Tlo)
            Tlo(*this);
        for (int i = 1; i <= ilPole; ++i) {
            if (!lDruk) {
                RysujPoleEx(i, i == aktPole, false);
            } else if (const CPole *f = pole(i); f && f->lDrukuj) {
                RysujPoleEx(i, i == aktPole, false);
            }
        }
        // The panel goes over the finished fields. The origin must be back before the copy below,
        // which reads X and Y as the scroll position.
        rysujPanel();
        przywroc();
    } else if (AktSum && FormSum && !lSumator && !lDruk) {
        zapamietajOdbior();
        oX = X;
        oY = Y;
        naBitmape();
        rysujPanel();
        przywroc();
    }

    if (!lDruk && !lSumator) {
        kopiujStrone(*this, odbior, pozycja, rozmiar);
    } else if (lSumator && odbior && s.oBitmapSum()) {
        odbior->kopiuj(*s.oBitmapSum(),
                       QRectF(QPointF(pozycja.x(), pozycja.y()),
                              QPointF(pozycja.x() + rozmiar.width(), pozycja.y() + rozmiar.height())),
                       QRectF(QPointF(0, 0), QPointF(rozmiar.width(), rozmiar.height())));
    }
    return this;
}

// Pairs with FormEnd and must not be nested: rysujNa sets X and Y to 0, so a second call would
// save 0 over the real origin.
Formularz &Formularz::FormBegin(bool lSumator)
{
    StanFormularzy &s = stanFormularzy();
    oX = X;
    oY = Y;
    rysujNa(lSumator ? s.oFormSum.get() : s.oForm.get());
    return *this;
}

void Formularz::rysujNa(PrzestrzenPrezentacji *cel)
{
    oPSForm = cel;
    if (cel) {
        cel->ustawRozmiarStrony(QSizeF(wX, wY));
        cel->ustawViewport(QRectF(0, 0, wX, wY));
    }
    X = 0;
    Y = 0;
}

Formularz &Formularz::FormEnd()
{
    X = oX.value_or(0);
    Y = oY.value_or(0);
    return *this;
}

// Redraws the fields whose visible text differs from the copy kept at the last pass, and field n
// even when unchanged. A hidden page returns before those copies are touched, so its changes are
// still found by a later pass.
Formularz *Formularz::PrzerysujPola(bool lTylkoZaznacz, std::optional<int> n, bool lUkrytaStrona)
{
    StanFormularzy &s = stanFormularzy();
    if (s.WTrakcieDrukowania)
        return nullptr;
    // A page that is not shown is not redrawn; summator pages (nr -1) pass.
    if (nr && *nr >= 1 && s.ZFormularz && s.ZFormularz->Wybrana() != s.ZFormularz->Zakladka(*nr) &&
        !lUkrytaStrona)
        return this;
    przerysuj = true;
    if (lTylkoZaznacz)
        return this;
    FormBegin();
    for (int i = 1; i <= ilPole; ++i) {
        CPole *f = pole(i);
        if (!f) {
            if (n && *n == i)
                RysujPoleEx(i, false, true);
            continue;
        }
        const QString widoczna = f->trescwidoczna();
        if (widoczna != f->poptresc || (n && *n == i))
            RysujPoleEx(i, false, true);
        f->poptresc = widoczna;
        f->poptrescwpisana = f->trescwpisana();
    }
    FormEnd();
    return this;
}

Formularz &Formularz::PrzerysujPole(int n)
{
    if (bPrzerysujPole)
        bPrzerysujPole(n);
    return *this;
}

} // namespace kl
