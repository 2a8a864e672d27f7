#pragma once

#include "annual/edeclaration/EDeklaracjaCzesc.h"

namespace kl {

// A natural person: NIP or PESEL (by the choice, or both when there is
// none), first name, surname and birth date.
class KL_EXPORT EDeklaracjaIdentyfikatorOsobyFizycznej : public EDeklaracjaCzesc {
public:
    EDeklaracjaIdentyfikatorOsobyFizycznej();
    QString className() const override { return QStringLiteral("EDeklaracjaIdentyfikatorOsobyFizycznej"); }
    void members(Members &m) override;
    EDeklaracjaIdentyfikatorOsobyFizycznej &Stworz() { return *this; }
    XmlNode StworzXML(const XmlNode &rodzic, const std::optional<QString> &nazwa = {}) override;
    void WypelnijWierszeIntefejsu(EDeklaracjaInterfejs &w) override;

    QString cNIP;
    QString cImiePierwsze;
    QString cNazwisko;
    QString cDataUrodzenia;
    QString cPESEL;
    // Unset, or 0 to identify by NIP and any other number by PESEL.
    Value nWyborNIPPESEL;
};

// An organisation: NIP, full name and REGON.
class KL_EXPORT EDeklaracjaIdentyfikatorOsobyNiefizycznej : public EDeklaracjaCzesc {
public:
    EDeklaracjaIdentyfikatorOsobyNiefizycznej();
    QString className() const override { return QStringLiteral("EDeklaracjaIdentyfikatorOsobyNiefizycznej"); }
    void members(Members &m) override;
    EDeklaracjaIdentyfikatorOsobyNiefizycznej &Stworz() { return *this; }
    XmlNode StworzXML(const XmlNode &rodzic, const std::optional<QString> &nazwa = {}) override;
    void WypelnijWierszeIntefejsu(EDeklaracjaInterfejs &w) override;

    QString cNIP;
    QString cPelnaNazwa;
    QString cREGON;
};

} // namespace kl
