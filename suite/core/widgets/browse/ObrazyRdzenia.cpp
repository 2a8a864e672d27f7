/*
 * Draws the core set's small pictures with QPainter at each request, caching nothing, and passes
 * other numbers to a function the program can install. obrazRdzenia picks the drawing helper by
 * number, and the helpers start from a transparent square made by pusty. The installed function
 * lives in one static slot that ustawObrazyProgramu replaces.
 */
#include "suite/core/widgets/browse/ObrazyRdzenia.h"

#include "suite/core/widgets/PolozenieOdDolu.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace kl {

namespace {

const QColor kolorStrzalki(40, 90, 160);

// The local static is built on first use, so the slot is ready whichever of the two public
// functions comes first.
std::function<QPixmap(int)> &obrazyProgramu()
{
    static std::function<QPixmap(int)> obrazy;
    return obrazy;
}

QPixmap pusty(int bok)
{
    QPixmap obraz(bok, bok);
    // A new QPixmap holds undefined pixels, so it is filled before anything is drawn.
    obraz.fill(Qt::transparent);
    return obraz;
}

QPixmap lupa()
{
    QPixmap obraz = pusty(16);
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.setBrush(QColor(200, 230, 255));
    p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    p.setPen(QPen(QColor(60, 60, 60), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
    return obraz;
}

QPixmap znakTak()
{
    QPixmap obraz = pusty(16);
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 140, 40), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
    return obraz;
}

// A triangle pointing right (or left), with a bar at its tip for the last
// (first) page.
QPixmap strzalka(bool wPrawo, bool zKreska)
{
    QPixmap obraz = pusty(20);
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kolorStrzalki);
    // Mirrors the drawing, x becoming 20 - x: the tip at 14 lands on 6. It must come before the
    // drawing calls, as it affects only later ones.
    if (!wPrawo) {
        p.translate(20, 0);
        p.scale(-1, 1);
    }
    // With the bar the shape spans 5 to 17, without it 6.5 to 15.5, so both are centred on 11.
    const double x0 = zKreska ? 5 : 6.5;
    p.drawPolygon(QPolygonF({QPointF(x0, 4), QPointF(x0 + 9, 10), QPointF(x0, 16)}));
    if (zKreska)
        p.drawRect(QRectF(14.5, 4, 2.5, 12));
    return obraz;
}

QPixmap znakDzialania(bool plus)
{
    QPixmap obraz = pusty(20);
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor kolor = plus ? QColor(30, 140, 50) : QColor(190, 40, 40);
    p.setPen(Qt::NoPen);
    p.setBrush(kolor);
    p.drawRect(QRectF(4, 8.5, 12, 3));
    if (plus)
        p.drawRect(QRectF(8.5, 4, 3, 12));
    return obraz;
}

} // namespace

QPixmap obrazRdzenia(int numer)
{
    // QPixmap needs a GUI application, so this test comes before any drawing and before the
    // program's function.
    if (!oknaDostepne())
        return {};
    switch (numer) {
    case 5:
        return lupa();
    case 9:
        return znakTak();
    case 29:
        return strzalka(true, false);
    case 30:
        return strzalka(false, false);
    case 31:
        return strzalka(true, true);
    case 32:
        return strzalka(false, true);
    case 112:
        return znakDzialania(false);
    case 113:
        return znakDzialania(true);
    default:
        // Until a function is installed the slot is empty, and calling an empty std::function
        // throws.
        return obrazyProgramu() ? obrazyProgramu()(numer) : QPixmap();
    }
}

void ustawObrazyProgramu(std::function<QPixmap(int)> obrazy)
{
    obrazyProgramu() = std::move(obrazy);
}

} // namespace kl
