/*
 * Turns an object tree into XML text and back through two recursive helpers, one around a stream
 * writer and one around a stream reader. Each value becomes one element with a type letter, and
 * objects add their class name and named members, so both helpers must agree on the letters and
 * attributes. An error anywhere voids the whole result: writing gives an empty text, reading gives
 * null. Declarations met on the way get hooks before and after writing, and after reading once the
 * entire tree stands.
 */
#include "annual/edeclaration/XmlSerializator.h"

#include "annual/edeclaration/EDeklaracja.h"
#include "runtime/ClassRegistry.h"
#include "runtime/Conversions.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <optional>
#include <vector>

namespace kl {

namespace {

const QString kRoot = QStringLiteral("obiekt");
const QString kWartosc = QStringLiteral("w");

struct Pisarz {
    QXmlStreamWriter xml;
    QStringList pominiete;
    // The objects open at this moment, from the root down to the current one, not all those
    // written so far. An object reachable by two separate branches is therefore written twice and
    // is not taken for a cycle.
    std::vector<const Object *> sciezka;
    bool blad = false;
    int glebokosc = 0;

    explicit Pisarz(QString *cel) : xml(cel) {}

    void wartosc(const Value &v, const QString &nazwa)
    {
        // Once set, blad stays set and stops further values. Elements may then be left open and
        // the depth uncorrected, which does no harm because Serializuj drops the text.
        if (blad || ++glebokosc > XmlSerializator::MaksGlebokosc) {
            blad = true;
            return;
        }
        xml.writeStartElement(kWartosc);
        // Members carry a name; array elements and the top value are passed an empty one and are
        // known by position.
        if (!nazwa.isEmpty())
            xml.writeAttribute(QStringLiteral("n"), nazwa);
        switch (v.kind()) {
        case Value::Kind::Text:
            xml.writeAttribute(QStringLiteral("t"), QStringLiteral("C"));
            xml.writeCharacters(v.text());
            break;
        case Value::Kind::Number:
            xml.writeAttribute(QStringLiteral("t"), QStringLiteral("N"));
            xml.writeCharacters(v.number().toString());
            break;
        case Value::Kind::Logical:
            xml.writeAttribute(QStringLiteral("t"), QStringLiteral("L"));
            xml.writeCharacters(v.logical() ? QStringLiteral("T") : QStringLiteral("F"));
            break;
        case Value::Kind::Date:
            xml.writeAttribute(QStringLiteral("t"), QStringLiteral("D"));
            xml.writeCharacters(dtos(v.date()).trimmed());
            break;
        case Value::Kind::Array:
            xml.writeAttribute(QStringLiteral("t"), QStringLiteral("A"));
            for (const Value &e : v.items())
                wartosc(e, {});
            break;
        case Value::Kind::Object:
            // Must come right after the start of the element: obiekt() adds its attributes to the
            // element just opened, which the stream writer allows only before any content.
            obiekt(v.object());
            break;
        case Value::Kind::Undefined:
        case Value::Kind::Block: // a block has no stored form here
            xml.writeAttribute(QStringLiteral("t"), QStringLiteral("U"));
            break;
        }
        xml.writeEndElement();
        --glebokosc;
    }

    void obiekt(const ObjectRef &o)
    {
        xml.writeAttribute(QStringLiteral("t"), QStringLiteral("O"));
        xml.writeAttribute(QStringLiteral("klasa"), o->className());
        for (const Object *p : sciezka)
            if (p == o.get())
                blad = true; // a cycle the hooks did not break
        if (blad)
            return;
        auto *ed = dynamic_cast<EDeklaracja *>(o.get());
        ValueList odlozone;
        // Called after the cycle check, so an object already on the path is not prepared a second
        // time. Whatever the hook puts into odlozone has to reach PoprawPoSerializacji of the same
        // object.
        if (ed)
            ed->PrzygotujDoSerializacji(odlozone);
        sciezka.push_back(o.get());
        for (const QString &nazwa : o->memberNames())
            if (!pominiete.contains(nazwa, Qt::CaseInsensitive))
                wartosc(o->get(nazwa), nazwa);
        sciezka.pop_back();
        // There is no early return between the two hooks, so the object is restored even when one
        // of its members failed to write.
        if (ed)
            ed->PoprawPoSerializacji(odlozone);
    }
};

struct Czytelnik {
    QXmlStreamReader xml;
    std::vector<std::shared_ptr<EDeklaracja>> odtworzone;
    bool blad = false;
    int glebokosc = 0;

