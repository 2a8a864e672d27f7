#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>

namespace kl::xql {

// A statement ready for the PostgreSQL server: the text with $n markers and
// the values that go with them, in order.
struct KL_EXPORT PgStatement {
    QString text;
    ValueList params;
    QString error; // not empty when the text could not be translated
};

// The business code writes its full SQL texts in another server's dialect.
// This gives them the meaning they have there on PostgreSQL:
// - {n} markers become bound parameters ($k), never spliced text;
// - bracket-quoted names ([INDEX]) become quoted lower-case names;
// - "+" next to a text literal or a text parameter joins texts (||);
// - TOP n becomes LIMIT n, table hints such as WITH (INDEX(0)) or
//   WITH (NOLOCK) are dropped, ISNULL becomes COALESCE, LEN becomes LENGTH
//   of the text without trailing blanks.
// Blank-padded comparison needs nothing: the tables keep texts in CHAR
// columns, which compare without trailing blanks on both servers.
KL_EXPORT PgStatement toPostgres(const QString &sql, const ValueList &values);

// The text with {n} markers replaced by SQL literals of the values, quoted so
// that no value can change the statement (for callers that hand a finished
// text on to another component).
KL_EXPORT QString withLiterals(const QString &sql, const ValueList &values);

// One value as an SQL literal: texts quoted with doubled quotes, numbers as
// exact decimals, dates as DATE 'yyyy-mm-dd' (NULL for the empty date),
// logicals as TRUE/FALSE, undefined as NULL.
KL_EXPORT QString sqlLiteral(const Value &v);

} // namespace kl::xql
