#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace kl {

// The VAT rates of the suite. Documents store a rate code, which names a
// rate slot rather than a percentage: the percentage, texts and document
// columns follow from the rate set in force on the document's date. The sets
// are the two built-in ones until wczytaj reads table STVAT; one-stop-shop
// documents take the rates of the buyer's country instead.
//
// Every operation is a class operation. The arguments that choose the list
// in force are, after the first argument of an operation: the date (a null
// date is today), the set offset (0, or -k to leave the last k sets out),
// whether transitional entries are included, the document kind (a
// transaction-type code) and the buyer's country (code or name).
class KL_EXPORT StawkiVAT {
public:
    StawkiVAT() = delete;

    // One rate of a set.
    struct Stawka {
        QString litera;     // "A".."G", "A'" transitional, "X" a country's rate
        Decimal kod;        // what documents store
        QString opis;       // long text, "23%", "Zwolnione"
        Decimal wartosc;    // percentage, 0 for exempt and not subject
        Decimal grupa;      // display group: 2 percentage, 1 exempt, 0 not subject
        QString opisKrotki; // printed on documents: "23%", "ZW", "NP"
        bool operator==(const Stawka &) const = default;
    };
    using ListaStawek = std::vector<Stawka>;

    // A rate set: from which day it applies, whether it opens a transition
    // period, and its rates.
    struct Zestaw {
        QDate data;
        bool okresPrzejsciowy = false;
        ListaStawek stawki;
    };

    // One part of an amount split between two rates.
    struct Czesc {
        Decimal netto;
        Decimal vat;
        Decimal stawka; // the percentage
        bool operator==(const Czesc &) const = default;
    };

    // Puts the class state back to the built-in sets.
    static void initClass();
    // Replaces the sets with those of table STVAT (the built-in ones when it
    // has no rows or cannot be opened).
    static void wczytaj();

    // All codes the class knows: 22, 7, 12, 3, 0, -1, -2, 81, 82, 83, 84. The
    // class's own list: it also gives the codes of a country's rates.
    static std::vector<Decimal> &wszystkieStawki();
    // Whether the set chosen for the date opens a transition period.
    static bool okresPrzejsciowy(const QDate &data = {}, int przesuniecie = 0);
    // The code of the same percentage on another date; -2 (not subject),
    // after telling the user, when that date's rates do not offer it.
    static Decimal wDacie(const Decimal &kod, const QDate &zDnia, const QDate &naDzien);

    // One rate by its code: percentage (0 when unknown), gross and VAT
    // factors, long and short text ("Brak" when unknown).
    static Decimal wartosc(const Decimal &kod, const QDate &data = {}, int przesuniecie = 0,
                           bool przejsciowe = true, int rodzaj = 0, const QString &kraj = {});
    static Decimal wartoscBrutto(const Decimal &kod, const QDate &data = {}, int przesuniecie = 0,
                                 bool przejsciowe = true, int rodzaj = 0, const QString &kraj = {});
    static Decimal wartoscVAT(const Decimal &kod, const QDate &data = {}, int przesuniecie = 0,
                              bool przejsciowe = true, int rodzaj = 0, const QString &kraj = {});
    static QString opis(const Decimal &kod, const QDate &data = {}, int przesuniecie = 0,
                        bool przejsciowe = true, int rodzaj = 0, const QString &kraj = {});
    static QString opisKrotki(const Decimal &kod, const QDate &data = {}, int przesuniecie = 0,
                              bool przejsciowe = true, int rodzaj = 0, const QString &kraj = {});
    // The code stored for a percentage; nothing when no rate has it.
    static std::optional<Decimal> StawkaWBazieDanych(const Decimal &procent, const QDate &data = {},
                                                     int przesuniecie = 0, bool przejsciowe = true,
                                                     int rodzaj = 0, const QString &kraj = {});

