#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"

#include <QDate>
#include <QString>

namespace kl {

// The accounting-document rules: the book values of a row and its lump-sum membership. Reached as members of
// FunkcjeKsiegowe.
//
// kolumna: the book column in the database numbering or, for a lump-sum row,
// the rate slot as stored (1..10); 0 asks for the row's own value. The three
// flags go to StawkiVAT::FieldTotalNetto (leave out BEZODL and VAT_NIEODA,
// NETTO_NP, NETTOZWOL); pomin16 leaves column 16 out.
struct KL_EXPORT FunkcjeKsiegoweWartosci {
    static Decimal wartoscKsiegowaCalkowita(int kolumna = 0, bool flaga1 = false, bool flaga2 = false,
                                            bool flaga3 = false, bool pomin16 = true);
    // The same after the row's non-deductible share BEZKUP_P (never for the
    // revenue columns 7 and 8 of a book row).
    static Decimal wartoscKsiegowa(int kolumna = 0, bool flaga1 = false, bool flaga2 = false,
                                   bool flaga3 = false, bool pomin16 = true);
    // Column 7 split by the revenue letter of the row's account ("a".."d",
    // "a-d" for all four), column 10 with the cost columns 11, 13 and 14,
    // column 16 counted.
    static Decimal WartoscKsiegowaKgw(int kolumna, const QString &litera = QString());

    // The row belongs to the lump-sum revenue register.
    static bool ryczalt();
    // The row belongs to the private-rental revenue register.
    static bool ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego();
    // 1 July 2022: from then a lump-sum firm could go back to the book.
    static QDate DataPowrotuNaPKPiR();
};

} // namespace kl
