#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"
#include "suite/core/documents/XMLDOCUMENT.h"

#include <QString>

namespace kl {

// An entry of the detailed positions: a position or a container of them.
class KL_EXPORT EDeklaracjaWpis : public Object {
public:
    // Writes itself into the parent; gives the parent back.
    virtual XmlNode StworzXML(const XmlNode &rodzic) = 0;
};

// One position "P_n" with the text exactly as it is written.
class KL_EXPORT EDeklaracjaPozycja : public EDeklaracjaWpis {
public:
    EDeklaracjaPozycja() = default;
    // A value that is not text is written as its text; an empty mandatory
    // value is reported at once, and the position is still kept.
    EDeklaracjaPozycja(const QString &nazwa, const Value &wartosc, bool obowiazkowe = false);
    QString className() const override { return QStringLiteral("EDeklaracjaPozycja"); }
    void members(Members &m) override;
    XmlNode StworzXML(const XmlNode &rodzic) override;

    QString cNazwa;
    QString cWartosc;
    bool lObowiazkowe = false;
};

// A group of positions written as one element with attributes.
class KL_EXPORT EDeklaracjaPozycjaZbiornik : public EDeklaracjaWpis {
public:
    EDeklaracjaPozycjaZbiornik() = default;
    explicit EDeklaracjaPozycjaZbiornik(const QString &nazwa, bool obowiazkowe = false);
    QString className() const override { return QStringLiteral("EDeklaracjaPozycjaZbiornik"); }
    void members(Members &m) override;
    XmlNode StworzXML(const XmlNode &rodzic) override;
    EDeklaracjaPozycjaZbiornik &DodajAtrybut(const QString &nazwa, const QString &wartosc);

    QString cNazwa;
    bool lObowiazkowe = false;
    // Shared with the declaration while the container is open.
    Value aPozycje = Value::array();
    Value aAtrybuty = Value::array();
};

} // namespace kl
