/*
 * Draws the forms tree's icons in code and keeps them for reuse. ikonaMenuFormularzy checks the
 * number, then has rysuj paint the picture once for each of four pixel sizes. rysuj scales the
 * painter so that the drawing functions can work in the same 16 by 16 coordinates at every size.
 * Those functions share arkusz and linie for the sheet, and paint from back to front, so the order
 * of their calls decides what is covered.
 */
#include "annual/shell/tree/IkonyMenuFormularzy.h"

#include "suite/core/widgets/Wielokat.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <map>

namespace kl {

namespace {

// Every picture is drawn on a 16 by 16 grid and scaled to the pixmap.

void arkusz(QPainter &p, QRectF r)
{
    // The cut corner's size in grid units. For the form sheet, whose right edge is at 13.5 and top
    // at 0.5, the slanted edge runs from (10, 0.5) to (13.5, 4).
    const qreal zagiecie = 3.5;
    QPainterPath kontur;
    kontur.moveTo(r.left(), r.top());
    kontur.lineTo(r.right() - zagiecie, r.top());
    kontur.lineTo(r.right(), r.top() + zagiecie);
    kontur.lineTo(r.right(), r.bottom());
    kontur.lineTo(r.left(), r.bottom());
    kontur.closeSubpath();
    p.setPen(QPen(QColor(96, 104, 120), 1));
    p.setBrush(Qt::white);
    p.drawPath(kontur);
    // The path is left open: filling closes it anyway, while the pen does not draw the slanted
    // edge a second time.
    QPainterPath rog;
    rog.moveTo(r.right() - zagiecie, r.top());
    rog.lineTo(r.right() - zagiecie, r.top() + zagiecie);
    rog.lineTo(r.right(), r.top() + zagiecie);
    p.setBrush(QColor(214, 220, 230));
    p.drawPath(rog);
}

void linie(QPainter &p, QRectF r, int od)
{
    p.setPen(QPen(QColor(150, 160, 178), 1));
    // The first line lies od below the top. For the form sheet (top 0.5, bottom 15.5, od 5) lines
    // fall at 5.5, 7.5, 9.5, 11.5 and 13.5.
    for (qreal y = r.top() + od; y < r.bottom() - 1; y += 2)
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

void formularz(QPainter &p)
{
    // Edges on half units let the pen of width 1 cover whole grid units, which keeps them sharp at
    // 16 pixels.
    const QRectF r(2.5, 0.5, 11, 15);
    arkusz(p, r);
    linie(p, r, 5);
}

void spinacz(QPainter &p)
{
    const QRectF r(1.5, 1.5, 11, 14);
    arkusz(p, r);
    linie(p, r, 5);
    // arkusz leaves a brush set, which would fill the inside of the wire.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(70, 76, 88), 1.2));
    QPainterPath drut;
    drut.moveTo(11.5, 9);
    drut.lineTo(11.5, 2);
    // Qt counts angles counter-clockwise, so a sweep of -180 from 180 goes over the top to the
    // right side. The later arc starts at 0 and passes under the bottom to the left.
    drut.arcTo(QRectF(11.5, 0.2, 3.5, 3.5), 180, -180);
    drut.lineTo(15, 11);
    drut.arcTo(QRectF(10, 9.5, 5, 5), 0, -180);
    drut.lineTo(10, 4);
    p.drawPath(drut);
}

void postac(QPainter &p, QColor kolor)
{
    const QRectF r(0.5, 0.5, 11, 15);
    arkusz(p, r);
    linie(p, r, 4);
    p.setPen(QPen(kolor.darker(140), 0.8));
    p.setBrush(kolor);
    p.drawEllipse(QRectF(9.5, 6, 4, 4));
    QPainterPath tulow;
    tulow.moveTo(7.5, 15.5);
    // The curve peaks at y = 11.75, just below the head, which ends at 10; both are centred on x =
    // 11.5.
    tulow.cubicTo(7.5, 10.5, 15.5, 10.5, 15.5, 15.5);
    tulow.closeSubpath();
    p.drawPath(tulow);
}

void folder(QPainter &p)
{
    const QColor zolty(236, 196, 82), ciemny(196, 150, 48);
    p.setPen(QPen(ciemny.darker(120), 1));
    p.setBrush(ciemny);
    const QPainterPath tyl = wielokat({{0.5, 3.5}, {5.5, 3.5}, {7, 5}, {13.5, 5}, {13.5, 14.5}, {0.5, 14.5}});
    p.drawPath(tyl);
    // The sheets stand out of the open folder.
    p.setPen(QPen(QColor(120, 128, 144), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 1.5, 8, 9));
    p.drawRect(QRectF(5.5, 2.5, 8, 9));
    p.setPen(QPen(ciemny.darker(130), 1));
    p.setBrush(zolty);
    // Painted last: its top edge at 7.5 hides the lower parts of the sheets, which reach down to
    // 10.5 and 11.5.
    const QPainterPath przod = wielokat({{0.5, 14.5}, {3, 7.5}, {15.5, 7.5}, {13.5, 14.5}});
    p.drawPath(przod);
}

QPixmap rysuj(int numer, int bok)
{
    QPixmap obraz(bok, bok);
    // A new pixmap's content is undefined, so it has to be cleared before drawing.
    obraz.fill(Qt::transparent);
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    // A side of 48, for example, gives a factor of 3, so one grid unit becomes three pixels.
    p.scale(bok / 16.0, bok / 16.0);
    switch (numer) {
    case 3:
        folder(p);
        break;
    case 4:
        formularz(p);
        break;
    case 5:
        spinacz(p);
        break;
    case 6:
        postac(p, QColor(208, 40, 40));
        break;
    case 7:
        postac(p, QColor(40, 84, 204));
        break;
    default:
        break;
    }
    return obraz;
}

} // namespace

QIcon ikonaMenuFormularzy(int numer)
{
    // Checked before the cache is touched, so a refused number leaves no entry, and no pixmap is
    // made without a GUI application.
    if (numer < 3 || numer > 7 || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return {};
    static std::map<int, QIcon> pamiec;
    // The first request for a number inserts a null icon, which is then filled through this
    // reference; later requests find it ready.
    QIcon &ikona = pamiec[numer];
    if (ikona.isNull())
        for (int bok : {16, 24, 32, 48})
            ikona.addPixmap(rysuj(numer, bok));
    return ikona;
}

} // namespace kl