    // The lines of a drop-down rate field, in display order; with techniczna
    // the technical 0% line comes last.
    static QStringList liniePola(const QDate &data = {}, bool przejsciowe = true, int rodzaj = 0,
                                 const QString &kraj = {}, bool techniczna = false);
    // Fills a drop-down field (any type with addItem(text)) that has no lines.
    template <class Pole>
    static void wypelnijPole(Pole &pole, const QDate &data = {}, bool przejsciowe = true, int rodzaj = 0,
                             const QString &kraj = {}, bool techniczna = false)
    {
        for (const QString &linia : liniePola(data, przejsciowe, rodzaj, kraj, techniczna))
            pole.addItem(linia);
    }
    // The line (from 1) of a code in the field; 1 when it has none.
    static int wPoluZwijanym(const Decimal &kod, const QDate &data = {}, int przesuniecie = 0,
                             bool przejsciowe = true, int rodzaj = 0, const QString &kraj = {});
    // The code of a line; 22 for no line (0). The line after the last rate
    // is the technical 0% line.
    static Decimal zPolaZwijanego(int pozycja = 0, const QDate &data = {}, int przesuniecie = 0,
                                  bool przejsciowe = true, int rodzaj = 0, const QString &kraj = {});

    // The percentage that explains a VAT amount on a net amount within the
    // tolerance; 0 for no VAT, nothing when no rate fits.
    static std::optional<Decimal>
    naPodstawieNettoIBrutto(const Decimal &netto, const Decimal &vat, const QDate &data = {},
                            int przesuniecie = 0, bool przejsciowe = true, int rodzaj = 0,
                            const QString &kraj = {}, const Decimal &tolerancja = Decimal::fromParts(5, 2));
    // The net amount and its VAT split between the first two rates of the
    // list in force, exact to the grosz; nothing when they cannot be.
    static std::optional<std::array<Czesc, 2>> jakoKombinacjaStawek(const Decimal &netto, const Decimal &vat,
                                                                    const QDate &data = {},
                                                                    int przesuniecie = 0,
                                                                    bool przejsciowe = true, int rodzaj = 0,
                                                                    const QString &kraj = {});

    // Amount columns of the current row by percentage: the sum over the
    // matching rates, or the first matching rate's column name.
    static Decimal FieldNetto(const Decimal &procent, const QDate &data = {});
    static Decimal FieldVAT(const Decimal &procent, const QDate &data = {});
    static QString FieldNettoNazwa(const Decimal &procent, const QDate &data = {});
    static QString FieldVATNazwa(const Decimal &procent, const QDate &data = {});
    // The column of a stored code on the current row: read when wartosc is
    // undefined, written otherwise; the value read or written, or wartosc
    // as passed when there is no such rate or column.
    static Value FieldNettoSBD(const Decimal &kod, const QDate &data = {}, const Value &wartosc = Value());
    static Value FieldVATSBD(const Decimal &kod, const QDate &data = {}, const Value &wartosc = Value());
    // Totals of the current row. One-stop-shop documents are converted into
    // the home currency, or into euro for the selector "EUR".
    static Decimal FieldTotalNetto(bool bezBezodl = false, bool bezNp = false, bool bezZwolnionych = false,
                                   const QString &waluta = QStringLiteral("   "));
    static Decimal FieldTotalVat(const QString &waluta = QStringLiteral("   "));
    static Decimal FieldTotalBrutto(bool bezBezodl = false, bool bezNp = false, bool bezZwolnionych = false,
                                    const QString &waluta = QStringLiteral("   "));
    static Decimal FieldTotal(bool bezBezodl = false, bool bezNp = false, bool bezZwolnionych = false,
                              const QString &waluta = QStringLiteral("   "));

    // The VAT percentages of a country (code or name) in the accounting
    // year, standard rate first; empty for a code without a row.
    static std::vector<Decimal> DlaKraju(const QString &kraj);

private:
    struct Stan;
    static Stan &stan();

    static ListaStawek Stawki(const QDate &data = {}, int przesuniecie = 0, bool przejsciowe = true,
                              int rodzaj = 0, const QString &kraj = {});
    static ListaStawek Sort(const ListaStawek &lista);
    static std::vector<Zestaw> StawkiPoczatkowe();
    static QString Nazwa(const QString &litera);
    static QString StrTrim(const Decimal &liczba);
    // The position (from 0) of the set chosen for a date, as Stawki and
    // okresPrzejsciowy choose it; the first set when none starts by then.
    static size_t wybranyZestaw(const QDate &data, int przesuniecie);
    static const Stawka *stawkaKodu(const ListaStawek &lista, const Decimal &kod);

    friend struct StawkiVATTestAccess;
};

} // namespace kl
