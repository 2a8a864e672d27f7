#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kl {

class XMLDOCUMENT;

// The field values of one ledger entry, in the order they were added: the
// name of an entry field and its value (a text, date, number, logical or
// no value). A name may come more than once; nothing merges them.
using ListaPol = std::vector<std::pair<QString, Value>>;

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

    // A received invoice as the field lists of one or two ledger entries,
    // given its number and date in the e-invoice system (either may be
    // empty). A schema that cannot be imported gives no list.
    virtual std::vector<ListaPol> importuj(const QString &numerKSeF = {}, const QString &dataKSeF = {});

    // Reading the invoice's values back. Empty values give nothing: an
    // empty or blank text, and the number 0 too.
    static std::optional<QDate> parsujDate(const QString &tekst);
    static std::optional<Decimal> parsujKwote(const Value &wartosc);
    static std::optional<Decimal> parsujLiczbe(const Value &wartosc) { return parsujKwote(wartosc); }
    // True exactly for the text "1" (1/0 and 1/2 yes-no fields alike).
    static bool parsujWybor1(const QString &tekst) { return tekst == QLatin1String("1"); }
    static bool parsujWybor2(const QString &tekst) { return tekst == QLatin1String("1"); }
    // Splits a one-line address at the first Polish postal code that has a
    // blank on each side: the address keeps what stands before the code,
    // the town what follows it; a country name at the end goes to kraj.
    static void parsujAdres(QString &adres, QString &kodPocztowy, QString &miejscowosc, QString &kraj);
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

    // FA(1) invoices are not imported: says so and gives no list.
    std::vector<ListaPol> importuj(const QString &numerKSeF = {}, const QString &dataKSeF = {}) override;
};

class KL_EXPORT FA_VAT_2_Formularz : public KSeFFormularz {
public:
    FA_VAT_2_Formularz();

    // The received FA(2) invoice as one ledger entry, or two when the part
    // not subject to VAT goes into an entry of its own; nothing is written.
    // An invoice whose amounts the program cannot hold is refused with a
    // message and gives no list.
    std::vector<ListaPol> importuj(const QString &numerKSeF = {}, const QString &dataKSeF = {}) override;

private:
    std::vector<ListaPol> importujDokument(const QString &numerKSeF, const QString &dataKSeF);
};

// The class objects of the FA(1) and FA(2) invoice schemas.
KL_EXPORT const KlasaFormularza &FA_VAT_1();
KL_EXPORT const KlasaFormularza &FA_VAT_2();

} // namespace kl