    explicit Czytelnik(const QString &tekst) : xml(tekst) {}

    // Reads the element the reader stands on (a start of kWartosc).
    std::optional<Value> wartosc()
    {
        // The depth is not lowered on a failure, since each caller passes the empty result up and
        // the reading ends.
        if (++glebokosc > XmlSerializator::MaksGlebokosc)
            return std::nullopt;
        // Attributes have to be read before the reader moves on to the content; the same holds for
        // the class and the member names below.
        const QString typ = xml.attributes().value(QStringLiteral("t")).toString();
        std::optional<Value> wynik;
        if (typ == QLatin1String("A") || typ == QLatin1String("O"))
            wynik = typ == QLatin1String("A") ? tablica() : obiekt();
        else {
            // readElementText() reports an error on a child element, so a simple value with nested
            // markup is refused.
            const QString tekst = xml.readElementText();
            if (xml.hasError())
                return std::nullopt;
            if (typ == QLatin1String("C"))
                wynik = Value(tekst);
            else if (typ == QLatin1String("N")) {
                // A text that is no number leaves wynik empty, which fails the whole reading, as
                // an unknown type letter does.
                if (auto d = Decimal::parse(tekst))
                    wynik = Value(*d);
            } else if (typ == QLatin1String("L"))
                wynik = Value(tekst == QLatin1String("T"));
            else if (typ == QLatin1String("D"))
                wynik = Value(tekst.isEmpty() ? QDate() : stod(tekst));
            else if (typ == QLatin1String("U"))
                wynik = Value();
        }
        --glebokosc;
        return wynik;
    }

    std::optional<Value> tablica()
    {
        ValueList elementy;
        while (xml.readNextStartElement()) {
            if (xml.name() != kWartosc)
                return std::nullopt;
            auto e = wartosc();
            if (!e)
                return std::nullopt;
            elementy.push_back(*e);
        }
        if (xml.hasError())
            return std::nullopt;
        return Value::array(std::move(elementy));
    }

    std::optional<Value> obiekt()
    {
        ObjectRef o =
            ClassRegistry::instance().make(xml.attributes().value(QStringLiteral("klasa")).toString());
        if (!o)
            return std::nullopt; // only classes on the allow-list are made from a text
        while (xml.readNextStartElement()) {
            if (xml.name() != kWartosc)
                return std::nullopt;
            const QString nazwa = xml.attributes().value(QStringLiteral("n")).toString();
            // On success the reader stands at the end of the member's element, ready for the next
            // sibling.
            auto e = wartosc();
            if (!e)
                return std::nullopt;
            o->set(nazwa, *e);
        }
        if (xml.hasError())
            return std::nullopt;
        // Added after its members, so nested declarations come before the one that holds them.
        if (auto ed = std::dynamic_pointer_cast<EDeklaracja>(o))
            odtworzone.push_back(ed);
        return Value(o);
    }
};

} // namespace

QString XmlSerializator::Serializuj(const ObjectRef &obiekt, const QStringList &pominiete)
{
    if (!obiekt)
        return {};
    QString tekst;
    Pisarz p(&tekst);
    p.pominiete = pominiete;
    p.xml.writeStartDocument();
    p.xml.writeStartElement(kRoot);
    p.wartosc(Value(obiekt), {});
    p.xml.writeEndElement();
    p.xml.writeEndDocument();
    return p.blad ? QString() : tekst;
}

ObjectRef XmlSerializator::DeserializujMemo(const QString &tekst)
{
    Czytelnik c(tekst);
    if (!c.xml.readNextStartElement() || c.xml.name() != kRoot)
        return nullptr;
    if (!c.xml.readNextStartElement() || c.xml.name() != kWartosc)
        return nullptr;
    // The hooks run only after the whole text was read, so a damaged text leaves no declaration
    // half restored.
    const std::optional<Value> v = c.wartosc();
    if (!v || !v->isObject())
        return nullptr;
    // Inner declarations first: each one's attachments are in place by then.
    for (const auto &ed : c.odtworzone)
        ed->PoDeserializacji();
    return v->object();
}

} // namespace kl
