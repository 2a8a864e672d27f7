/*
 * Draws the parts that form pages share, at fixed page coordinates where y grows upwards. The
 * page-number box goes through the installed profile, so a year can supply its own drawing; the
 * one in rok2024 is the model. The section separator is the one function here that moves the
 * caller's y.
 */
#include "annual/engine/sections/SekcjeStrony.h"

#include "annual/engine/Formularz.h"
#include "annual/profile/YearProfile.h"

namespace kl {

void ZAZAZA(Formularz &strona)
{
    strona.Linia(QPointF(165, 2740), QPointF(1930, 2740));
    strona.Tekst(QPointF(165, 2740), 0, 65, QStringLiteral("ZAZAZA"));
    strona.Tekst(QPointF(365, 2770), 1830, 30,
                 QStringLiteral("POLA JASNE WYPEŁNIA PODATNIK, POLA CIEMNE WYPEŁNIA URZĄD. WYPEŁNIĆ, DUŻYMI "
                                "DRUKOWANYMI LITERAMI, CZARNYM LUB NIEBIESKIM KOLOREM."));
}

void NUMERSTRONY(Formularz &strona, const QString &kod, int wydanie, int numer, int ilosc)
{
    profil().warianty().numerStrony.wpis(strona, kod, wydanie, numer, ilosc);
}

void rok2024::NUMERSTRONY(Formularz &strona, const QString &kod, int wydanie, int numer, int ilosc)
{
    // The box is 400 wide, so an odd page's box ends at 1530 + 400 = 1930, the right end of the
    // rules.
    const double x0 = numer % 2 == 1 ? 1530 : 165;
    strona.Prost(QPointF(x0, 200), QPointF(x0 + 400, 240));
    strona.Tekst(QPointF(x0 + 20, 195), 180, 50, kod.trimmed(), true);
    strona.Tekst(QPointF(x0 + 200, 200), 0, 30, QStringLiteral("(%1)").arg(wydanie));
    strona.Linia(QPointF(x0 + 290, 200), QPointF(x0 + 290, 240));
    strona.Tekst(QPointF(x0 + 350, 195), 0, 50, QString::number(numer), true);
    strona.Tekst(QPointF(x0 + 350, 200), 0, 30, QStringLiteral("/%1").arg(ilosc));
}

void FORMULARZWYSWIETLSEPARATORSEKCJI(Formularz &strona, double &y)
{
    strona.Linia(QPointF(165, y), QPointF(1930, y));
    y -= 10;
    strona.Linia(QPointF(165, y), QPointF(1930, y));
}

void FORMULARZWYSWIETLPRZ(Formularz &strona, int n)
{
    // The number doubles as its position: 1000 is written in a strip from 875 up to 1000.
    strona.Tekst(QPointF(1365, n - 125), 555, 125, QString::number(n), true);
}

} // namespace kl
