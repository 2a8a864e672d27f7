/*
 * Paints the toolbar pictures, the desktop background tile and a plus sign in code instead of
 * loading image files. obrazPaska() checks its number, makes a transparent square and passes a
 * slightly inset rectangle to one of the drawing helpers, which place their shapes as fractions of
 * it, so one routine serves both sizes. The helpers set the painter's pen and brush and do not
 * restore them, so each sets its own before drawing. Without a QApplication the functions that
 * return pictures give a null QPixmap.
 */
#include "accounting/shell/okno/ObrazyOkna.h"

#include "suite/core/display/DPISCALE.h"

#include <QApplication>
#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <array>
#include <cmath>

namespace kl::wertola {

namespace {

// Pixmaps and the style need a GUI application. The cast gives null both when there is no instance
// and when only a QCoreApplication is running.
bool jestGui()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

int px(double jednostki)
{
    // At least 1, because a pixmap of size zero is null and cannot be painted on.
    return std::max(1, int(std::lround(DPISCALE::Scale(jednostki))));
}

// The hue moves on by 47 degrees per number: 1 gives 47, 2 gives 94 and 8 gives 376 - 360 = 16. As
// 47 and 360 have no common factor, a hue comes back only after 360 numbers.
QColor kolorNumeru(int numer)
{
    // Neighbouring numbers get clearly different hues.
    return QColor::fromHsv((numer * 47) % 360, 150, 200);
}

// Border width and corner radius both follow the tile's width, so the proportions stay the same at
// either size.
void kafelek(QPainter &p, const QRectF &r, const QColor &kolor)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, kolor.lighter(130));
    g.setColorAt(1, kolor.darker(115));
    p.setPen(QPen(kolor.darker(150), r.width() / 24.0));
    p.setBrush(g);
    p.drawRoundedRect(r, r.width() / 6.0, r.width() / 6.0);
}

void kalendarz(QPainter &p, const QRectF &r)
{
    kafelek(p, r, QColor(235, 235, 235));
    // The red header takes the top 30 percent and is painted over the tile; the grid starts below
    // it, at 40 percent.
    QRectF gora(r.left(), r.top(), r.width(), r.height() * 0.3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 50, 50));
    p.drawRoundedRect(gora, r.width() / 8.0, r.width() / 8.0);
    // The lower limit matters for small pictures: at 16 pixels r is about 14 wide, and a twentieth
    // of that would be a pen of only 0.7.
    p.setPen(QPen(QColor(90, 90, 90), std::max(1.0, r.width() / 20.0)));
    for (int i = 1; i < 4; ++i) {
        const double x = r.left() + r.width() * i / 4.0;
        p.drawLine(QPointF(x, r.top() + r.height() * 0.4), QPointF(x, r.bottom() - r.height() * 0.1));
    }
    for (int j = 0; j < 3; ++j) {
        const double y = r.top() + r.height() * (0.45 + 0.2 * j);
        p.drawLine(QPointF(r.left() + r.width() * 0.1, y), QPointF(r.right() - r.width() * 0.1, y));
    }
}

// Painted from back to front: roof, wall, door. Wall and door both end at 98 percent of the height
// (0.4 + 0.58 and 0.6 + 0.38), so the door stands on the same base line.
void magazyn(QPainter &p, const QRectF &r)
{
    QPainterPath dach;
    dach.moveTo(r.left(), r.top() + r.height() * 0.4);
    dach.lineTo(r.center().x(), r.top());
    dach.lineTo(r.right(), r.top() + r.height() * 0.4);
    dach.closeSubpath();
    p.setPen(QPen(QColor(110, 60, 20), r.width() / 20.0));
    p.setBrush(QColor(190, 90, 40));
    p.drawPath(dach);
    p.setBrush(QColor(215, 185, 140));
    p.drawRect(
        QRectF(r.left() + r.width() * 0.1, r.top() + r.height() * 0.4, r.width() * 0.8, r.height() * 0.58));
    p.setBrush(QColor(120, 80, 40));
    p.drawRect(
        QRectF(r.left() + r.width() * 0.35, r.top() + r.height() * 0.6, r.width() * 0.3, r.height() * 0.38));
}

void ksiega(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(QColor(20, 50, 110), r.width() / 20.0));
    p.setBrush(QColor(50, 100, 190));
    // Pulling in both sides by 12 percent leaves a cover 76 percent as wide as r, which makes it
    // upright instead of square.
    p.drawRoundedRect(r.adjusted(r.width() * 0.12, 0, -r.width() * 0.12, 0), r.width() / 12.0,
                      r.width() / 12.0);
    p.setBrush(Qt::white);
    p.drawRect(
        QRectF(r.left() + r.width() * 0.3, r.top() + r.height() * 0.15, r.width() * 0.45, r.height() * 0.2));
}

