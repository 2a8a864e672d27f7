/*
 * Draws the choice fields of a form: rows of boxes, a single box, and texts whose rejected options
 * are struck out. The value is read as a number and compared with the position of each option,
 * then sizes are scaled from form units to the surface as for ordinary text. Colours and font are
 * set on the surface by each method as it goes, so the order of the calls matters.
 */
#include "annual/engine/Formularz.h"

#include "runtime/Conversions.h"
#include "suite/printer/Czcionka.h"

namespace kl {

namespace {

// Anything but text or a number counts as 0. That marks no box in Wybor, which counts from 1, but
// means the first option in WyborNP, which counts from 0.
Decimal wartoscTresci(const Value &tresc)
{
    if (tresc.isText())
        return val(tresc.text());
    if (tresc.isNumber())
        return tresc.number();
    return Decimal(0);
}

std::unique_ptr<Czcionka> czcionkaTekstu(std::unique_ptr<Czcionka> c, double h)
{
    c->nazwa = QStringLiteral("Arial");
    c->wysokosc = 0.9 * h;
    c->szerokosc = h / 3;
    c->stronaKodowa = 238;
    c->utworz();
    return c;
}

} // namespace

// Boxes are squares of side h centred on evenly spaced points: three boxes over a width of 200
// have centres at 0, 100 and 200. A single box is handled apart, as m - 1 would divide by zero.
Formularz &Formularz::Wybor(QPointF pozycja, QSizeF rozmiar, const Value &tresc, int m, bool lTylkoWybrana)
{
    const QPointF p = naUrzadzenie(pozycja);
    const double w = rozmiar.width() * wX / pX;
    const double h = rozmiar.height() * wY / pY;
    const Decimal n = wartoscTresci(tresc);
    for (int i = 1; i <= m; ++i) {
        // The first box sits on the left edge, the last on the right one.
        const double cx = m > 1 ? p.x() + w * (i - 1) / (m - 1) : p.x();
        const QPointF a(cx - h / 2, p.y());
        const QPointF b(cx + h / 2, p.y() + h);
        if (n == Decimal(i)) {
            ustawKolor(1, 1);
            prostokat(a, b, 1);
        } else if (!lTylkoWybrana) {
            // The background goes first and the frame second, otherwise the frame would be painted
            // over.
            ustawKolor(0, -2);
            prostokat(a, b, 1);
            ustawKolor(1, -2);
            prostokat(a, b);
        }
    }
    return *this;
}

// Takes text alone: a number draws nothing and gives nullptr. The box is centred on pozycja, and
// the width in rozmiar is not used.
Formularz *Formularz::WyborO(QPointF pozycja, QSizeF rozmiar, const Value &tresc, bool lTylkoZaznaczone)
{
    const QPointF p = naUrzadzenie(pozycja);
    const double h = rozmiar.height() * wY / pY;
    if (!tresc.isText())
        return nullptr;
    const QPointF a(p.x() - h / 2, p.y());
    const QPointF b(p.x() + h / 2, p.y() + h);
    if (val(tresc.text()) == Decimal(1)) {
        ustawKolor(1, 1);
        prostokat(a, b, 1);
    } else if (!lTylkoZaznaczone) {
        ustawKolor(0, -2);
        prostokat(a, b, 1);
        ustawKolor(1, -2);
        prostokat(a, b);
    }
    return this;
}

// teksty alternates fixed text and options, beginning with fixed text. For "I ", "yes", " / ",
// "no" and the value 1, "yes" is option 0 and is struck out, while "no" is option 1 and stays.
void Formularz::WyborNP(QPointF pozycja, double szerokoscPola, double wysokosc, const Value &tresc,
                        const std::optional<QStringList> &teksty, bool lSkreslaj, bool)
{
    (void)szerokoscPola;
    if (!teksty)
        return;
    const Decimal k0 = wartoscTresci(tresc);
    ustawKolor(1, -2);
    QPointF p = naUrzadzenie(pozycja);
    const double h = wysokosc * wY / pY;
    p.ry() += h / 5;
    // The pieces are not condensed; a long line runs past the field.
    std::unique_ptr<Czcionka> czcionka = czcionkaTekstu(nowaCzcionka(), h);
    czcionka->szerokosc = h / 3;
    czcionka->utworz();
    ustawCzcionke(czcionka.get());

    const QStringList &t = *teksty;
    const int ile = static_cast<int>(t.size());
    if (ile >= 1) {
        const double w = szerokosc(t.at(0));
        pisz(p, t.at(0));
        p.rx() += w;
    }
    // i is the 1-based place in the list and k the option number; i moves by two for each step of
    // k, past the option and the fixed text after it.
    int i = 2;
    int k = 0;
    while (i <= ile) {
        const QString &opcja = t.at(i - 1);
        const double ow = szerokosc(opcja);
        pisz(p, opcja);
        if (k0 != Decimal(k) && lSkreslaj)
            linia(QPointF(p.x(), p.y() + h / 4), QPointF(p.x() + ow, p.y() + h / 4));
        p.rx() += ow;
        ++i;
        if (i <= ile) {
            pisz(p, t.at(i - 1));
            p.rx() += szerokosc(t.at(i - 1));
            ++i;
        }
        ++k;
    }
    ustawCzcionke(nullptr);
}

// Narrows the letters until the text fits, and strikes it out when nSkreslenie is 1. Empty or
// non-text content is written as one space.
Formularz &Formularz::WyborS(QPointF pozycja, double szerokoscPola, double wysokosc, const Value &tresc,
                             int nSkreslenie)
{
    QString t = tresc.isText() ? tresc.text() : QString();
    if (t.isEmpty())
        t = QStringLiteral(" ");
    ustawKolor(1, -2);
    QPointF p = naUrzadzenie(pozycja);
    const double w = szerokoscPola * wX / pX;
    const double h = wysokosc * wY / pY;
    p.ry() += h / 5;
    std::unique_ptr<Czcionka> czcionka = czcionkaTekstu(nowaCzcionka(), h);
    ustawCzcionke(czcionka.get());
    if (w > 0) {
        for (double c = h / 3; c >= 1; c -= 1) {
            czcionka->szerokosc = c;
            czcionka->utworz();
            ustawCzcionke(czcionka.get());
            if (szerokosc(t) <= w)
                break;
        }
    }
    pisz(p, t);
    // Measured again because the loop may have narrowed the font, which therefore has to stay
    // selected until the line is drawn.
    if (nSkreslenie == 1)
        linia(QPointF(p.x(), p.y() + h / 4), QPointF(p.x() + szerokosc(t), p.y() + h / 4));
    ustawCzcionke(nullptr);
    return *this;
}

} // namespace kl
