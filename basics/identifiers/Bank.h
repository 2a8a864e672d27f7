#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

// The bank that keeps a Polish account, told by the bank number in digits 3
// to 6 of the domestic account number.
class KL_EXPORT Bank {
public:
    Bank() = delete;

    // The bank's name for an account number typed with blanks, domestic or
    // with a country code; the empty text for a bank the table does not know.
    static QString nazwa(const QString &account);
};

} // namespace kl
