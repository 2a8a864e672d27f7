/*
 * Forwards a print output's drawing calls to the presentation space that the derived class
 * supplies, and keeps the one output that print jobs share.
 */
#include "suite/printer/WyjscieDruku.h"

#include "suite/printer/PrzestrzenPrezentacji.h"

namespace kl {

WyjscieDruku::~WyjscieDruku() = default;

void WyjscieDruku::UstawKolor(int pierwszy, int drugi)
{
    przestrzen().ustawKolor(pierwszy, drugi);
}
void WyjscieDruku::UstawCzcionke(const Czcionka *czcionka)
{
    przestrzen().ustawCzcionke(czcionka);
}
double WyjscieDruku::SzerokoscTekstu(const QString &tekst)
{
    return przestrzen().szerokoscTekstu(tekst);
}
void WyjscieDruku::Linia(QPointF od, QPointF doPunktu)
{
    przestrzen().linia(od, doPunktu);
}
void WyjscieDruku::Prostokat(QPointF lewyDolny, QPointF prawyGorny, int tryb)
{
    przestrzen().prostokat(lewyDolny, prawyGorny, tryb);
}
void WyjscieDruku::Tekst(QPointF punkt, const QString &tekst)
{
    przestrzen().tekst(punkt, tekst);
}

// Handed out by reference, so that callers can set and clear the slot itself as well as read it.
std::shared_ptr<WyjscieDruku> &oDruk()
{
    static std::shared_ptr<WyjscieDruku> wyjscie;
    return wyjscie;
}

} // namespace kl
