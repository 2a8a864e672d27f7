/*
 * Writes and measures field text in Arial scaled from form units to the surface. Fields taller
 * than 250 are broken into lines of fixed letter width, while lower ones get a single line whose
 * letters are narrowed until it fits. Each method owns its font just for the call, so the font is
 * deselected before it is destroyed.
 */
#include "annual/engine/Formularz.h"

#include "suite/printer/Czcionka.h"

namespace kl {

namespace {

// Text made of spaces alone counts as empty; a line break does not.
bool pustyTekst(const QString &t)
{
    for (QChar c : t)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

void ustawCzcionkeFormularza(Czcionka &c, double h)
{
    c.nazwa = QStringLiteral("Arial");
    c.wysokosc = 0.9 * h;
    c.szerokosc = h / 3;
    c.stronaKodowa = 238;
}

} // namespace

// Counts from start, which is 1-based. A CR is included in the count, so the line takes its break
// along: "AB", CR, "CD" from 1 gives at most 3. A width of 100 with letters of 8 gives 12, raised
// to 18.
int Formularz::ileMozeSieZmiescicWLinii(const QString &tekst, int start, double szerokosc,
                                        const Czcionka &czcionka) const
{
    const int pozostalo = static_cast<int>(tekst.size()) - start + 1;
    const double srednia = czcionka.szerokosc;
    // Estimate generously; the caller shortens the line until it fits.
    const int szacunek =
        srednia > 0 ? static_cast<int>(static_cast<double>(static_cast<long long>(szerokosc / srednia)) * 1.5)
                    : pozostalo;
    int ile = std::min(pozostalo, szacunek);
    const qsizetype cr = start >= 1 ? tekst.indexOf(QChar(13), start - 1) : -1;
    if (cr >= 0)
        ile = std::min(ile, static_cast<int>(cr + 1) - start + 1);
    return ile;
}

bool Formularz::poleMultilini() const
{
    const CPole *f = pole(aktPole);
    return f && f->size.height() > 250 && f->typ == 0;
}

// koniec is written for a single line alone and stays untouched for empty or non-text values.
Formularz &Formularz::Tekst(QPointF pozycja, double szerokoscPola, double wysokosc, const Value &tekst,
                            bool lPrawo, bool lSrodek, double *koniec)
{
    if (!tekst.isText())
        return *this;
    const QString t = tekst.text();
    if (t.isEmpty() || pustyTekst(t))
        return *this;
    const bool wieleLinii = wysokosc > 250;
    if (wieleLinii) {
        // The first line takes the top 4 mm of the field.
        pozycja.ry() += wysokosc - 40;
        wysokosc = 40;
    }
    ustawKolor(1, -2);
    QPointF p = naUrzadzenie(pozycja);
    const double w = szerokoscPola * wX / pX;
    const double h = wysokosc * wY / pY;
    p.ry() += h / 5;

    std::unique_ptr<Czcionka> czcionka = nowaCzcionka();
    ustawCzcionkeFormularza(*czcionka, h);
    czcionka->utworz();
    ustawCzcionke(czcionka.get());

    if (wieleLinii) {
        if (w > 0) {
            int start = 1;
            int ile = ileMozeSieZmiescicWLinii(t, start, w, *czcionka);
            while (start <= t.size() && ile > 0) {
                const QString linia = t.mid(start - 1, ile);
                const double lw = szerokosc(linia);
                if (lw <= w) {
                    QPointF kopia = p;
                    if (lPrawo)
                        kopia.rx() += w - lw;
                    else if (lSrodek)
                        kopia.rx() += (w - lw) / 2;
                    pisz(kopia, linia);
                    start += ile;
                    ile = ileMozeSieZmiescicWLinii(t, start, w, *czcionka);
                    p.ry() -= h + 5;
                } else {
                    // One character less is tried until the line fits, so breaks fall between
                    // characters, not words. If not even one fits, ile reaches 0 and the loop
                    // ends.
                    --ile;
                }
            }
        }
    } else {
        if (w > 0) {
            // A height of 30 tries letter widths 10, 9 and so on down to 1. If none fits, the
            // narrowest stays and the text runs past the field.
            for (double c = h / 3; c >= 1; c -= 1) {
                czcionka->szerokosc = c;
                czcionka->utworz();
                ustawCzcionke(czcionka.get());
                if (szerokosc(t) <= w)
                    break;
            }
        }
        const double tw = szerokosc(t);
        double k = 0;
        if (lPrawo) {
            // For right-aligned text k is where the text begins, otherwise where it ends.
            p.rx() += w - tw;
            k = p.x();
        } else if (lSrodek) {
            p.rx() += (w - tw) / 2;
            k = p.x() + tw;
        } else {
            k = p.x() + tw;
        }
        pisz(p, t);
        // Adding X and dividing by the scale turns the surface position back into form units.
        if (koniec)
            *koniec = (k + X) * pX / wX;
    }
    ustawCzcionke(nullptr);
    return *this;
}

// Gives the width in form units at the full letter width h / 3, so text that Tekst has to narrow
// measures wider here than it is drawn. Empty text is measured as one space.
std::optional<double> Formularz::TekstWielkosc(double wysokosc, const Value &tekst)
{
    if (!tekst.isText())
        return std::nullopt;
    QString t = tekst.text();
    if (t.isEmpty())
        t = QStringLiteral(" ");
    const double h = wysokosc * wY / pY;
    std::unique_ptr<Czcionka> czcionka = nowaCzcionka();
    ustawCzcionkeFormularza(*czcionka, h);
    czcionka->utworz();
    ustawCzcionke(czcionka.get());
    czcionka->szerokosc = h / 3;
    czcionka->utworz();
    ustawCzcionke(czcionka.get());
    const double tw = szerokosc(t);
    ustawCzcionke(nullptr);
    return tw * pX / wX;
}

} // namespace kl
