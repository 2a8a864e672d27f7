/*
 * Draws the ribbon's pictures by code. obrazWstazki looks the number up in zestaw, lets the
 * entry's function paint on a transparent square image through a painter scaled from the 32-unit
 * grid, greys the pixels if the entry asks for it and converts the image to a pixmap. The drawing
 * functions share kartka, linieTekstu and osoba, which leave their own pen and brush set, so a
 * caller sets its own again before drawing on. Nothing is cached here: each call paints anew.
 */
#include "suite/core/widgets/ribbon/ObrazyWstazki.h"

#include "suite/core/widgets/PolozenieOdDolu.h"
#include "suite/core/widgets/Wielokat.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <map>
#include <numbers>

namespace kl {

namespace {

// Every picture is drawn on a 32 by 32 grid and scaled to the size asked for.
using Rysunek = void (*)(QPainter &);

const QColor kKontur(60, 60, 70);
const QColor kPapier(255, 255, 255);

// A sheet filling r, its upper right corner cut off by zagiecie units and covered by a darker
// triangle as the fold.
void kartka(QPainter &p, QRectF r, qreal zagiecie = 7)
{
    QPainterPath kontur;
    kontur.moveTo(r.left(), r.top());
    kontur.lineTo(r.right() - zagiecie, r.top());
    kontur.lineTo(r.right(), r.top() + zagiecie);
    kontur.lineTo(r.right(), r.bottom());
    kontur.lineTo(r.left(), r.bottom());
    kontur.closeSubpath();
    p.setPen(QPen(kKontur, 1.2));
    p.setBrush(kPapier);
    p.drawPath(kontur);
    // Left open on purpose of drawing: the outline has already stroked the slanted side, and
    // filling closes the path by itself.
    QPainterPath rog;
    rog.moveTo(r.right() - zagiecie, r.top());
    rog.lineTo(r.right() - zagiecie, r.top() + zagiecie);
    rog.lineTo(r.right(), r.top() + zagiecie);
    p.setBrush(QColor(215, 215, 220));
    p.drawPath(rog);
}

// Draws ile lines downwards from y: y 11 with four lines at the default spacing gives 11, 15, 19
// and 23.
void linieTekstu(QPainter &p, qreal x1, qreal x2, qreal y, int ile, qreal odstep = 4)
{
    p.setPen(QPen(QColor(150, 150, 165), 1.4));
    for (int i = 0; i < ile; ++i)
        p.drawLine(QPointF(x1, y + i * odstep), QPointF(x2, y + i * odstep));
}

void osoba(QPainter &p, QPointF glowa, qreal promien, QColor kolor)
{
    p.setPen(QPen(kolor.darker(140), 1));
    p.setBrush(kolor);
    p.drawEllipse(glowa, promien, promien);
    // Only the upper half of this ellipse is drawn, as drawChord counts in sixteenths of a degree.
    // For radius 3 at (10, 13) the box spans y 16.6 to 26.2, so the shoulders end flat at 21.4.
    QRectF tulow(glowa.x() - promien * 1.8, glowa.y() + promien * 1.2, promien * 3.6, promien * 3.2);
    p.drawChord(tulow, 0, 180 * 16);
}

void nowy(QPainter &p)
{
    kartka(p, QRectF(6, 3, 19, 26));
    p.setPen(QPen(QColor(30, 140, 50), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(24, 21), QPointF(24, 29));
    p.drawLine(QPointF(20, 25), QPointF(28, 25));
}

void otworz(QPainter &p)
{
    p.setPen(QPen(QColor(150, 100, 10), 1.2));
    p.setBrush(QColor(230, 170, 40));
    const QPainterPath tyl = wielokat({{3, 8}, {11, 8}, {13, 11}, {26, 11}, {26, 26}, {3, 26}});
    p.drawPath(tyl);
    // The front goes over the back. Both share the bottom edge from x 3 to 26, but the front's top
    // edge is moved right to 7 to 30, which makes the folder look open.
    p.setBrush(QColor(250, 205, 80));
    const QPainterPath przod = wielokat({{7, 15}, {30, 15}, {26, 26}, {3, 26}});
    p.drawPath(przod);
}

void zapisz(QPainter &p)
{
    p.setPen(QPen(QColor(20, 40, 100), 1.2));
    p.setBrush(QColor(50, 90, 180));
    const QPainterPath dyskietka = wielokat({{4, 4}, {25, 4}, {28, 7}, {28, 28}, {4, 28}});
    p.drawPath(dyskietka);
    p.setBrush(QColor(200, 205, 215));
    p.drawRect(QRectF(10, 4, 12, 8));
    p.setBrush(QColor(50, 90, 180));
    p.drawRect(QRectF(17, 5.5, 3, 5));
    p.setBrush(kPapier);
    p.drawRect(QRectF(8, 16, 16, 12));
    linieTekstu(p, 10, 22, 20, 2);
}

void drukuj(QPainter &p)
{
    // Drawn before the printer, whose body starts at y 12 and covers the sheet's lower end at 14,
    // so the paper seems to go in.
    kartka(p, QRectF(9, 3, 14, 11), 4);
    p.setPen(QPen(kKontur, 1.2));
    p.setBrush(QColor(120, 125, 135));
    p.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2);
    p.setBrush(QColor(90, 200, 90));
    p.drawEllipse(QPointF(25, 16), 1.3, 1.3);
    p.setBrush(kPapier);
    // The printed sheet comes after the body, because it lies on top of it and reaches past its
    // lower edge at 24.
    p.drawRect(QRectF(8, 20, 16, 9));
    linieTekstu(p, 10, 22, 23, 2, 3);
}

void korekta(QPainter &p)
{
    kartka(p, QRectF(4, 3, 19, 26));
    linieTekstu(p, 7, 19, 11, 4);
    // The pencil is laid out upright around the origin, then turned 45 degrees clockwise and
    // moved, so its tip (0, 10) lands near (14.9, 27.1).
    p.save();
    p.translate(22, 20);
    p.rotate(45);
    p.setPen(QPen(QColor(120, 30, 30), 1));
    p.setBrush(QColor(210, 50, 40));
    p.drawRect(QRectF(-2.5, -11, 5, 16));
    p.setBrush(QColor(240, 210, 160));
    const QPainterPath grot = wielokat({{-2.5, 5}, {2.5, 5}, {0, 10}});
    p.drawPath(grot);
    p.restore();
}

void opcje(QPainter &p)
{
    QPainterPath zebatka;
    const QPointF srodek(16, 16);
    const int zeby = 8;
    // Even steps are teeth of radius 13, odd ones gaps of radius 10. Each gives two points 0.17
    // radians either side of its angle, which makes it flat; with steps of pi / 8, about 0.39,
    // some 0.05 is left for the steep flanks.
    for (int i = 0; i < zeby * 2; ++i) {
        const qreal kat = i * std::numbers::pi / zeby;
        const qreal r = (i % 2 == 0) ? 13.0 : 10.0;
        for (int k = 0; k < 2; ++k) {
            const qreal a = kat + (k == 0 ? -0.17 : 0.17);
            const QPointF punkt(srodek.x() + r * std::cos(a), srodek.y() + r * std::sin(a));
            if (i == 0 && k == 0)
                zebatka.moveTo(punkt);
            else
                zebatka.lineTo(punkt);
        }
    }
    zebatka.closeSubpath();
    zebatka.addEllipse(srodek, 4, 4);
    // The inner circle lies within both outlines, so the odd-even rule leaves it unfilled as the
    // hole.
    zebatka.setFillRule(Qt::OddEvenFill);
    p.setPen(QPen(QColor(40, 50, 70), 1.2));
    p.setBrush(QColor(110, 125, 150));
    p.drawPath(zebatka);
}

void daneOsobowe(QPainter &p)
{
    p.setPen(QPen(QColor(40, 80, 130), 1.2));
    p.setBrush(QColor(200, 225, 250));
    p.drawRoundedRect(QRectF(2, 6, 28, 20), 3, 3);
    osoba(p, QPointF(10, 13), 3, QColor(80, 130, 200));
    linieTekstu(p, 17, 27, 12, 3);
}

void urzad(QPainter &p)
{
    p.setPen(QPen(QColor(90, 70, 40), 1.2));
    p.setBrush(QColor(225, 200, 150));
    const QPainterPath dach = wielokat({{16, 3}, {30, 11}, {2, 11}});
    p.drawPath(dach);
    p.setBrush(QColor(240, 225, 190));
    // The columns start at 5, 11.5, 18 and 24.5; the last ends at 27.5, within the base that spans
    // 3 to 29.
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(5 + i * 6.5, 13, 3, 11));
    p.setBrush(QColor(225, 200, 150));
    p.drawRect(QRectF(3, 24, 26, 4));
}

void pit11(QPainter &p)
{
    kartka(p, QRectF(5, 3, 21, 26));
    p.setPen(QColor(180, 40, 40));
    QFont f(QStringLiteral("Liberation Sans"));
    // The size is in grid units, as the painter's scale applies to text too: 12 comes out as 24
    // pixels in a 64-pixel picture.
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(5, 8, 21, 14), Qt::AlignCenter, QStringLiteral("11"));
    linieTekstu(p, 8, 22, 23, 2);
}

