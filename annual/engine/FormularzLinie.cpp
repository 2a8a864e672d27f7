/*
 * Draws the lines and rectangles of a form page. Points come in page units and go through
 * naUrzadzenie before drawing; PoliczProst does its own scaling and takes off the scroll position
 * X, Y. Each method sets its colours before it draws, so none depends on what was drawn earlier.
 */
#include "annual/engine/Formularz.h"

namespace kl {

Formularz &Formularz::Linia(QPointF od, QPointF doPunktu)
{
    ustawKolor(1, -2);
    linia(naUrzadzenie(od), naUrzadzenie(doPunktu));
    return *this;
}

Formularz &Formularz::Prost(QPointF lewyDolny, QPointF prawyGorny)
{
    ustawKolor(1, -2);
    prostokat(naUrzadzenie(lewyDolny), naUrzadzenie(prawyGorny));
    return *this;
}

Formularz &Formularz::ProstK(QPointF lewyDolny, QPointF prawyGorny, int kolor)
{
    ustawKolor(kolor, -2);
    prostokat(naUrzadzenie(lewyDolny), naUrzadzenie(prawyGorny));
    return *this;
}

Formularz &Formularz::ProstW(QPointF lewyDolny, QPointF prawyGorny, int kolor)
{
    ustawKolor(kolor, kolor);
    prostokat(naUrzadzenie(lewyDolny), naUrzadzenie(prawyGorny), 1);
    return *this;
}

Formularz &Formularz::ProstR(QPointF lewyDolny, QPointF prawyGorny, std::optional<int> kolor)
{
    // Without a colour nothing is drawn, not even the outline.
    if (!kolor)
        return *this;
    ustawKolor(*kolor, *kolor);
    const QPointF a = naUrzadzenie(lewyDolny);
    const QPointF b = naUrzadzenie(prawyGorny);
    prostokat(a, b, 1);
    // The outline comes second, so the coloured area cannot cover it.
    ustawKolor(1, -2);
    prostokat(a, b);
    return *this;
}

Formularz &Formularz::ProstG(QPointF lewyDolny, QPointF prawyGorny)
{
    ustawKolor(1, -2);
    const QPointF a = naUrzadzenie(lewyDolny);
    const QPointF b = naUrzadzenie(prawyGorny);
    // Four strips, 1 device unit thick whatever the page scale: x from 10 to 50 gives side strips
    // 10 to 11 and 49 to 50.
    prostokat(a, QPointF(a.x() + 1, b.y()), 1);
    prostokat(QPointF(b.x() - 1, a.y()), b, 1);
    prostokat(a, QPointF(b.x(), a.y() + 1), 1);
    prostokat(QPointF(a.x(), b.y() - 1), b, 1);
    return *this;
}

std::vector<double> Formularz::PoliczProst(const std::vector<double> &prost) const
{
    std::vector<double> wynik(4, 0.0);
    if (prost.size() < 4)
        return wynik;
    // With wX / pX of 0.5 and X of 20, 100 becomes 30.
    wynik[0] = prost[0] * wX / pX - X;
    wynik[1] = prost[1] * wY / pY - Y;
    wynik[2] = prost[2] * wX / pX - X;
    wynik[3] = prost[3] * wY / pY - Y;
    return wynik;
}

} // namespace kl
