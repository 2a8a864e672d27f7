/*
 * Draws text spread over comb boxes, one character to a box, for plain fields and for dates. The
 * public methods choose the text, the number of boxes and the place of each box; grzebien turns
 * that into lines and characters on the device. Character i goes to box i, so a separator in a
 * date text would take up a box of its own.
 */
#include "annual/engine/Formularz.h"

#include "suite/printer/Czcionka.h"

namespace kl {

namespace {

bool tylkoOdstepy(const QString &t)
{
    for (QChar c : t)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QChar(13) && c != QChar(10))
            return false;
    return true;
}

QString tekstDaty(const Value &tresc)
{
    const QString t = tresc.isText() ? tresc.text() : QString();
    // An empty date still shows its combs.
    return t.isEmpty() ? QStringLiteral(" ") : t;
}

} // namespace

void Formularz::grzebien(QPointF pozycja, double szerokoscPola, double wysokosc, const QString &tresc, int n,
                         double jednostki, const std::function<std::pair<double, double>(int)> &pudelko,
                         int nKursor, bool lBezGrzebienia)
{
    ustawKolor(1, -2);
    const double dx = pozycja.x() * wX / pX - X;
    const double dy = pozycja.y() * wY / pY - Y;
    const double dw = szerokoscPola * wX / pX;
    const double dh = wysokosc * wY / pY;
    const double by = dy + dh / 5;
    // One unit of width: a date field 90 wide with 9 units gets 10 a unit, so box 3, from 2.5 to
    // 3.5, spans 25 to 35.
    const double u = dw / jednostki;

    std::unique_ptr<Czcionka> czcionka = nowaCzcionka();
    czcionka->nazwa = QStringLiteral("Arial");
    czcionka->wysokosc = 0.9 * dh;
    czcionka->szerokosc = dh / 3;
    czcionka->stronaKodowa = 238;
    czcionka->utworz();
    ustawCzcionke(czcionka.get());
    ustawKolor(1, -2);

    // With dh 50 the text stands at dy + 10 and the rule at dy + 5, and the side strokes join the
    // two levels.
    const double regula = by - dh / 10;
    for (int i = 1; i <= n; ++i) {
        const auto [a, b] = pudelko(i);
        const double L = dx + a * u;
        const double R = dx + b * u;
        if (!lBezGrzebienia) {
            linia(QPointF(L, regula), QPointF(R, regula));
            linia(QPointF(R, regula), QPointF(R, by));
            linia(QPointF(L, regula), QPointF(L, by));
        }
        QString c = i <= tresc.size() ? QString(tresc.at(i - 1)) : QString();
        // Measured before the cursor bar joins the text, so the bar does not count in the
        // centring.
        const double w = szerokosc(c);
        // The bar goes before the character at the cursor; past the last box, such as 9 with 8
        // boxes, it follows the last character. Zero draws no bar.
        if (nKursor > 0) {
            if (nKursor <= n && i == nKursor)
                c = QLatin1Char('|') + c;
            else if (nKursor > n && i == n)
                c += QLatin1Char('|');
        }
        pisz(QPointF((L + R) / 2 - w / 2, by), c);
    }
    // Deselected while czcionka still lives; it is destroyed when this method returns.
    ustawCzcionke(nullptr);
}

Formularz &Formularz::TekstPola(QPointF pozycja, double szerokoscPola, double wysokosc, const Value &tresc,
                                int n, int nKursor, bool lBezGrzebienia)
{
    // A blank field gets no combs at all here, and the test of n keeps grzebien from dividing by
    // zero units.
    if (!tresc.isText() || tresc.text().isEmpty() || tylkoOdstepy(tresc.text()) || n <= 0)
        return *this;
    grzebien(
        pozycja, szerokoscPola, wysokosc, tresc.text(), n, n,
        [](int i) { return std::pair<double, double>(i - 1, i); }, nKursor, lBezGrzebienia);
    return *this;
}

Formularz &Formularz::TekstData(QPointF pozycja, double szerokoscPola, double wysokosc, const Value &tresc,
                                int nKursor, bool lBezGrzebienia)
{
    // Day 0-2, a half-unit gap, month 2.5-4.5, a gap, year 5-9.
    grzebien(
        pozycja, szerokoscPola, wysokosc, tekstDaty(tresc), 8, 9,
        [](int i) {
            if (i <= 2)
                return std::pair<double, double>(i - 1, i);
            if (i <= 4)
                return std::pair<double, double>(i - 0.5, i + 0.5);
            return std::pair<double, double>(i, i + 1);
        },
        nKursor, lBezGrzebienia);
    return *this;
}

Formularz &Formularz::TekstDataM(QPointF pozycja, double szerokoscPola, double wysokosc, const Value &tresc,
                                 int nKursor, bool lBezGrzebienia)
{
    // Month 0-2, a half-unit gap, year 2.5-6.5.
    grzebien(
        pozycja, szerokoscPola, wysokosc, tekstDaty(tresc), 6, 6.5,
        [](int i) {
            if (i <= 2)
                return std::pair<double, double>(i - 1, i);
            // Box 6 ends at 6.5, which is the full width in units.
            return std::pair<double, double>(i - 0.5, i + 0.5);
        },
        nKursor, lBezGrzebienia);
    return *this;
}

} // namespace kl
