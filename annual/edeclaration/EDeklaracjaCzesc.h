#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"
#include "suite/core/documents/XMLDOCUMENT.h"

#include <QString>

#include <memory>
#include <optional>

namespace kl {

class EDeklaracjaInterfejs;

// A part of an e-declaration that writes its own element (header, subject,
// identification, address): it writes under the parent it is given and
// gives back the element it made. The prefix members mean the same in every
// part; each class lists them among its members in its own order.
class KL_EXPORT EDeklaracjaCzesc : public Object {
public:
    virtual XmlNode StworzXML(const XmlNode &rodzic, const std::optional<QString> &nazwa = {}) = 0;
    // The part's rows in the preview window; a part without rows adds none.
    virtual void WypelnijWierszeIntefejsu(EDeklaracjaInterfejs &) {}

    // Just before a parent asks an inheriting part to write itself, both of
    // the part's prefixes become the parent's prefix for children.
    void dziedzicz(const QString &przedrostekRodzica)
    {
        if (lDziedziczPrzedrostek) {
            cPrzedrostek = przedrostekRodzica;
            cPrzedrostekDlaDzieci = przedrostekRodzica;
        }
    }

    bool lDziedziczPrzedrostek = false;
    QString cPrzedrostek;
    QString cPrzedrostekDlaDzieci;
};

// The part held by an object member, or null when it holds none of that kind.
template <typename T> std::shared_ptr<T> czesc(const Value &v)
{
    return v.isObject() ? std::dynamic_pointer_cast<T>(v.object()) : nullptr;
}

// A leaf element with its text, appended to the parent; the element is given back.
inline XmlNode lisc(const XmlNode &kontekst, const XmlNode &rodzic, const QString &nazwa,
                    const QString &tekst)
{
    return rodzic->addChild(XMLOBJECT::nowy(kontekst, nazwa, tekst));
}

} // namespace kl
