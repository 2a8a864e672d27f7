/*
 * Draws the 16 by 16 icon for a row number from 3 to 10, composed of a sheet and an optional mark,
 * or of an envelope for 3. ikonaWierszaZestawienia prepares the painter and calls the helpers;
 * each sets its own pen and brush, so they depend on order only for what covers what.
 */
#include "annual/compose/IkonaWierszaZestawienia.h"

#include "suite/core/widgets/Wielokat.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kl {

namespace {

// The outline sits on half pixels so that a one-pixel pen fills whole pixels and stays sharp under
// antialiasing.
void arkusz(QPainter &p, bool wyblakly)
{
    const QColor krawedz = wyblakly ? QColor(170, 170, 170) : QColor(60, 60, 60);
    const QColor wnetrze = wyblakly ? QColor(245, 245, 245) : Qt::white;
    const QPainterPath kartka = wielokat({{3.5, 1.5}, {10.5, 1.5}, {13.5, 4.5}, {13.5, 14.5}, {3.5, 14.5}});
    p.setPen(krawedz);
    p.setBrush(wnetrze);
    p.drawPath(kartka);
    p.drawLine(QPointF(10.5, 1.5), QPointF(10.5, 4.5));
    p.drawLine(QPointF(10.5, 4.5), QPointF(13.5, 4.5));
    p.setPen(wyblakly ? QColor(200, 200, 200) : QColor(120, 140, 190));
    // Gives three text lines, at y 7, 9 and 11.
    for (int y = 7; y <= 12; y += 2)
        p.drawLine(5, y, 11, y);
}

void spinacz(QPainter &p, bool wyblakly)
{
    p.setPen(QPen(wyblakly ? QColor(175, 175, 175) : QColor(90, 90, 110), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(1.5, 3.5, 3, 9), 1.5, 1.5);
    p.drawLine(QPointF(3, 5.5), QPointF(3, 10.5));
}

// Head and body share the centre x = 11; the head ends at y = 11, where the body starts.
void postac(QPainter &p, const QColor &kolor)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kolor);
    p.drawEllipse(QRectF(9, 7, 4, 4));
    p.drawRoundedRect(QRectF(7.5, 11, 7, 5), 2, 2);
}

void koperta(QPainter &p)
{
    p.setPen(QColor(90, 90, 90));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5.5, 0.5, 8, 8));
    p.drawRect(QRectF(3.5, 2.5, 8, 8));
    // Drawn after the two sheets so that the envelope, from y = 6.5 down, hides their lower parts.
    p.setBrush(QColor(235, 205, 140));
    p.drawRect(QRectF(0.5, 6.5, 15, 9));
    p.drawLine(QPointF(0.5, 6.5), QPointF(8, 12));
    p.drawLine(QPointF(15.5, 6.5), QPointF(8, 12));
}

void ptaszek(QPainter &p)
{
    p.setPen(QPen(QColor(20, 150, 40), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Without this a brush left by an earlier helper would fill the open path.
    p.setBrush(Qt::NoBrush);
    QPainterPath haczyk;
    haczyk.moveTo(6.5, 10);
    haczyk.lineTo(9, 13);
    haczyk.lineTo(14.5, 6.5);
    p.drawPath(haczyk);
}

} // namespace

QIcon ikonaWierszaZestawienia(int numer)
{
    if (numer < 3 || numer > 10)
        return {};
    QPixmap obraz(16, 16);
    // A new pixmap has undefined contents until filled.
    obraz.fill(Qt::transparent);
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    switch (numer) {
    case 3:
        koperta(p);
        break;
    case 4:
    case 8:
        arkusz(p, numer == 8);
        break;
    case 5:
    case 9:
        arkusz(p, numer == 9);
        spinacz(p, numer == 9);
        break;
    case 6:
        arkusz(p, false);
        postac(p, QColor(200, 30, 30));
        break;
    case 7:
        arkusz(p, false);
        postac(p, QColor(30, 70, 200));
        break;
    // The range check above leaves just 10 for this branch.
    default:
        arkusz(p, false);
        ptaszek(p);
        break;
    }
    // Painting must be finished before the pixmap is handed to the icon.
    p.end();
    return QIcon(obraz);
}

} // namespace kl
