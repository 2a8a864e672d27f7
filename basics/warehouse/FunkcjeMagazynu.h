#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"
#include "runtime/Value.h"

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

private:
    static Decimal rodzajDokumentu(const Value &rodzaj);
};

} // namespace kl