void importuj(QPainter &p)
{
    p.setPen(QPen(kKontur, 1.2));
    p.setBrush(QColor(170, 175, 185));
    const QPainterPath taca =
        wielokat({{3, 18}, {9, 18}, {11, 22}, {21, 22}, {23, 18}, {29, 18}, {29, 28}, {3, 28}});
    p.drawPath(taca);
    p.setPen(QPen(QColor(20, 110, 40), 1));
    p.setBrush(QColor(50, 170, 70));
    // The arrow's tip at (16, 19) ends inside the tray's notch, whose floor is at y 22.
    const QPainterPath strzalka =
        wielokat({{13, 3}, {19, 3}, {19, 11}, {23, 11}, {16, 19}, {9, 11}, {13, 11}});
    p.drawPath(strzalka);
}

void dzieci(QPainter &p)
{
    osoba(p, QPointF(11, 8), 4.5, QColor(70, 120, 200));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 120, 200));
    // Extends the body downwards at the width of the shoulders: 3.6 times radius 4.5 is 16.2,
    // starting at 11 - 8.1 = 2.9.
    p.drawRect(QRectF(2.9, 17, 16.2, 11));
    // The smaller figure comes last so that it stands in front where the two overlap.
    osoba(p, QPointF(24, 16), 3, QColor(230, 120, 60));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 120, 60));
    p.drawRect(QRectF(18.6, 21.5, 10.8, 6.5));
}

