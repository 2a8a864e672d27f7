#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QDate>

namespace kl {

// Substitutes for fields that document tables of different versions lack,
// read from the current row.
class KL_EXPORT Pole {
public:
    Pole() = delete;

    // A number argument as it is; otherwise the row's TYP_FAKT, 0 without it.
    static Decimal TYP_FAKT(const Value &wartosc = Value());
    // A number argument as it is; otherwise the row's REJESTR, or from a
    // warehouse header's SYMBOL 1 for a sales document and 5 for any other;
    // 0 without either field.
    static Decimal REJESTR(const Value &wartosc = Value());
    // The VAT rate, table number and table date: the VAT field, or the
    // general one when only that is filled. Both fields must exist.
    static Decimal KURSV();
    static Value TABELAV();
    static QDate TABELA_DV();
};

// The class object for stored texts (methods "Pole:<method>").
KL_EXPORT Value POLE();

} // namespace kl
