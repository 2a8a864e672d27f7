/*
 * Draws the wizard pictures and button icons in code instead of loading image files. A number
 * selects a shape and colour in rysuj, and the shape functions express coordinates as fractions of
 * the side length, so the same code serves 48-pixel pictures and 16-pixel icons. An unknown number
 * yields a null image. zainstalujObrazyKreatorow hands both lookup functions to the core library.
 */
#include "accounting/shell/kreatory/ObrazyKreatorow.h"

#include "suite/core/widgets/IkonaRdzenia.h"
#include "suite/core/widgets/PolozenieOdDolu.h"
#include "suite/core/widgets/browse/ObrazyRdzenia.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kl::wertola {

namespace {

// A new QPixmap has undefined content, so it must be filled before painting or the unpainted
// corners would show garbage.
QPixmap plotno(int bok)
{
    QPixmap obraz(bok, bok);
    obraz.fill(Qt::transparent);
    return obraz;
}

// Two arrows chasing each other round a circle.
void strzalkiWKolo(QPainter &p, double bok, const QColor &kolor)
{
    const QRectF kolo(bok * 0.18, bok * 0.18, bok * 0.64, bok * 0.64);
    p.setPen(QPen(kolor, bok * 0.1, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    // Qt measures arcs in sixteenths of a degree, counter-clockwise from three o'clock. The two
    // arcs cover 30 to 170 and 210 to 350 degrees, leaving gaps for the arrowheads.
    p.drawArc(kolo, 30 * 16, 140 * 16);
    p.drawArc(kolo, 210 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(kolor);
    const double r = bok * 0.32;
    const QPointF srodek = kolo.center();
    // The heads sit where the arcs begin, at 30 and 210 degrees (0.866 and 0.5 are the cosine and
    // sine of 30). The right one points down and the left one up, so the motion reads as
    // clockwise. With bok 48, r is 15.36 and the right head is centred near (37.3, 16.3).
    for (int znak : {1, -1}) {
        const QPointF koniec = srodek + QPointF(znak * r * 0.866, -znak * r * 0.5);
        QPolygonF grot;
        grot << koniec + QPointF(-bok * 0.12 * znak, 0) << koniec + QPointF(bok * 0.12 * znak, 0)
             << koniec + QPointF(0, bok * 0.14 * znak);
        p.drawPolygon(grot);
    }
}

void dyskietka(QPainter &p, double bok, const QColor &kolor)
{
    const QRectF r(bok * 0.12, bok * 0.12, bok * 0.76, bok * 0.76);
    p.setPen(QPen(kolor.darker(150), bok / 24));
    p.setBrush(kolor);
    p.drawRoundedRect(r, bok * 0.06, bok * 0.06);
    p.setBrush(QColor(235, 235, 235));
    p.drawRect(QRectF(bok * 0.28, bok * 0.12, bok * 0.44, bok * 0.26));
    p.setBrush(QColor(250, 250, 250));
    // The label ends at 0.52 + 0.36 = 0.88, flush with the bottom edge of the body.
    p.drawRect(QRectF(bok * 0.24, bok * 0.52, bok * 0.52, bok * 0.36));
}

void gwiazda(QPainter &p, double bok, const QColor &kolor)
{
    QPolygonF ksztalt;
    const QPointF srodek(bok / 2, bok / 2);
    // Ten corners, 36 degrees apart, alternate between the outer and inner radius, which makes
    // five points. Starting at -90 degrees puts the first point on top: with bok 48 it lies at
    // (24, 2.88).
    for (int i = 0; i < 10; ++i) {
        const double r = (i % 2 ? 0.2 : 0.44) * bok;
        const double kat = -M_PI / 2 + i * M_PI / 5;
        ksztalt << srodek + QPointF(r * std::cos(kat), r * std::sin(kat));
    }
    p.setPen(QPen(kolor.darker(140), bok / 24));
    p.setBrush(kolor);
    p.drawPolygon(ksztalt);
}

void domek(QPainter &p, double bok, const QColor &kolor)
{
    QPolygonF dach;
    dach << QPointF(bok * 0.1, bok * 0.5) << QPointF(bok * 0.5, bok * 0.12) << QPointF(bok * 0.9, bok * 0.5);
    p.setPen(QPen(kolor.darker(150), bok / 24));
    p.setBrush(kolor);
    p.drawPolygon(dach);
    // The wall's top edge lies on the roof's base at 0.5, and the door ends at 0.88 like the wall.
    // The door must be painted after the wall or it would be covered.
    p.setBrush(QColor(245, 235, 210));
    p.drawRect(QRectF(bok * 0.2, bok * 0.5, bok * 0.6, bok * 0.38));
    p.setBrush(kolor.darker(130));
    p.drawRect(QRectF(bok * 0.43, bok * 0.64, bok * 0.16, bok * 0.24));
}

void ksiazka(QPainter &p, double bok, const QColor &kolor)
{
    p.setPen(QPen(kolor.darker(150), bok / 16));
    p.setBrush(kolor);
    p.drawRect(QRectF(bok * 0.2, bok * 0.12, bok * 0.6, bok * 0.76));
    // The pen is one pixel wide at 16 and three at 48.
    p.setPen(QPen(Qt::white, bok / 16));
    p.drawLine(QPointF(bok * 0.34, bok * 0.34), QPointF(bok * 0.68, bok * 0.34));
    p.drawLine(QPointF(bok * 0.34, bok * 0.5), QPointF(bok * 0.68, bok * 0.5));
}

void zegar(QPainter &p, double bok, const QColor &kolor)
{
    p.setPen(QPen(kolor, bok / 12));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(bok * 0.12, bok * 0.12, bok * 0.76, bok * 0.76));
    // The longer hand points up and the shorter one right, so the clock reads three.
    p.drawLine(QPointF(bok / 2, bok / 2), QPointF(bok / 2, bok * 0.26));
    p.drawLine(QPointF(bok / 2, bok / 2), QPointF(bok * 0.7, bok / 2));
}

void koloZebate(QPainter &p, double bok, const QColor &kolor)
{
    p.setPen(QPen(kolor, bok * 0.16, Qt::SolidLine, Qt::FlatCap));
    const QPointF s(bok / 2, bok / 2);
    // Four bars through the centre, 45 degrees apart, give eight teeth. They reach 0.4 of the side
    // while the disc drawn over them stops at 0.28, so just the ends stick out.
    for (int i = 0; i < 4; ++i) {
        const double kat = i * M_PI / 4;
        const QPointF d(bok * 0.4 * std::cos(kat), bok * 0.4 * std::sin(kat));
        p.drawLine(s - d, s + d);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kolor);
    p.drawEllipse(s, bok * 0.28, bok * 0.28);
    p.setBrush(Qt::white);
    p.drawEllipse(s, bok * 0.1, bok * 0.1);
}

void plusik(QPainter &p, double bok, const QColor &kolor)
{
    // Round caps add half the pen width, so the arms really span 0.09 to 0.91 of the side.
    p.setPen(QPen(kolor, bok * 0.18, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(bok / 2, bok * 0.18), QPointF(bok / 2, bok * 0.82));
    p.drawLine(QPointF(bok * 0.18, bok / 2), QPointF(bok * 0.82, bok / 2));
}

QPixmap rysuj(int numer, int bok)
{
    // Checked before the first QPixmap is made, since pixmaps need a GUI application.
    if (!oknaDostepne())
        return {};
    QPixmap obraz = plotno(bok);
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    switch (numer) {
    case 1:
        ksiazka(p, bok, QColor(30, 90, 160));
        break;
    case 6:
        plusik(p, bok, QColor(30, 140, 50));
        break;
    case 25:
    case 48:
        dyskietka(p, bok, QColor(40, 90, 170));
        break;
    case 34:
    case 126:
        strzalkiWKolo(p, bok, QColor(30, 130, 60));
        break;
    case 49:
        ksiazka(p, bok, QColor(170, 60, 40));
        break;
    case 78:
        zegar(p, bok, QColor(90, 90, 90));
        break;
    case 82:
        domek(p, bok, QColor(190, 60, 40));
        break;
    case 105:
        gwiazda(p, bok, QColor(240, 190, 30));
        break;
    case 157:
        koloZebate(p, bok, QColor(100, 100, 110));
        break;
    default:
        return {};
    }
    return obraz;
}

} // namespace

QPixmap obrazKreatora(int numer)
{
    // Limits the large pictures to these numbers; others that rysuj can draw, such as 6, give null
    // here.
    switch (numer) {
    case 1:
    case 25:
    case 82:
    case 105:
    case 126:
        return rysuj(numer, 48);
    default:
        return {};
    }
}

QIcon ikonaKreatora(int numer)
{
    const QPixmap obraz = rysuj(numer, 16);
    return obraz.isNull() ? QIcon() : QIcon(obraz);
}

void zainstalujObrazyKreatorow()
{
    // Every wizard window calls this from init, so the flag keeps the registration to a single
    // run.
    static bool zrobione = false;
    if (zrobione)
        return;
    zrobione = true;
    ustawObrazyProgramu(obrazKreatora);
    ustawIkonyProgramu(ikonaKreatora);
}

} // namespace kl::wertola