void serce(QPainter &p)
{
    QPainterPath ksztalt;
    // The curve runs from the bottom tip over the left lobe to the dip at (16, 9) and back over
    // the right one. The halves mirror each other around x 16, so a changed point needs its
    // partner changed too: 7 pairs with 25, 2 with 30.
    ksztalt.moveTo(16, 28);
    ksztalt.cubicTo(2, 19, 1, 10, 7, 6);
    ksztalt.cubicTo(11, 3.5, 15, 5, 16, 9);
    ksztalt.cubicTo(17, 5, 21, 3.5, 25, 6);
    ksztalt.cubicTo(31, 10, 30, 19, 16, 28);
    p.setPen(QPen(QColor(140, 20, 30), 1.2));
    p.setBrush(QColor(220, 40, 55));
    p.drawPath(ksztalt);
}

void wyszukaj(QPainter &p)
{
    p.setPen(QPen(QColor(90, 60, 30), 4, Qt::SolidLine, Qt::RoundCap));
    // The handle goes first: its inner end is about 8.5 from the lens centre, within the radius of
    // 9, and gets covered.
    p.drawLine(QPointF(19, 19), QPointF(28, 28));
    p.setPen(QPen(QColor(60, 70, 90), 2.2));
    p.setBrush(QColor(200, 230, 250));
    p.drawEllipse(QPointF(13, 13), 9, 9);
}

void eDeklaracje(QPainter &p)
{
    p.setPen(QPen(QColor(40, 70, 120), 1.2));
    p.setBrush(QColor(235, 240, 250));
    p.drawRect(QRectF(2, 8, 28, 19));
    QPainterPath klapa;
    klapa.moveTo(2, 8);
    klapa.lineTo(16, 19);
    klapa.lineTo(30, 8);
    // Without this the open flap would be filled as a triangle instead of showing two strokes.
    p.setBrush(Qt::NoBrush);
    p.drawPath(klapa);
    p.setPen(QColor(30, 110, 200));
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(10, 16, 12, 11), Qt::AlignCenter, QStringLiteral("@"));
}

