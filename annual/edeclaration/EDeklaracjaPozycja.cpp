/*
 * Holds the detailed positions of a declaration and writes them as XML. A single position turns
 * its value into text when it is constructed and writes one element; a container writes one
 * element, lets its entries write themselves into it and then sets its attributes. Containers may
 * hold other containers, since both kinds share one base. StworzXML gives back the parent, so
 * entries written one after another become siblings.
 */
#include "annual/edeclaration/EDeklaracjaPozycja.h"

#include "runtime/ClassRegistry.h"
#include "runtime/Conversions.h"
#include "suite/functions/Dialogs.h"

namespace kl {

namespace {

// Any kind not listed, like a null date, becomes empty text and so counts as a missing value in
// the constructor.
QString jakoTekst(const Value &v)
{
    switch (v.kind()) {
    case Value::Kind::Text:
        return v.text();
    case Value::Kind::Number:
        return v.number().toString();
    case Value::Kind::Logical:
        return v.logical() ? QStringLiteral("true") : QStringLiteral("false");
    case Value::Kind::Date:
        return v.date().isNull() ? QString() : v.date().toString(Qt::ISODate);
    default:
        return {};
    }
}

// Where in the building the empty value was met: the position's place
// stands in for the call stack the message ends with.
QString miejsce(const QString &nazwa)
{
    return QStringLiteral("EDeklaracjaPozycja:Init(") + nazwa + QLatin1Char(')');
}

} // namespace

EDeklaracjaPozycja::EDeklaracjaPozycja(const QString &nazwa, const Value &wartosc, bool obowiazkowe)
    : cNazwa(nazwa), lObowiazkowe(obowiazkowe)
{
    // Trimming comes before the test, so a mandatory value of spaces alone is reported as empty
    // too.
    const QString tekst = jakoTekst(wartosc).trimmed();
    if (tekst.isEmpty() && obowiazkowe)
        NIEPOWODZENIE(QStringLiteral("Pole ") + nazwa +
                      QStringLiteral(" jest puste. Deklaracja może być nieprawidłowa.") +
                      QStringLiteral("\r\n\r\n") + miejsce(nazwa));
    cWartosc = tekst;
}

void EDeklaracjaPozycja::members(Members &m)
{
    m.member("cNazwa", cNazwa);
    m.member("cWartosc", cWartosc);
    m.member("lObowiazkowe", lObowiazkowe);
}

XmlNode EDeklaracjaPozycja::StworzXML(const XmlNode &rodzic)
{
    // Line breaks are removed from the stored value itself, not just from the output, and nothing
    // replaces them: "a\nb" becomes "ab".
    cWartosc.remove(QLatin1Char('\n'));
    cWartosc.remove(QLatin1Char('\r'));
    const QString tekst = cWartosc.trimmed();
    // An empty optional position leaves no trace, while an empty mandatory one still writes an
    // empty element. Without a name nothing is written.
    if ((!tekst.isEmpty() || lObowiazkowe) && !cNazwa.isEmpty())
        rodzic->addChild(XMLOBJECT::nowy(rodzic, cNazwa, tekst));
    return rodzic;
}

EDeklaracjaPozycjaZbiornik::EDeklaracjaPozycjaZbiornik(const QString &nazwa, bool obowiazkowe)
    : cNazwa(nazwa), lObowiazkowe(obowiazkowe)
{
}

void EDeklaracjaPozycjaZbiornik::members(Members &m)
{
    m.member("cNazwa", cNazwa);
    m.member("lObowiazkowe", lObowiazkowe);
    m.member("aPozycje", aPozycje);
    m.member("aAtrybuty", aAtrybuty);
}

EDeklaracjaPozycjaZbiornik &EDeklaracjaPozycjaZbiornik::DodajAtrybut(const QString &nazwa,
                                                                     const QString &wartosc)
{
    // Kept as a two-item array of name and value; StworzXML passes over anything of another shape.
    aAtrybuty.items().push_back(Value::array({Value(nazwa), Value(wartosc)}));
    return *this;
}

XmlNode EDeklaracjaPozycjaZbiornik::StworzXML(const XmlNode &rodzic)
{
    // Entries are counted, not their output: an optional container holding one empty optional
    // position still writes its element. Attributes alone do not cause an optional container to be
    // written.
    const bool maWpisy = aPozycje.isArray() && !aPozycje.items().empty();
    if ((!maWpisy && !lObowiazkowe) || cNazwa.isEmpty())
        return rodzic;
    const XmlNode e = rodzic->addChild(XMLOBJECT::nowy(rodzic, cNazwa));
    if (maWpisy)
        for (const Value &w : aPozycje.items())
            if (auto wpis = std::dynamic_pointer_cast<EDeklaracjaWpis>(w.object()))
                wpis->StworzXML(e);
    if (aAtrybuty.isArray())
        for (const Value &para : aAtrybuty.items())
            if (para.isArray() && para.items().size() == 2)
                e->setAtribute(para.items()[0].text(), para.items()[1].text());
    return rodzic;
}

namespace {
[[maybe_unused]] const bool zarejestrowane =
    (ClassRegistry::instance().add<EDeklaracjaPozycja>(QStringLiteral("EDeklaracjaPozycja")),
     ClassRegistry::instance().add<EDeklaracjaPozycjaZbiornik>(QStringLiteral("EDeklaracjaPozycjaZbiornik")),
     true);
} // namespace

} // namespace kl