void notatka(QPainter &p, const QRectF &r)
{
    QPainterPath kartka;
    // The outline runs clockwise from the top left. The step from 70 percent of the width at the
    // top edge to 90 percent at a fifth of the height cuts off the corner.
    kartka.moveTo(r.left() + r.width() * 0.1, r.top());
    kartka.lineTo(r.right() - r.width() * 0.3, r.top());
    kartka.lineTo(r.right() - r.width() * 0.1, r.top() + r.height() * 0.2);
    kartka.lineTo(r.right() - r.width() * 0.1, r.bottom());
    kartka.lineTo(r.left() + r.width() * 0.1, r.bottom());
    kartka.closeSubpath();
    p.setPen(QPen(QColor(150, 130, 30), r.width() / 20.0));
    p.setBrush(QColor(255, 240, 140));
    p.drawPath(kartka);
    p.setPen(QPen(QColor(120, 110, 60), std::max(1.0, r.width() / 24.0)));
    for (int i = 0; i < 4; ++i) {
        const double y = r.top() + r.height() * (0.35 + 0.15 * i);
        p.drawLine(QPointF(r.left() + r.width() * 0.22, y), QPointF(r.right() - r.width() * 0.22, y));
    }
}

} // namespace

QPixmap obrazPaska(int numer, BibliotekaObrazow biblioteka)
{
    // Rejecting numbers below 1 here also keeps the conversion to size_t further down from
    // wrapping round.
    if (numer < 1 || numer > ostatniObrazPaska || !jestGui())
        return {};
    const int bok = px(biblioteka == BibliotekaObrazow::Duze ? 32 : 16);
    QPixmap obraz(bok, bok);
    obraz.fill(Qt::transparent);
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    // The margin of 6 percent on each side leaves room for the outlines, since half of a pen's
    // width falls outside the shape it draws.
    const QRectF r(bok * 0.06, bok * 0.06, bok * 0.88, bok * 0.88);
    switch (numer) {
    case 185:
        kalendarz(p, r);
        break;
    case 198:
        magazyn(p, r);
        break;
    case 197:
        ksiega(p, r);
        break;
    case 287:
        notatka(p, r);
        break;
    default: {
        // Every other number: a tile of its own colour with one of the
        // style's standard pictures.
        static constexpr std::array<QStyle::StandardPixmap, 12> wzory{QStyle::SP_FileIcon,
                                                                      QStyle::SP_DirIcon,
                                                                      QStyle::SP_DriveHDIcon,
                                                                      QStyle::SP_ComputerIcon,
                                                                      QStyle::SP_DesktopIcon,
                                                                      QStyle::SP_TrashIcon,
                                                                      QStyle::SP_FileDialogDetailedView,
                                                                      QStyle::SP_DialogSaveButton,
                                                                      QStyle::SP_BrowserReload,
                                                                      QStyle::SP_MessageBoxInformation,
                                                                      QStyle::SP_DialogApplyButton,
                                                                      QStyle::SP_DirHomeIcon};
        kafelek(p, r, kolorNumeru(numer));
        // The remainder picks the picture: 13 % 12 = 1 gives SP_DirIcon. Numbers twelve apart
        // share a picture and differ by the colour of their tile.
        const QIcon ikona = QApplication::style()->standardIcon(wzory[size_t(numer) % wzory.size()]);
        // The picture fills 60 percent of the square and is centred: for 32 pixels, w is 19 and
        // the offset (32 - 19) / 2 = 6.
        const int w = int(bok * 0.6);
        ikona.paint(&p, QRect((bok - w) / 2, (bok - w) / 2, w, w));
        break;
    }
    }
    return obraz;
}

QPixmap obrazPulpitu()
{
    if (!jestGui())
        return {};
    // A fixed size that does not go through px(), so the tile is not scaled with the display.
    const int bok = 64;
    QPixmap obraz(bok, bok);
    obraz.fill(QColor(52, 96, 140));
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(62, 108, 154), 2));
    // Diagonals that meet across the tile's edges, so the tiling shows no seams.
    p.drawLine(0, bok, bok, 0);
    // These two lines touch the tile only at its top left and bottom right corners. They fill in
    // the part of the 2-wide stroke that the main diagonals of the neighbouring tiles would
    // otherwise lose at the edge.
    p.drawLine(-bok / 2, bok / 2, bok / 2, -bok / 2);
    p.drawLine(bok / 2, bok + bok / 2, bok + bok / 2, bok / 2);
    return obraz;
}

QPixmap obrazDodawania(int wysokosc)
{
    if (!jestGui())
        return {};
    // A height of zero or less still gives a picture of 8 by 8 pixels.
    const int bok = std::max(8, wysokosc);
    QPixmap obraz(bok, bok);
    obraz.fill(Qt::transparent);
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen is an eighth of the side but at least 2, so a side of 24 gives 3 and a side of 8
    // gives 2 instead of 1. The round caps reach half a pen past the line ends, which the margin
    // of a quarter leaves room for.
    p.setPen(QPen(QColor(40, 130, 40), std::max(2.0, bok / 8.0), Qt::SolidLine, Qt::RoundCap));
    const double m = bok * 0.25;
    p.drawLine(QPointF(bok / 2.0, m), QPointF(bok / 2.0, bok - m));
    p.drawLine(QPointF(m, bok / 2.0), QPointF(bok - m, bok / 2.0));
    return obraz;
}

} // namespace kl::wertola
