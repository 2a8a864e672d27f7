/*
 * Builds, writes and shows the subjects of a filing: one with an identification alone, one that
 * adds an address, and a natural person with role, position and address. Callers set the parts,
 * let Stworz fill in what is missing, then ask for the XML or the preview rows. Both outputs are
 * handed on to the parts, identification before address, and a part that is not set adds nothing.
 * The prefix for children passes from the subject to a part just before that part is written.
 */
#include "annual/edeclaration/EDeklaracjaPodmiot.h"

#include "annual/edeclaration/EDeklaracjaAdres.h"
#include "annual/edeclaration/EDeklaracjaIdentyfikator.h"
#include "annual/edeclaration/EDeklaracjaInterfejs.h"
#include "runtime/ClassRegistry.h"

namespace kl {

namespace {

Value noweIdentyfikator()
{
    auto o = std::make_shared<EDeklaracjaIdentyfikatorOsobyFizycznej>();
    o->Stworz();
    return Value(o);
}

// The prefix is passed on first, because the part builds its element names while it writes.
// Without a name the part chooses its own.
void zapiszCzesc(const std::shared_ptr<EDeklaracjaCzesc> &c, const QString &przedrostek,
                 const XmlNode &rodzic, const std::optional<QString> &nazwa = {})
{
    if (!c)
        return;
    c->dziedzicz(przedrostek);
    c->StworzXML(rodzic, nazwa);
}

} // namespace

EDeklaracjaPodmiotDowolnyBezAdresu::EDeklaracjaPodmiotDowolnyBezAdresu(const QString &podmiotXML)
    : cPodmiotXML(podmiotXML)
{
    cPrzedrostekDlaDzieci = QStringLiteral("etd:");
}

void EDeklaracjaPodmiotDowolnyBezAdresu::members(Members &m)
{
    m.member("cPrzedrostek", cPrzedrostek);
    m.member("cPrzedrostekDlaDzieci", cPrzedrostekDlaDzieci);
    m.member("cPodmiotXML", cPodmiotXML);
    m.member("cRola", cRola);
    m.member("oOsoba", oOsoba);
}

EDeklaracjaPodmiotDowolnyBezAdresu &EDeklaracjaPodmiotDowolnyBezAdresu::Stworz()
{
    // An identification set by the caller is kept, so Stworz can be called again without losing
    // data.
    if (!oOsoba.isObject())
        oOsoba = noweIdentyfikator();
    return *this;
}

XmlNode EDeklaracjaPodmiotDowolnyBezAdresu::StworzXML(const XmlNode &rodzic,
                                                      const std::optional<QString> &nazwa)
{
    // A name given by the caller wins over cPodmiotXML; with neither a name nor a prefix set, a
    // default subject becomes "Podmiot1".
    const XmlNode e = rodzic->addChild(XMLOBJECT::nowy(rodzic, cPrzedrostek + nazwa.value_or(cPodmiotXML)));
    if (!cRola.isEmpty())
        e->setAtribute(QStringLiteral("rola"), cRola);
    zapiszCzesc(Osoba(), cPrzedrostekDlaDzieci, e);
    return e;
}

void EDeklaracjaPodmiotDowolnyBezAdresu::WypelnijWierszeIntefejsu(EDeklaracjaInterfejs &w)
{
    if (const auto o = Osoba())
        o->WypelnijWierszeIntefejsu(w);
}

EDeklaracjaPodmiotDowolny::EDeklaracjaPodmiotDowolny(const QString &podmiotXML)
    : EDeklaracjaPodmiotDowolnyBezAdresu(podmiotXML)
{
}

void EDeklaracjaPodmiotDowolny::members(Members &m)
{
    EDeklaracjaPodmiotDowolnyBezAdresu::members(m);
    m.member("oAdres", oAdres);
}

EDeklaracjaPodmiotDowolny &EDeklaracjaPodmiotDowolny::Stworz()
{
    EDeklaracjaPodmiotDowolnyBezAdresu::Stworz();
    // Only a missing address is created; the base call above has already seen to the
    // identification.
    if (!oAdres.isObject()) {
        auto a = std::make_shared<EDeklaracjaAdres>();
        a->Stworz();
        oAdres = Value(a);
    }
    return *this;
}

XmlNode EDeklaracjaPodmiotDowolny::StworzXML(const XmlNode &rodzic, const std::optional<QString> &nazwa)
{
    // The base writes the element, its role and the identification, and returns the element so
    // that the address lands inside it, after the identification.
    const XmlNode e = EDeklaracjaPodmiotDowolnyBezAdresu::StworzXML(rodzic, nazwa.value_or(cPodmiotXML));
    zapiszCzesc(Adres(), cPrzedrostekDlaDzieci, e);
    return e;
}

void EDeklaracjaPodmiotDowolny::WypelnijWierszeIntefejsu(EDeklaracjaInterfejs &w)
{
    EDeklaracjaPodmiotDowolnyBezAdresu::WypelnijWierszeIntefejsu(w);
    if (const auto a = Adres())
        a->WypelnijWierszeIntefejsu(w);
}

// From the 2022 schemas on only the identification's leaves carry the
// shared types' prefix.
EDeklaracjaOsobaFizyczna::EDeklaracjaOsobaFizyczna(const QString &podmiotXML) : cPodmiotXML(podmiotXML) {}

void EDeklaracjaOsobaFizyczna::members(Members &m)
{
    m.member("cPrzedrostek", cPrzedrostek);
    m.member("cPrzedrostekDlaDzieci", cPrzedrostekDlaDzieci);
    m.member("cPodmiotXML", cPodmiotXML);
    m.member("cRola", cRola);
    m.member("cPoz", cPoz);
    m.member("oOsoba", oOsoba);
    m.member("oAdres", oAdres);
}

std::shared_ptr<EDeklaracjaAdres> EDeklaracjaOsobaFizyczna::Adres() const
{
    return czesc<EDeklaracjaAdres>(oAdres);
}

// Unlike EDeklaracjaPodmiotDowolny, no empty address is made here: a person whose oAdres was never
// set is written without "AdresZamieszkania".
EDeklaracjaOsobaFizyczna &EDeklaracjaOsobaFizyczna::Stworz()
{
    if (!oOsoba.isObject())
        oOsoba = noweIdentyfikator();
    return *this;
}

XmlNode EDeklaracjaOsobaFizyczna::StworzXML(const XmlNode &rodzic, const std::optional<QString> &nazwa)
{
    const XmlNode e = rodzic->addChild(XMLOBJECT::nowy(rodzic, cPrzedrostek + nazwa.value_or(cPodmiotXML)));
    if (!cRola.isEmpty())
        e->setAtribute(QStringLiteral("rola"), cRola);
    if (!cPoz.isEmpty())
        e->setAtribute(QStringLiteral("poz"), cPoz);
    zapiszCzesc(Osoba(), cPrzedrostekDlaDzieci, e);
    // The address is taken as a plain EDeklaracjaCzesc, not through Adres(), so writing does not
    // depend on its being an EDeklaracjaAdres.
    zapiszCzesc(czesc<EDeklaracjaCzesc>(oAdres), cPrzedrostekDlaDzieci, e,
                QStringLiteral("AdresZamieszkania"));
    return e;
}

void EDeklaracjaOsobaFizyczna::WypelnijWierszeIntefejsu(EDeklaracjaInterfejs &w)
{
    w.NowyWierszOpisu();
    w.NowyWierszOpisu().DodajOpis(20, cRola);
    if (const auto o = Osoba())
        o->WypelnijWierszeIntefejsu(w);
    if (const auto a = czesc<EDeklaracjaCzesc>(oAdres))
        a->WypelnijWierszeIntefejsu(w);
}

namespace {
// Runs while static objects are initialised, so the classes can be found by name without an
// explicit call. The comma expression performs the registrations in order and yields true for the
// constant.
[[maybe_unused]] const bool zarejestrowane =
    (ClassRegistry::instance().add<EDeklaracjaPodmiotDowolnyBezAdresu>(
         QStringLiteral("EDeklaracjaPodmiotDowolnyBezAdresu")),
     ClassRegistry::instance().add<EDeklaracjaPodmiotDowolny>(QStringLiteral("EDeklaracjaPodmiotDowolny")),
     ClassRegistry::instance().add<EDeklaracjaOsobaFizyczna>(QStringLiteral("EDeklaracjaOsobaFizyczna")),
     true);
} // namespace

} // namespace kl
