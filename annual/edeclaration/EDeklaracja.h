#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>

#include <memory>

namespace kl {

class EDeklaracjaWysylka;

// An e-declaration of the set: one per main return, with its attachments
// inside it. So far what the set and its save stream use of it; the
// document model and XML building grow on this class.
class KL_EXPORT EDeklaracja : public Object, public std::enable_shared_from_this<EDeklaracja> {
public:
    // Init: a fresh send state.
    EDeklaracja();
    QString className() const override;
    void members(Members &m) override;

    EDeklaracja &UstalNazwe(const QString &nazwa, const QString &nazwaPelna = {});
    // Builds the whole declaration and names it: its full name lists its
    // attachments after its own.
    EDeklaracja &StworzWszystko(const QString &nazwa, const QString &id);
    // The form's content and its XML; each form's class fills them in.
    virtual void Stworz();
    virtual void StworzXML();
    // The main returns copy the reference number and status of their last
    // sending into their form's data; the base has nothing to copy.
    virtual void UzupelnijNumerReferencyjny();
    // The main returns empty the reference number and status in their
    // form's data and refresh the form shown; the base has none.
    virtual void UsunNumerReferencyjny();
    // The text of the built XML document (its save without a file); two
    // builds of one form are compared by it.
    virtual QString TekstXML() const;
    // The send state, or null when the member holds none.
    std::shared_ptr<EDeklaracjaWysylka> Wysylka() const;

    // Around writing: the working objects and the link to the main
    // declaration are moved out into the serializer's array, and back.
    virtual void PrzygotujDoSerializacji(ValueList &odlozone);
    virtual void PoprawPoSerializacji(ValueList &odlozone);
    // After rebuilding: the XML is built again, and the send state and the
    // attachments point at this declaration again.
    virtual void PoDeserializacji();

    QString cNazwa;
    QString cNazwaPelna;
    // The identifier of the form data the declaration was made from.
    QString cNazwaID;
    bool lWykrytoZmiane = false;
    // The send state.
    Value oWysylka;
    // Send states of earlier builds of this declaration that had been sent
    // or held a receipt: building anew never throws a receipt away.
    Value aPoprzednieWysylki = Value::array();
    // Attachments' e-declarations.
    Value aZalaczniki = Value::array();
    // An attachment's main declaration; not owned, so that the two do not
    // keep each other alive, and not written.
    std::weak_ptr<EDeklaracja> oGlownaEDeklaracja;
};

} // namespace kl
