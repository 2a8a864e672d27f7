/*
 * Models the address of an e-declaration as parts that each write their own XML element and add
 * their own preview rows. The wrapper keeps the address proper in a generic object member, so
 * either kind goes through the same slot and is reached through the common part interface. A
 * caller that needs the fields of one kind has to cast what Adres() gives.
 */
#pragma once

#include "annual/edeclaration/EDeklaracjaCzesc.h"

namespace kl {

// A Polish address "AdresPol".
class KL_EXPORT EDeklaracjaAdresPolski : public EDeklaracjaCzesc {
public:
    EDeklaracjaAdresPolski();
    QString className() const override { return QStringLiteral("EDeklaracjaAdresPolski"); }
    void members(Members &m) override;
    // Changes nothing: this part has no nested object to create, so the call just allows chaining.
    EDeklaracjaAdresPolski &Stworz() { return *this; }
    XmlNode StworzXML(const XmlNode &rodzic, const std::optional<QString> &nazwa = {}) override;
    void WypelnijWierszeIntefejsu(EDeklaracjaInterfejs &w) override;

    QString cKodKraju = QStringLiteral("PL");
    QString cWojewodztwo;
    QString cPowiat;
    QString cGmina;
    QString cUlica;
    QString cNrDomu;
    QString cNrLokalu;
    QString cMiejscowosc;
    QString cKodPocztowy;
    QString cPoczta;
};

// A foreign address "AdresZagr".
class KL_EXPORT EDeklaracjaAdresZagraniczny : public EDeklaracjaCzesc {
public:
    EDeklaracjaAdresZagraniczny();
    QString className() const override { return QStringLiteral("EDeklaracjaAdresZagraniczny"); }
    void members(Members &m) override;
    EDeklaracjaAdresZagraniczny &Stworz() { return *this; }
    XmlNode StworzXML(const XmlNode &rodzic, const std::optional<QString> &nazwa = {}) override;
    void WypelnijWierszeIntefejsu(EDeklaracjaInterfejs &w) override;

    QString cKodKraju;
    QString cKodPocztowy;
    QString cMiejscowosc;
    QString cUlica;
    QString cNrDomu;
    QString cNrLokalu;
};

// The address wrapper with the kind of address; it holds the Polish or the
// foreign address proper.
class KL_EXPORT EDeklaracjaAdres : public EDeklaracjaCzesc {
public:
    EDeklaracjaAdres();
    QString className() const override { return QStringLiteral("EDeklaracjaAdres"); }
    void members(Members &m) override;
    // Without an address proper, an empty Polish one.
    EDeklaracjaAdres &Stworz();
    XmlNode StworzXML(const XmlNode &rodzic, const std::optional<QString> &nazwa = {}) override;
    void WypelnijWierszeIntefejsu(EDeklaracjaInterfejs &w) override;
    // Gives null when oAdres holds no object or an object that is not a declaration part, so the
    // result needs a test before use. The returned pointer shares ownership with the member.
    std::shared_ptr<EDeklaracjaCzesc> Adres() const { return czesc<EDeklaracjaCzesc>(oAdres); }

    QString cRodzajAdresu;
    Value oAdres;
};

} // namespace kl
