/*
 * Gathers the rows of a preview and hands them to whatever displays them. Wypelnij() passes this
 * object to the declaration, whose code appends rows and then fields, and Uruchom() gives the
 * filled object to the presenter or the window. A field goes into the row added last, so the row
 * call must come before its fields. The presenter is shared by all previews in the process.
 */
#include "annual/edeclaration/EDeklaracjaInterfejs.h"

#include "annual/edeclaration/EDeklaracja.h"
#include "annual/edeclaration/EDeklaracjaOkno.h"

#include <QStringList>

namespace kl {

namespace {
EDeklaracjaInterfejs::Prezenter &prezenter()
{
    // Built on first use, so a presenter can be installed even during static initialisation.
    static EDeklaracjaInterfejs::Prezenter p;
    return p;
}
} // namespace

EDeklaracjaInterfejs::EDeklaracjaInterfejs(EDeklaracja *eDeklaracja, bool uwagi)
    : lUwagi(uwagi), oEDeklaracja(eDeklaracja)
{
}

EDeklaracjaInterfejs &EDeklaracjaInterfejs::WypelnijIUruchom()
{
    Wypelnij();
    return Uruchom();
}

EDeklaracjaInterfejs &EDeklaracjaInterfejs::Wypelnij()
{
    // Without a declaration the rows stay as the caller put them. Repeated calls append, as
    // nothing clears aWiersze first.
    if (oEDeklaracja)
        oEDeklaracja->WypelnijWierszeIntefejsu(*this);
    return *this;
}

EDeklaracjaInterfejs &EDeklaracjaInterfejs::Uruchom()
{
    if (prezenter())
        prezenter()(*this);
    else
        EDeklaracjaOkno::Uruchom(*this);
    return *this;
}

EDeklaracjaInterfejs &EDeklaracjaInterfejs::NowyWiersz(int wysokosc)
{
    EDeklaracjaInterfejsWiersz w;
    w.nWysokosc = wysokosc;
    aWiersze.push_back(std::move(w));
    return *this;
}

EDeklaracjaInterfejs &EDeklaracjaInterfejs::DodajPole(int x, int szer, const QString &wartosc, bool ok)
{
    // A field with no row yet opens one: a box gets a row of 20 + 10 = 30, a caption below gets
    // one of 15.
    if (aWiersze.empty())
        NowyWierszPola();
    aWiersze.back().aPola.emplace_back(EDeklaracjaInterfejsPole{x, szer, wartosc, ok});
    return *this;
}

EDeklaracjaInterfejs &EDeklaracjaInterfejs::DodajOpis(int x, const QString &wartosc)
{
    if (aWiersze.empty())
        NowyWierszOpisu();
    aWiersze.back().aPola.emplace_back(EDeklaracjaInterfejsOpis{x, wartosc});
    return *this;
}

QStringList EDeklaracjaInterfejs::Tekst() const
{
    if (lUwagi)
        return {QStringLiteral("Do przygotowanego formularza zostały sporządzone uwagi."),
                QStringLiteral("Proszę sprawdzić treść uwag i nanieść niezbędne poprawki do formularzy,"),
                QStringLiteral("a następnie ponownie stworzyć e-deklarację.")};
    return {
        QStringLiteral("Na podstawie danych wprowadzonych do formularza zgromadzono następujące informacje."),
        QStringLiteral(
            "Proszę sprawdzić ich poprawność i w razie konieczności nanieść w formularzach niezbędne "
            "poprawki,"),
        QStringLiteral("a następnie ponownie stworzyć e-deklarację.")};
}

int EDeklaracjaInterfejs::WysokoscWierszy() const
{
    int s = 0;
    for (const auto &w : aWiersze)
        s += w.nWysokosc;
    return s;
}

EDeklaracjaInterfejs::Prezenter EDeklaracjaInterfejs::ustawPrezenter(Prezenter p)
{
    // The former presenter goes back to the caller, who can restore it later. Installing an empty
    // one brings the window back.
    Prezenter poprzedni = std::move(prezenter());
    prezenter() = std::move(p);
    return poprzedni;
}

} // namespace kl
