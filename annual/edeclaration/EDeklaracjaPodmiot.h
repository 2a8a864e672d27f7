#pragma once

#include "annual/edeclaration/EDeklaracjaCzesc.h"

namespace kl {

class EDeklaracjaAdres;

// A filing subject ("Podmiot1" by default) with its role and identification.
class KL_EXPORT EDeklaracjaPodmiotDowolnyBezAdresu : public EDeklaracjaCzesc {
public:
    explicit EDeklaracjaPodmiotDowolnyBezAdresu(const QString &podmiotXML = QStringLiteral("Podmiot1"));
    QString className() const override { return QStringLiteral("EDeklaracjaPodmiotDowolnyBezAdresu"); }
    void members(Members &m) override;
    // Without an identification, an empty natural person's.
    virtual EDeklaracjaPodmiotDowolnyBezAdresu &Stworz();
    XmlNode StworzXML(const XmlNode &rodzic, const std::optional<QString> &nazwa = {}) override;
    void WypelnijWierszeIntefejsu(EDeklaracjaInterfejs &w) override;
    std::shared_ptr<EDeklaracjaCzesc> Osoba() const { return czesc<EDeklaracjaCzesc>(oOsoba); }

    QString cPodmiotXML;
    QString cRola;
    Value oOsoba;
};

// The same with an address.
class KL_EXPORT EDeklaracjaPodmiotDowolny : public EDeklaracjaPodmiotDowolnyBezAdresu {
public:
    explicit EDeklaracjaPodmiotDowolny(const QString &podmiotXML = QStringLiteral("Podmiot1"));
    QString className() const override { return QStringLiteral("EDeklaracjaPodmiotDowolny"); }
    void members(Members &m) override;
    // Also an empty Polish address where none is set.
    EDeklaracjaPodmiotDowolny &Stworz() override;
    XmlNode StworzXML(const XmlNode &rodzic, const std::optional<QString> &nazwa = {}) override;
    void WypelnijWierszeIntefejsu(EDeklaracjaInterfejs &w) override;
    std::shared_ptr<EDeklaracjaCzesc> Adres() const { return czesc<EDeklaracjaCzesc>(oAdres); }

    Value oAdres;
};

// The natural-person subject of the PIT returns: role and position
// attributes, identification and the address of residence.
class KL_EXPORT EDeklaracjaOsobaFizyczna : public EDeklaracjaCzesc {
public:
    explicit EDeklaracjaOsobaFizyczna(const QString &podmiotXML = QStringLiteral("Podmiot1"));
    QString className() const override { return QStringLiteral("EDeklaracjaOsobaFizyczna"); }
    void members(Members &m) override;
    EDeklaracjaOsobaFizyczna &Stworz();
    XmlNode StworzXML(const XmlNode &rodzic, const std::optional<QString> &nazwa = {}) override;
    void WypelnijWierszeIntefejsu(EDeklaracjaInterfejs &w) override;
    std::shared_ptr<EDeklaracjaCzesc> Osoba() const { return czesc<EDeklaracjaCzesc>(oOsoba); }
    std::shared_ptr<EDeklaracjaAdres> Adres() const;

    QString cPodmiotXML;
    QString cRola;
    QString cPoz;
    Value oOsoba;
    Value oAdres;
};

} // namespace kl
