#pragma once

#include "runtime/Export.h"

#include <QChar>
#include <QString>

namespace kl {

// The accounting-document rules: document identifiers and e-invoice references. Reached as members of
// FunkcjeKsiegowe.
struct KL_EXPORT FunkcjeKsiegoweIdentyfikatory {
    // A new random identifier: 10 characters of 0-9, A-Z, a-z. It is not checked against existing ones.
    static QString newUID();
    // The identifier character for a drawn number 0..61: digits, then capitals, then small letters.
    static QChar znakUID(int n);
    // Gives the current record of the selected work area an identifier when it has none (UID_SYNC, where the
    // table has it, becomes 0). A record that cannot be locked stays as it is.
    static void uzupelnijUIDJesliBrakuje();
    // Whether a document of IMPORT (current year only), DZIENNIK, WPISY or OBROTYD carries that UID, in the
    // years from the newest year folder down to the year before the current one.
    static bool istniejeUID(const QString &uid);
    // The same for an e-invoice reference, padded with blanks to 36 characters first.
    static bool istniejeKsefRef(const QString &ksefRef);

private:
    static bool istniejeWLatach(const QString &pole, const QString &wartosc);
};

} // namespace kl
