#include "annual/engine/Formularz.h"
#include "annual/years/2019/Warianty2019.h"

namespace kl::rok2019 {

void NUMERSTRONY(Formularz &strona, const QString &kod, int wydanie, int numer, int ilosc)
{
    const double x0 = numer % 2 == 1 ? 1530 : 165;
    strona.Prost(QPointF(x0, 200), QPointF(x0 + 400, 240));
    strona.Tekst(QPointF(x0 + 20, 195), 200, 50, kod.trimmed(), true);
    strona.Tekst(QPointF(x0 + 220, 200), 0, 30, QStringLiteral("(%1)").arg(wydanie));
    strona.Linia(QPointF(x0 + 290, 200), QPointF(x0 + 290, 240));
    // The page number and the count are one text of the large letters.
    strona.Tekst(QPointF(x0 + 320, 195), 0, 50, QStringLiteral("%1/%2").arg(numer).arg(ilosc));
}

} // namespace kl::rok2019
