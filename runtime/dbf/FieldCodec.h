#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"
#include "runtime/Value.h"
#include "runtime/dbf/Field.h"

#include <QDate>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <string_view>

namespace kl::dbf {

// The bytes of one field in a record, both ways. Readers take the field's
// bytes (rawField()); writers fill exactly the field's width.

// N and F: blanks and the asterisks of an overflowed number read as 0, the
// number is read up to the first character that cannot continue it (as VAL
// does), and the result keeps at least `decimals` places.
KL_EXPORT Decimal parseNumber(std::string_view bytes, int decimals);
// Right-aligned, rounded half away from zero to `decimals` places, a leading
// "0" before the point dropped only where the width needs it. False when the
// number does not fit `length` characters: out is then left untouched.
KL_EXPORT bool formatNumber(const Decimal &value, int length, int decimals, char *out);

// D: yyyymmdd; blanks or anything that is not a calendar date give the empty
// (null) date.
KL_EXPORT QDate parseDate(std::string_view bytes);
// Blanks for the empty date; false for a year outside 1..9999.
KL_EXPORT bool formatDate(const QDate &date, char *out);

// L: T, t, Y, y are true; everything else (F, N, blank, '?') is false.
inline bool parseLogical(char c)
{
    return c == 'T' || c == 't' || c == 'Y' || c == 'y';
}

// C: code page 852, cut to `length` characters, padded with blanks.
KL_EXPORT void formatText(QStringView text, char *out, int length);

// M: 10 ASCII digits (blanks = no memo) or, for 4-byte fields, a
// little-endian number. nullopt for bytes that are no block number.
KL_EXPORT std::optional<uint32_t> parseMemoPointer(std::string_view bytes);
KL_EXPORT void formatMemoPointer(uint32_t block, char *out, int length);

// The value of a field that is not a memo; undefined for types this engine
// does not read.
KL_EXPORT Value decodeField(const Field &field, const char *record);
// Writes a value into a field that is not a memo. The value must be of the
// field's kind; a number must fit the width (it is refused rather than
// written as asterisks, so no amount is ever lost silently). On refusal the
// record is untouched and *error says why.
KL_EXPORT bool encodeField(const Field &field, const Value &value, char *record, QString *error);
// The bytes a field has in a new, blank record.
KL_EXPORT void blankField(const Field &field, char *record);
// "N 14.2", "C 40", for messages.
KL_EXPORT QString describe(const Field &field);

} // namespace kl::dbf
