/*
 * Builds a fixed form page and counts the ink-coloured pixels in a picture of it. The builder
 * gives the page its size, a background callback and one CPole per slot; the counter maps a page
 * rectangle to pixels and tests each one. Both halves use 2100 x 2950 units on 800 x 1123 pixels,
 * and these must stay equal or the counts come from the wrong place.
 */
#include "StronaTestowa.h"

#include "annual/engine/StanFormularzy.h"

#include <cmath>

namespace kl::test {

namespace {
std::shared_ptr<CPole> pole(QPoint pos, QSize size, const QString &tresc, int typ, int dl = 1,
                            bool pola = false, bool editable = true)
{
    // The active area is the writing area grown by 10 units on every side: (200, 2200) with 600 x
    // 60 gives (190, 2190) with 620 x 80.
    return std::make_shared<CPole>(pos, size, pos - QPoint(10, 10), size + QSize(20, 20), tresc, typ,
                                   Decimal(dl), pola, editable);
}
} // namespace

std::shared_ptr<Formularz> zrobStroneTestowa(KLGrupaZakladek *Z, ZakladkaFormularza *Zz)
{
    auto f = std::make_shared<Formularz>(ILE_POL, 2100, 2950, 800, 1123, Z, Zz);
    // The shade is read when this callback runs, not when the page is built.
    f->Tlo = [](Formularz &s) {
        s.Linia({100, LINIA_GORNA}, {2000, LINIA_GORNA});
        s.Linia({100, LINIA_DOLNA}, {2000, LINIA_DOLNA});
        s.ProstR({100, 2600}, {600, 2800}, stanFormularzy().FormCiemny.value_or(0));
    };
    // Field numbers start at 1 and slots at 0.
    f->Pole[TEKST - 1] = pole({200, 2200}, {600, 60}, QStringLiteral("ABC"), 0, 50);
    f->Pole[KWOTA - 1] = pole({1000, 2200}, {600, 60}, QStringLiteral("123.45"), 3, 1000000);
    f->Pole[GRZEBIEN - 1] = pole({200, 2000}, {500, 60}, QStringLiteral("123"), 1, 5, true);
    f->Pole[DATA - 1] = pole({1000, 2000}, {540, 60}, QStringLiteral("01022024"), 4);
    f->Pole[MIESIAC - 1] = pole({200, 1800}, {390, 60}, QStringLiteral("052024"), 5);
    f->Pole[WYBOR - 1] = pole({1117, 1800}, {600, 20}, QStringLiteral("2"), 20, 3);
    f->Pole[ZNACZNIK - 1] = pole({230, 1600}, {260, 20}, QStringLiteral("1"), 22);
    auto np = pole({200, 1400}, {1600, 50}, QStringLiteral("0"), 23);
    np->aNiepotrzebneSkreslic =
        QStringList{QStringLiteral("1. "), QStringLiteral("Identyfikator podatkowy NIP"),
                    QStringLiteral(" / "), QStringLiteral("numer PESEL"), QStringLiteral(" podatnika")};
    f->Pole[SKRESLENIE - 1] = np;
    f->Pole[WYBOR_S - 1] = pole({1000, 1600}, {400, 50}, QStringLiteral("tak"), 21, 1);
    f->Pole[OPIS - 1] = pole({200, 1200}, {400, 50}, QStringLiteral("Info"), -1, 10, false, false);
    f->Pole[ZASLEPKA - 1] = pole({1000, 1200}, {400, 50}, QStringLiteral("XYZ"), -2, 10, false, false);
    f->Pole[CALKOWITA - 1] = pole({1000, 1000}, {400, 50}, QStringLiteral("-5"), 6, 100000);
    return f;
}

bool jestAtrament(QRgb p)
{
    // White fails on red, neutral grey on the required lead of 60 over red.
    return qBlue(p) > 120 && qRed(p) < 160 && qGreen(p) < 160 && qBlue(p) > qRed(p) + 60;
}

int atrament(const QImage &obraz, const QRectF &r, double wysokoscBitmapy, double skala)
{
    const double kx = 800 * skala / 2100;
    const double ky = 1123 * skala / 2950;
    // Edges round outwards so partly covered pixels count: x 200 to 800 gives columns 76 to 304.
    const int x1 = static_cast<int>(std::floor(r.left() * kx));
    const int x2 = static_cast<int>(std::ceil(r.right() * kx));
    // y upwards on the page, downwards in the picture.
    const int y1 = static_cast<int>(std::floor(wysokoscBitmapy - r.bottom() * ky));
    const int y2 = static_cast<int>(std::ceil(wysokoscBitmapy - r.top() * ky));
    int ile = 0;
    // Clipped to the picture, so a rectangle wholly outside it counts 0.
    for (int y = std::max(0, y1); y < std::min(obraz.height(), y2); ++y)
        for (int x = std::max(0, x1); x < std::min(obraz.width(), x2); ++x)
            ile += jestAtrament(obraz.pixel(x, y));
    return ile;
}

} // namespace kl::test
