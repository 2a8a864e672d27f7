#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>

namespace kl {

// Value <-> text conversions with the xBase meaning the stored texts, index
// keys and printed numbers rely on.

// STR(n [, width [, decimals]]): the number right-aligned in `width`
// characters, rounded half away from zero to `decimals` places. Without a
// width the integer part gets 10 columns and the number keeps its own
// decimals; a width without decimals means 0 decimals. A number that does not
// fit gives `width` asterisks. A width below 1 counts as none.
KL_EXPORT QString str(const Decimal &n, std::optional<int> width = {}, std::optional<int> decimals = {});
// STRTRIM: the same text without blanks. Without a width the number is never
// cut to asterisks: it is written whole with its own (or the given) decimals.
KL_EXPORT QString strTrim(const Decimal &n, std::optional<int> width = {}, std::optional<int> decimals = {});
// STRZERO: STR with leading zeros in place of the blanks ("-" stays first).
KL_EXPORT QString strZero(const Decimal &n, std::optional<int> width = {}, std::optional<int> decimals = {});

// VAL: the number the text begins with (after blanks): sign, digits, '.' and
// more digits; 0 when it begins with none. Keeps the decimals written.
KL_EXPORT Decimal val(QStringView text);

// RTRIM, LTRIM, ALLTRIM: the text without trailing, leading or both kinds of
// blanks; only the blank counts, as in stored fields (tabs and line ends stay).
KL_EXPORT QString rtrim(const QString &s);
KL_EXPORT QString ltrim(const QString &s);
KL_EXPORT QString alltrim(const QString &s);

// DTOS: "yyyymmdd", eight blanks for the empty date.
KL_EXPORT QString dtos(const QDate &d);
// STOD: the date of the first eight characters "yyyymmdd"; the empty date for
// blanks, a short text or an impossible day.
KL_EXPORT QDate stod(QStringView text);

// The program's date format is "dd" + separator + "mm" + separator + "yyyy";
// the separator is a process-wide setting, "." unless set.
KL_EXPORT QChar dateSeparator();
KL_EXPORT void setDateSeparator(QChar separator);
// DTOC: "dd.mm.yyyy"; the empty date is "  .  .    ".
KL_EXPORT QString dtoc(const QDate &d);
// CTOD: day, month and a four-digit year as three groups of digits, in that
// order, split by the separator (or any other non-digit); the empty date for
// blanks or anything that is not a real day.
KL_EXPORT QDate ctod(QStringView text);

// Storing a value of a simple kind as text (settings, stored conditions):
// texts as they are, numbers exactly with the decimals they hold, dates
// "yyyymmdd" (the empty date as the empty text), logicals "T"/"F", undefined
// as the empty text. Arrays, objects and blocks have no stored form: empty.
KL_EXPORT QString toText(const Value &v);
// The reverse for a kind: blanks give the kind's empty value; nullopt when the
// text is no form of that kind (or the kind has no stored form). Logicals
// take T/F, Y/N and .T./.F. in either case.
KL_EXPORT std::optional<Value> fromText(const QString &text, Value::Kind kind);

} // namespace kl
