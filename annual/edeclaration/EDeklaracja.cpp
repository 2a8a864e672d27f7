#include "annual/edeclaration/EDeklaracja.h"

#include "annual/edeclaration/EDeklaracjaWysylka.h"
#include "runtime/ClassRegistry.h"

namespace kl {

EDeklaracja::EDeklaracja() : oWysylka(std::make_shared<EDeklaracjaWysylka>()) {}

QString EDeklaracja::className() const
{
    return QStringLiteral("EDeklaracja");
}

void EDeklaracja::members(Members &m)
{
    m.member("cNazwa", cNazwa);
    m.member("cNazwaPelna", cNazwaPelna);
    m.member("cNazwaID", cNazwaID);
    m.member("lWykrytoZmiane", lWykrytoZmiane);
    m.member("oWysylka", oWysylka);
    m.member("aPoprzednieWysylki", aPoprzednieWysylki);
    m.member("aZalaczniki", aZalaczniki);
}

EDeklaracja &EDeklaracja::UstalNazwe(const QString &nazwa, const QString &nazwaPelna)
{
    cNazwa = nazwa;
    cNazwaPelna = nazwaPelna.isEmpty() ? nazwa : nazwaPelna;
    return *this;
}

EDeklaracja &EDeklaracja::StworzWszystko(const QString &nazwa, const QString &id)
{
    Stworz();
    StworzXML();
    cNazwa = nazwa;
    cNazwaPelna = nazwa;
    if (aZalaczniki.isArray())
        for (const Value &z : aZalaczniki.items())
            if (auto zal = std::dynamic_pointer_cast<EDeklaracja>(z.object()))
                cNazwaPelna += QStringLiteral(", ") + zal->cNazwa;
    cNazwaID = id;
    if (!Wysylka())
        oWysylka = Value(std::make_shared<EDeklaracjaWysylka>());
    Wysylka()->UstawDlaEDeklaracji(weak_from_this().lock()).StworzWOparciuOEDeklaracje();
    return *this;
}

std::shared_ptr<EDeklaracjaWysylka> EDeklaracja::Wysylka() const
{
    return oWysylka.isObject() ? std::dynamic_pointer_cast<EDeklaracjaWysylka>(oWysylka.object()) : nullptr;
}

void EDeklaracja::Stworz() {}

void EDeklaracja::StworzXML() {}

void EDeklaracja::UzupelnijNumerReferencyjny() {}

void EDeklaracja::UsunNumerReferencyjny() {}

QString EDeklaracja::TekstXML() const
{
    return {};
}

void EDeklaracja::PrzygotujDoSerializacji(ValueList &odlozone)
{
    const std::shared_ptr<EDeklaracja> glowna = oGlownaEDeklaracja.lock();
    odlozone.push_back(glowna ? Value(std::static_pointer_cast<Object>(glowna)) : Value());
    oGlownaEDeklaracja.reset();
}

void EDeklaracja::PoprawPoSerializacji(ValueList &odlozone)
{
    if (odlozone.empty())
        return;
    oGlownaEDeklaracja = std::dynamic_pointer_cast<EDeklaracja>(odlozone.back().object());
    odlozone.pop_back();
}

void EDeklaracja::PoDeserializacji()
{
    StworzXML();
    if (const auto wysylka = Wysylka())
        wysylka->UstawDlaEDeklaracji(weak_from_this().lock());
    if (!aPoprzednieWysylki.isArray())
        aPoprzednieWysylki = Value::array();
    if (!aZalaczniki.isArray())
        aZalaczniki = Value::array();
    for (const Value &z : aZalaczniki.items())
        if (auto zal = std::dynamic_pointer_cast<EDeklaracja>(z.object()))
            zal->oGlownaEDeklaracja = weak_from_this();
}

namespace {
[[maybe_unused]] const bool zarejestrowana =
    (ClassRegistry::instance().add<EDeklaracja>(QStringLiteral("EDeklaracja")), true);
} // namespace

} // namespace kl
