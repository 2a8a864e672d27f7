/*
 * Gives the pages one set of drawing calls and picks the receiver again at every call from the
 * current print job. When neither a drawing output nor a presentation space is there, the
 * primitives do nothing. Positions are passed on to the receiver unchanged, so callers convert
 * them beforehand with naUrzadzenie.
 */
#include "annual/engine/Formularz.h"

#include "suite/printer/DRUKARKAEXTFONT.h"
#include "suite/printer/PrzestrzenPrezentacji.h"
#include "suite/printer/WyjscieDruku.h"

// Where the page's primitives draw: the output object of a print job that is
// not a system printer draws with its own operations, everything else goes
// to the page's presentation space.

namespace kl {

bool Formularz::przezWyjscie() const
{
    const auto &wyjscie = oDruk();
    return wyjscie && !wyjscie->jestDrukarka();
}

std::unique_ptr<Czcionka> Formularz::nowaCzcionka() const
{
    // The test differs from przezWyjscie: a system printer job also gets DRUKARKAEXTFONT, while a
    // PDF job or no job at all gets the plain font.
    const auto &wyjscie = oDruk();
    if (wyjscie && !wyjscie->jestPdf())
        return std::make_unique<DRUKARKAEXTFONT>();
    return std::make_unique<Czcionka>();
}

void Formularz::ustawKolor(int pierwszy, int drugi)
{
    if (przezWyjscie())
        oDruk()->UstawKolor(pierwszy, drugi);
    else if (oPSForm)
        oPSForm->ustawKolor(pierwszy, drugi);
}

void Formularz::ustawCzcionke(const Czcionka *c)
{
    if (przezWyjscie())
        oDruk()->UstawCzcionke(c);
    else if (oPSForm)
        oPSForm->ustawCzcionke(c);
}

double Formularz::szerokosc(const QString &t)
{
    if (przezWyjscie())
        return oDruk()->SzerokoscTekstu(t);
    return oPSForm ? oPSForm->szerokoscTekstu(t) : 0.0;
}

void Formularz::pisz(QPointF p, const QString &t)
{
    if (przezWyjscie())
        oDruk()->Tekst(p, t);
    else if (oPSForm)
        oPSForm->tekst(p, t);
}

void Formularz::linia(QPointF a, QPointF b)
{
    if (przezWyjscie())
        oDruk()->Linia(a, b);
    else if (oPSForm)
        oPSForm->linia(a, b);
}

void Formularz::prostokat(QPointF a, QPointF b, int tryb)
{
    if (przezWyjscie())
        oDruk()->Prostokat(a, b, tryb);
    else if (oPSForm)
        oPSForm->prostokat(a, b, tryb);
}

QPointF Formularz::naUrzadzenie(QPointF p) const
{
    // Scaling comes before the subtraction, so the offset is in target units: with a ratio of 2
    // and an offset of 10, 50 becomes 90.
    return QPointF(p.x() * wX / pX - X, p.y() * wY / pY - Y);
}

} // namespace kl
