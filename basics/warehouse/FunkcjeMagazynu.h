#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>

namespace kl {

// The warehouse and invoice document rules that the rate and column rules
// ask about a document kind (a transaction-type code). A kind that is not a
// number stands for the TYP_FAKT field of the current row, 0 when the
// selected table has none.
class KL_EXPORT FunkcjeMagazynu {
public:
    FunkcjeMagazynu() = delete;

    // The one-stop-shop kinds 21, 22 and 23, whose amounts are kept in the
    // document's currency.
    static bool wartosciDokumentuZapisaneWWalucieObcej(const Value &rodzaj = Value());
    // The kinds 2 and 9, on which the buyer accounts for the VAT.
    static bool podatnikiemJestNabywca(const Value &rodzaj = Value());
    // The kinds 4 and 6: a supply outside the country.
    static bool pozaTerytoriumKraju(const Value &rodzaj = Value());
    // The buyer accounts for the VAT, or the supply lies outside the country
    // (kinds 2, 4, 6 and 9).
    static bool odwrotneObciazenie(const Value &rodzaj = Value());
    // The kinds 7 and 19.
    static bool importUslug(const Value &rodzaj = Value());
    // Intra-Community acquisitions: kind 1 (goods), 5 (a new means of
    // transport) or 10 (motor fuels) in a register 2 or above. A register
    // that is not a number is the current row's REJESTR, 0 without one.
    static bool wewnatrzwspolnotoweNabycieTowarow(const Value &rodzaj = Value(),
                                                  const Value &rejestr = Value());
    static bool wewnatrzwspolnotoweNabycieSrodkaTransportu(const Value &rodzaj = Value(),
                                                           const Value &rejestr = Value());
    static bool wewnatrzwspolnotoweNabyciePaliwSilnikowych(const Value &rodzaj = Value(),
                                                           const Value &rejestr = Value());
    // The promotion fund of the current OBROTYD row when it is a farmer
    // purchase ("RR " or "KRR"): its net value WARTOSC_D times the rate
    // (0.001 unless given), rounded to 2 decimals; 0 for any other symbol.
    static Decimal funduszPromocji(const Value &stawka = Value());
    // The OBROTYD documents behind an accounting document number, without
    // repeats: with forma 0 the pairs {"OBROTYD", record number}, with forma
    // 1 the keys {"OBROTYD", ROK, SYMBOL, MIESIAC, NUMER}; none for another
    // form. filtr keeps only the symbols it contains ("FA |KFA"); empty: all.
    static ValueList wyszukajDokumentMagazynowy(const QString &numer, const QString &filtr = {},
                                                int forma = 0);
    // The printable number of an OBROTYD document; every undefined argument
    // is the current row's ROK, SYMBOL, MIESIAC, NUMER or FAKTURA. Invoice
    // symbols give the symbol and the invoice number, the others symbol,
    // number, "/" month (when not 0) and "/" year.
    static QString numerDokumentu(const Value &rok = Value(), const Value &symbol = Value(),
                                  const Value &miesiac = Value(), const Value &numer = Value(),
                                  const Value &faktura = Value());

private:
    static Decimal rodzajDokumentu(const Value &rodzaj);
    static Decimal numerRejestru(const Value &rejestr);
};

} // namespace kl
