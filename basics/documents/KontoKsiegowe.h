#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>

#include <optional>

namespace kl {

// The ledger account of an accounting row (table KONTA of the accounting
// year). An undefined account is the current row's KONTO.
class KL_EXPORT KontoKsiegowe {
public:
    KontoKsiegowe() = delete;

    // STRUKTURA as stored; false when the account is not found.
    static Value struktura(const Value &konto = Value());
    // NAZWA; "" when the account is not found.
    static QString nazwa(const Value &konto = Value());
    // The current row matches the book column (in the book's own numbering;
    // 0: posted to none; ignored for a lump-sum firm), the register and the
    // document type; a negative argument matches anything.
    static bool odpowiada(const Decimal &kolumna = -1, const Decimal &rejestr = -1,
                          const Decimal &typDokumentu = -1);

    // The three flags are cached per year, account and firm folder. With
    // wyczysc the entry is removed and the answer is nothing; an account not
    // found answers false.
    static std::optional<bool> najemPrywatny(const Value &konto = Value(), bool wyczysc = false);
    static std::optional<bool> najem(const Value &konto = Value(), bool wyczysc = false);
    // The name holds "art. 24 ust. 1 pkt 1 lit. " and the letter, in any case.
    static std::optional<bool>
    przychodyOKtorychMowaWArt24Ust1Pkt1Lit(const Value &konto = Value(),
                                           const QString &litera = QStringLiteral("a"), bool wyczysc = false);
};

// The class object for stored texts (methods "KontoKsiegowe:<method>").
KL_EXPORT Value KONTOKSIEGOWE();

} // namespace kl