void aktualizacja(QPainter &p)
{
    p.setPen(QPen(QColor(30, 120, 60), 3.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Each arc sweeps 150 degrees anticlockwise, from 30 and from 210, which leaves two gaps of 30
    // degrees.
    p.drawArc(QRectF(6, 6, 20, 20), 30 * 16, 150 * 16);
    p.drawArc(QRectF(6, 6, 20, 20), 210 * 16, 150 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 120, 60));
    const QPainterPath grot1 = wielokat({{25, 4}, {27, 13}, {19, 10}});
    p.drawPath(grot1);
    // The first arrowhead turned half a circle around (16, 16): (25, 4) becomes (7, 28).
    const QPainterPath grot2 = wielokat({{7, 28}, {5, 19}, {13, 22}});
    p.drawPath(grot2);
}

void pomoc(QPainter &p)
{
    p.setPen(QPen(QColor(20, 70, 150), 1.2));
    p.setBrush(QColor(60, 120, 210));
    p.drawEllipse(QPointF(16, 16), 13, 13);
    p.setPen(Qt::white);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(19);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, QStringLiteral("?"));
}

void internet(QPainter &p)
{
    p.setPen(QPen(QColor(20, 90, 140), 1.4));
    p.setBrush(QColor(120, 190, 240));
    p.drawEllipse(QPointF(16, 16), 13, 13);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(10, 3, 12, 26));
    p.drawLine(QPointF(3, 16), QPointF(29, 16));
    p.drawLine(QPointF(16, 3), QPointF(16, 29));
    // Seven units from the centre the circle of radius 13 reaches about 10.95 to each side, so 5.5
    // to 26.5 stays just within the rim.
    p.drawLine(QPointF(5.5, 9), QPointF(26.5, 9));
    p.drawLine(QPointF(5.5, 23), QPointF(26.5, 23));
}

struct Wpis {
    Rysunek rysuj;
    bool szary;
};

// A usable picture and its grey form share one function and differ in szary, as 48 and 173 do.
// Some numbers, such as 6 and 34, have no grey partner.
const std::map<int, Wpis> &zestaw()
{
    static const std::map<int, Wpis> obrazy = {
        {6, {nowy, false}},          {170, {otworz, false}},      {48, {zapisz, false}},
        {173, {zapisz, true}},       {4, {drukuj, false}},        {174, {drukuj, true}},
        {163, {korekta, false}},     {132, {korekta, true}},      {157, {opcje, false}},
        {79, {daneOsobowe, false}},  {175, {daneOsobowe, true}},  {121, {urzad, false}},
        {176, {urzad, true}},        {50, {pit11, false}},        {177, {pit11, true}},
        {23, {importuj, false}},     {178, {importuj, true}},     {172, {dzieci, false}},
        {184, {dzieci, true}},       {171, {serce, false}},       {181, {serce, true}},
        {182, {wyszukaj, false}},    {116, {eDeklaracje, false}}, {183, {eDeklaracje, true}},
        {34, {aktualizacja, false}}, {49, {pomoc, false}},        {126, {internet, false}},
        {179, {internet, true}},
    };
    return obrazy;
}

// The unusable pictures are their usable ones washed out to light grey.
void wyszarz(QImage &obraz)
{
    for (int y = 0; y < obraz.height(); ++y) {
        auto *wiersz = reinterpret_cast<QRgb *>(obraz.scanLine(y));
        for (int x = 0; x < obraz.width(); ++x) {
            // The grey is taken from the unmultiplied colour; otherwise the half-transparent edge
            // pixels would count as darker than they are.
            const QRgb c = qUnpremultiply(wiersz[x]);
            const int a = qAlpha(c);
            if (a == 0)
                continue;
            // Squeezes brightness 0 to 255 into 110 to 230: black turns 110, 128 turns 170 and
            // white 230. Alpha is kept, so the shape stays.
            const int szary = 110 + qGray(c) * 120 / 255;
            wiersz[x] = qPremultiply(qRgba(szary, szary, szary, a));
        }
    }
}

} // namespace

bool jestObrazWstazki(int numer)
{
    return zestaw().count(numer) != 0;
}

QPixmap obrazWstazki(int numer, int rozmiar)
{
    const auto it = zestaw().find(numer);
    if (it == zestaw().end() || rozmiar <= 0 || !oknaDostepne())
        return {};
    // wyszarz reads the rows as premultiplied 32-bit pixels, so this format and that function must
    // change together.
    QImage obraz(rozmiar, rozmiar, QImage::Format_ARGB32_Premultiplied);
    obraz.fill(Qt::transparent);
    {
        // The block ends the painter before the pixels are changed and converted.
        QPainter p(&obraz);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // At size 16 the factor is 0.5, so a pen of 1.2 becomes 0.6 pixels wide.
        p.scale(rozmiar / 32.0, rozmiar / 32.0);
        it->second.rysuj(p);
    }
    if (it->second.szary)
        wyszarz(obraz);
    return QPixmap::fromImage(obraz);
}

} // namespace kl
