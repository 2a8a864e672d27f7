#pragma once

#include "runtime/Export.h"

#include <QDate>
#include <QString>

#include <memory>

namespace kl {

class XMLDOCUMENT;

// A structured-invoice schema: its form code, system code, schema version,
// variant, file and namespace, and the invoice document read into it.
class KL_EXPORT KSeFFormularz {
public:
    virtual ~KSeFFormularz();

    QString kodFormularza;
    QString kodSystemowy;
    QString wersjaSchemy;
    int wariantFormularza = 0;
    QString schema;
    QString nameSpace;
    std::shared_ptr<XMLDOCUMENT> oXML;

    // Keeps the document and reads the form code, system code, schema
    // version and variant from its header.
    void wczytaj(const std::shared_ptr<XMLDOCUMENT> &dokument);
};

// The class side of a schema: its validity bounds (null: unbounded) and a
// new instance.
struct KL_EXPORT KlasaFormularza {
    QString nazwa;
    QDate prawidlowyOd;
    QDate prawidlowyDo;
    std::unique_ptr<KSeFFormularz> (*nowy)() = nullptr;

    bool operator==(const KlasaFormularza &inna) const { return nazwa == inna.nazwa; }
};

class KL_EXPORT FA_VAT_1_Formularz : public KSeFFormularz {
public:
    FA_VAT_1_Formularz();
};

class KL_EXPORT FA_VAT_2_Formularz : public KSeFFormularz {
public:
    FA_VAT_2_Formularz();
};

// The class objects of the FA(1) and FA(2) invoice schemas.
KL_EXPORT const KlasaFormularza &FA_VAT_1();
KL_EXPORT const KlasaFormularza &FA_VAT_2();

} // namespace kl
