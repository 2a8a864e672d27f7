/*
 * Draws the program's bitmaps and icon in code and offers them by number. bitmapaProgramu picks
 * the drawing function for a number, and zainstalujZasobyProgramu hands that function to BITMAPA,
 * so pictures are drawn on request. The sponsor picture marks its transparent part with a fixed
 * colour, which bezKoloru can turn into real transparency; the others start from a transparent
 * pixmap.
 */
#include "annual/shell/widgets/ZasobyProgramu.h"

#include "suite/core/widgets/PolozenieOdDolu.h"
#include "suite/core/widgets/Wielokat.h"
#include "suite/core/widgets/browse/BITMAPA.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace kl {

namespace {

const QColor tloPrzycisku(0, 0, 0, 0);

// A plus (or minus) in a round badge over the word, in colour or in grey.
QPixmap przyciskZnaku(QSize rozmiar, bool plus, bool wKolorze)
{
    QPixmap obraz(rozmiar);
    obraz.fill(tloPrzycisku);
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor znak = !wKolorze ? QColor(150, 150, 150) : plus ? QColor(46, 160, 67) : QColor(204, 51, 51);
    const QColor obwodka = !wKolorze ? QColor(120, 120, 120) : znak.darker(130);
    const QColor napis = wKolorze ? QColor(40, 40, 40) : QColor(130, 130, 130);
    const double srodekX = rozmiar.width() / 2.0;
    const double promien = 22;
    // The badge spans 6 to 50 from the top, which leaves room for the word's box at 54 to 76 in a
    // picture 78 high.
    const QPointF srodek(srodekX, 6 + promien);
    p.setPen(QPen(obwodka, 2));
    p.setBrush(znak);
    p.drawEllipse(srodek, promien, promien);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The bar is 26 x 7 around the badge's centre; the plus adds the same bar turned upright.
    p.drawRoundedRect(QRectF(srodekX - 13, srodek.y() - 3.5, 26, 7), 2, 2);
    if (plus)
        p.drawRoundedRect(QRectF(srodekX - 3.5, srodek.y() - 13, 7, 26), 2, 2);
    QFont czcionka(QStringLiteral("Liberation Sans"));
    czcionka.setPixelSize(15);
    czcionka.setBold(true);
    p.setFont(czcionka);
    p.setPen(napis);
    p.drawText(QRectF(0, 54, rozmiar.width(), 22), Qt::AlignCenter,
               plus ? QStringLiteral("dołącz") : QStringLiteral("odłącz"));
    return obraz;
}

// Drawn without smoothing, so that no pixel mixes the ground into the
// picture and the ground alone turns transparent.
QPixmap sponsor()
{
    QPixmap obraz(200, 110);
    // Has to be the very colour that callers remove, so it comes from the shared function.
    obraz.fill(kolorPrzezroczystyProgramu());
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    QPainterPath serce;
    serce.moveTo(100, 62);
    // The two curves mirror each other about x = 100 (60 with 140, 78 with 122) and meet at the
    // notch and at the tip.
    serce.cubicTo(60, 36, 78, 6, 100, 24);
    serce.cubicTo(122, 6, 140, 36, 100, 62);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 20, 40));
    p.drawPath(serce);
    QFont czcionka(QStringLiteral("Liberation Sans"));
    czcionka.setPixelSize(16);
    czcionka.setBold(true);
    czcionka.setStyleStrategy(QFont::NoAntialias);
    p.setFont(czcionka);
    p.setPen(QColor(110, 10, 30));
    p.drawText(QRectF(0, 70, 200, 30), Qt::AlignCenter, QStringLiteral("Przekaż 1,5% podatku"));
    return obraz;
}

// Draws the sheet in a 64 x 64 grid and lets the painter scale it: side 16 gives a factor of 0.25,
// side 256 a factor of 4.
QPixmap arkusz(int bok)
{
    QPixmap obraz(bok, bok);
    obraz.fill(Qt::transparent);
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(bok / 64.0, bok / 64.0);
    const QPainterPath kartka = wielokat({{10, 2}, {42, 2}, {54, 14}, {54, 62}, {10, 62}});
    p.setPen(QPen(QColor(90, 90, 90), 2));
    p.setBrush(Qt::white);
    p.drawPath(kartka);
    p.setBrush(QColor(220, 220, 220));
    p.drawPolygon(QPolygonF({QPointF(42, 2), QPointF(42, 14), QPointF(54, 14)}));
    p.setPen(QPen(QColor(180, 180, 180), 2));
    for (int y : {44, 50, 56})
        p.drawLine(QPointF(16, y), QPointF(48, y));
    QFont czcionka(QStringLiteral("Liberation Sans"));
    czcionka.setPixelSize(17);
    czcionka.setBold(true);
    p.setFont(czcionka);
    p.setPen(QColor(200, 30, 40));
    p.drawText(QRectF(10, 16, 44, 22), Qt::AlignCenter, QStringLiteral("PIT"));
    return obraz;
}

} // namespace

QColor kolorPrzezroczystyProgramu()
{
    return QColor(255, 0, 255);
}

QPixmap bezKoloru(const QPixmap &obraz, const QColor &kolor)
{
    if (obraz.isNull())
        return obraz;
    // This format keeps each pixel as one 32-bit value with colours not multiplied by alpha, which
    // the cast and the comparison below need.
    QImage rysunek = obraz.toImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb szukany = kolor.rgb();
    for (int y = 0; y < rysunek.height(); ++y) {
        auto *wiersz = reinterpret_cast<QRgb *>(rysunek.scanLine(y));
        for (int x = 0; x < rysunek.width(); ++x)
            if ((wiersz[x] | 0xff000000u) == (szukany | 0xff000000u))
                wiersz[x] = qRgba(0, 0, 0, 0);
    }
    return QPixmap::fromImage(rysunek);
}

QPixmap bitmapaProgramu(int numer)
{
    // Pixmaps need a running GUI, so without one the result is a null pixmap.
    if (!oknaDostepne())
        return {};
    switch (numer) {
    case 11:
        return przyciskZnaku(QSize(102, 78), true, false);
    case 13:
        return przyciskZnaku(QSize(102, 78), true, true);
    case 12:
        return przyciskZnaku(QSize(98, 78), false, false);
    case 14:
        return przyciskZnaku(QSize(98, 78), false, true);
    case 121:
        return sponsor();
    default:
        return {};
    }
}

QIcon ikonaProgramu(int numer)
{
    if (numer != 1 || !oknaDostepne())
        return {};
    QIcon ikona;
    // Each size is drawn separately, so the lines are not blurred by scaling a finished picture.
    for (int bok : {16, 24, 32, 48, 64, 128, 256})
        ikona.addPixmap(arkusz(bok));
    return ikona;
}

void zainstalujZasobyProgramu()
{
    BITMAPA::ustawZrodloProgramu(&bitmapaProgramu);
}

} // namespace kl
