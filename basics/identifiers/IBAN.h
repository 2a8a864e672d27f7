#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"

#include <QString>

namespace kl {

// Bank account numbers: the domestic form of 26 digits whose first two are
// the check digits, and the international form with a two-letter country
// code in front. A text that begins with a digit is domestic.
class KL_EXPORT IBAN {
public:
    IBAN() = delete;

    // The number without blanks and hyphens, in the form given, with the
    // right check digits (ISO 7064 MOD 97-10) in place of whatever stood in
    // their places. A text under four characters comes back only cleaned.
    static QString calculateCRC(const QString &account);
    // The remainder of a number too long to convert in one go, taken six
    // characters at a time. Raises a RuntimeError ("Can not mod …") when an
    // intermediate remainder has more than four digits (a divisor above
    // 10000) or the divisor is 0.
    static qint64 mod(const QString &digits, qint64 divisor);
    static qint64 mod(const Decimal &number, qint64 divisor);
    // The display form: "74 1010 0071 …" for a domestic number, "PL74 1010 …"
    // for an international one.
    static QString format(const QString &account);
    // The display form undone: no blanks, no hyphens.
    static QString unformat(const QString &account);
};

} // namespace kl
