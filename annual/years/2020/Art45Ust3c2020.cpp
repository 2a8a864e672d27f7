/*
 * Lays out one tax-form section in two passes, one drawing the printed text and box, the other
 * adding the input field. Both take y by reference and lower it by the same amount, so starting
 * from the same height keeps field and box aligned.
 */
#include "annual/engine/sections/SekcjePola.h"
#include "annual/years/2020/Warianty2020.h"

namespace kl::rok2020 {

void FORMULARZWYSWIETLINFORMACJEODOCHODACHART45UST3C_DWIELINIE(Formularz &s, double &y, int &nr,
                                                               const QString &litera)
{
    s.Tekst(QPointF(175, y - 55), 1700, 56,
            litera.trimmed() + QStringLiteral(". DOCHODY (PRZYCHODY) WYKAZYWANE NA PODSTAWIE"));
    s.Tekst(QPointF(225, y - 105), 1645, 56, QStringLiteral("ART. 45 UST. 3C USTAWY"));
    y -= 105;
    s.FPole(QPointF(235, y - 80), QSizeF(1695, 80),
            QString::number(nr) + QStringLiteral(". Dochody (przychody)"));
    s.Tekst(QPointF(1680, y - 75), 230, 36, QStringLiteral("zł,  gr"), true);
    ++nr;
    y -= 80;
}

void FORMULARZDODAJPOLAINFORMACJIODOCHODACHART45UST3C_DWIELINIE(Formularz &s, double &y, int &n)
{
    y -= 105;
    // From y = 1000 the box spans 815 to 895 and the field starts at 820, inside it.
    const int g = static_cast<int>(y) - 75;
    sekcje::wstaw(s, n,
                  std::make_shared<CPole>(QPoint(245, g), QSize(1590, 50), QPoint(240, g), QSize(1600, 50),
                                          QString(), 3, Decimal(-1), false, true));
    y -= 80;
}

} // namespace kl::rok2020
