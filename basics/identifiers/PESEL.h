#pragma once

#include "runtime/Export.h"

#include <QDate>
#include <QString>

namespace kl {

// The personal identification number: 11 digits that code the birth date
// (positions 1-6, the century folded into the month) and the sex (position
// 10), and end in a check digit. Only normalizuj cleans its argument; the
// others read the text as it stands.
class KL_EXPORT PESEL {
public:
    PESEL() = delete;

    // Without hyphens and blanks; the empty text unless 11 characters are
    // left, and for the placeholder of a missing number, eleven nines.
    static QString normalizuj(const QString &typed);
    // The birth date from the first six characters; the empty date when no
    // such day exists.
    static QDate data(const QString &pesel);
    // "K" for a woman, "M" for a man, " " when it cannot be told.
    static QString plec(const QString &pesel);
    // Whether the check digit of an 11-character number is right.
    static bool crc(const QString &pesel);
};

} // namespace kl
