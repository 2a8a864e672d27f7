/*
 * Draws a single field of a form page and carries the result to the window. RysujPole paints the
 * background and frame on the target surface, has RysujPoleEx draw the content according to the
 * field's type, and then copies only the affected pixels, or the whole panel for a summator. Field
 * positions are in page units (pX, pY) and are converted to bitmap pixels (wX, wY) for that copy,
 * with the scroll origin X, Y subtracted.
 */
#include "annual/engine/Formularz.h"

#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "runtime/Conversions.h"
#include "suite/functions/Dialogs.h"
#include "suite/printer/PrzestrzenPrezentacji.h"

#include <cmath>

namespace kl {

bool Formularz::kursorWidoczny(const CPole &f, bool lAktywne) const
{
    if (!lAktywne)
        return false;
    const auto &zestawienie = oAktywneZestawienie();
    return f.editable || (zestawienie && zestawienie->lTrybEksperta);
}

Formularz &Formularz::RysujPoleEx(int n, bool lAktywne, bool lZTlem)
{
    const bool wZakresie = n >= 1 && n <= ilPole;
    CPole *f = wZakresie ? pole(n) : nullptr;
    if (lZTlem && f && f->kolorTla) {
        const int tlo = *f->kolorTla;
        // The fill depends on the type: -1 to 19 fill the inner box, 23 the outer one, and 20 to
        // 22 get no fill. Corners are inclusive, hence the - 1: a box at 100 with width 50 ends at
        // 149.
        if (f->typ >= -1 && f->typ <= 19)
            ProstW(QPointF(f->pos),
                   QPointF(f->pos.x() + f->size.width() - 1, f->pos.y() + f->size.height() - 1), tlo);
        else if (f->typ == 23)
            ProstW(QPointF(f->_pos),
                   QPointF(f->_pos.x() + f->_size.width() - 1, f->_pos.y() + f->_size.height() - 1), tlo);
        // Erases a focus frame.
        ProstK(QPointF(f->_pos),
               QPointF(f->_pos.x() + f->_size.width() - 1, f->_pos.y() + f->_size.height() - 1), tlo);
    }
    if (!wZakresie)
        return *this;
    // A number outside 1..ilPole is ignored silently, but one inside it with no field behind it is
    // reported.
    if (!f) {
        NIEPOWODZENIE(QStringLiteral("Brak pola ") + strTrim(Decimal(n)));
        return *this;
    }
    if (f->typ < -1)
        return *this;

    const QPointF pozycja(f->pos);
    const double szer = f->size.width();
    const double wys = f->size.height();
    const Value widoczna(f->trescwidoczna());
    const bool kursor = kursorWidoczny(*f, lAktywne);
    const int nKursor = kursor ? PoleKursor : 0;
    // These types return before f->pola is looked at, so the split into boxes applies only to the
    // remaining types. The choice types 20 to 23 receive no cursor position.
    switch (f->typ) {
    case 20:
        Wybor(pozycja, QSizeF(szer, wys), widoczna, f->dl, false);
        return *this;
    case 23:
        WyborNP(pozycja, szer, wys, widoczna, f->aNiepotrzebneSkreslic, f->editable, false);
        return *this;
    case 22:
        WyborO(pozycja, QSizeF(szer, wys), widoczna);
        return *this;
    case 21:
        WyborS(pozycja, szer, wys, widoczna, f->dl);
        return *this;
    case 5:
        TekstDataM(pozycja, szer, wys, widoczna, nKursor, false);
        return *this;
    case 4:
        TekstData(pozycja, szer, wys, widoczna, nKursor, false);
        return *this;
    default:
        break;
    }
    if (f->pola) {
        TekstPola(pozycja, szer, wys, widoczna, f->dl, nKursor, false);
        return *this;
    }
    if (kursor)
        Tekst(pozycja, szer, wys, Value(f->Pisz(PoleKursor)), false);
    else
        Tekst(pozycja, szer, wys, Value(f->Pisz(0)), f->typ > 0);
    return *this;
}

Formularz &Formularz::RysujPole(PrzestrzenPrezentacji *cel, PrzestrzenPrezentacji *okno, QPointF przesuniecie,
                                QSizeF widoczne, int n, bool lAktywne, bool lPanelSumatora)
{
    // The window's page size and viewport are remembered here and put back at the end, so drawing
    // a field leaves its coordinate setup as it was.
    if (okno) {
        PSPageSize = okno->rozmiarStrony();
        PSViewport = okno->viewport();
    }
    // Keeps the scroll origin from before drawing; the page branch restores it so the copy is
    // computed from that origin.
    oX = X;
    oY = Y;
    rysujNa(cel);

    CPole *f = pole(n);
    if (f) {
        const QPointF zewL(f->_pos);
        const QPointF zewP(f->_pos.x() + f->_size.width() - 1, f->_pos.y() + f->_size.height() - 1);
        if (f->kolorTla) {
            if (f->typ != 20 && f->typ != 22 && f->typ != 23)
                ProstW(QPointF(f->pos),
                       QPointF(f->pos.x() + f->size.width() - 1, f->pos.y() + f->size.height() - 1),
                       *f->kolorTla);
            if (f->typ == 23)
                ProstW(zewL, zewP, *f->kolorTla);
        }
        // Later conditions win: an inactive field gets its background colour, which erases an
        // earlier focus frame; an active one gets 3, an editable one 5, one with an unblocked
        // summator 2, and a defined bWykonaj gives 4 over all of these. Without a background
        // colour an inactive field gets no frame.
        std::optional<int> ramka = f->kolorTla;
        if (lAktywne) {
            ramka = 3;
            if (f->editable) {
                ramka = 5;
                if (f->sumator > 0 && !f->blokujSumator)
                    ramka = 2;
            }
            if (!f->bWykonaj.isUndefined())
                ramka = 4;
        }
        if (ramka)
            ProstK(zewL, zewP, *ramka);
    }
    RysujPoleEx(n, lAktywne, false);

    StanFormularzy &s = stanFormularzy();
    if (!lPanelSumatora) {
        X = *oX;
        Y = *oY;
        if (f && okno && s.oBitmap()) {
            const double g = SCROLLGRUBOSC();
            // Page units to window pixels: _pos.x 1000 with pX 2000, wX 800 and X 100 gives 1000 *
            // 800 / 2000 - 100 = 300.
            double x1 = f->_pos.x() * wX / pX - X;
            double y1 = f->_pos.y() * wY / pY - Y;
            double x2 = (f->_pos.x() + f->_size.width()) * wX / pX - X;
            double y2 = (f->_pos.y() + f->_size.height()) * wY / pY - Y;
            const double W = widoczne.width() - 2 - g;
            const double H = widoczne.height() - 2 - g;
            if (x1 <= W && y1 <= H && x2 > 0 && y2 > 0) {
                // Clipped to W - 1 because 1 is added below, so the copied box ends at W at most
                // and stays off the scroll bar.
                if (x2 >= W)
                    x2 = W - 1;
                if (y2 >= H)
                    y2 = H - 1;
                if (x1 < 0)
                    x1 = 0;
                if (y1 < 0)
                    y1 = 0;
                x2 += 1;
                y2 += 1;
                // Whole pixels, so the copy moves the field's pixels unscaled.
                x1 = std::floor(x1);
                y1 = std::floor(y1);
                x2 = std::ceil(x2);
                y2 = std::ceil(y2);
                // The target is shifted by the 1 pixel border and by the horizontal bar's
                // thickness g, while the source adds X and Y back; both rectangles keep the same
                // size.
                okno->kopiuj(*s.oBitmap(),
                             QRectF(QPointF(x1 + 1 + przesuniecie.x(), y1 + 1 + g + przesuniecie.y()),
                                    QPointF(x2 + 1 + przesuniecie.x(), y2 + 1 + g + przesuniecie.y())),
                             QRectF(QPointF(x1 + X, y1 + Y), QPointF(x2 + X, y2 + Y)));
            }
        }
    } else if (okno && s.oBitmapSum()) {
        // Copies the whole summator panel, not just the field; here widoczne is the panel's size
        // and przesuniecie its place on the page.
        okno->kopiuj(
            *s.oBitmapSum(),
            QRectF(QPointF(przesuniecie.x(), przesuniecie.y()),
                   QPointF(przesuniecie.x() + widoczne.width(), przesuniecie.y() + widoczne.height())),
            QRectF(QPointF(0, 0), QPointF(widoczne.width(), widoczne.height())));
    }
    if (okno) {
        if (PSPageSize)
            okno->ustawRozmiarStrony(*PSPageSize);
        if (PSViewport)
            okno->ustawViewport(*PSViewport);
    }
    return *this;
}

Formularz &Formularz::FPole(QPointF pozycja, QSizeF rozmiar, const QString &opis)
{
    ProstR(pozycja, QPointF(pozycja.x() + rozmiar.width(), pozycja.y() + rozmiar.height()), 0);
    // The caption starts 10 units in and 30 short of the far edge: a box at y 100 with height 80
    // puts it at 150.
    Tekst(QPointF(pozycja.x() + 10, pozycja.y() + rozmiar.height() - 30), rozmiar.width() - 10, 36,
          Value(opis), false);
    return *this;
}

} // namespace kl
