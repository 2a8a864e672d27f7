#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>

// The query layer of the function library. A query text is the short form
// "FROM <table> [WHERE <field> <op> {n} [AND …]] [ORDER BY <fields> [ASC|DESC]]"
// (XqlQuery), or a full SQL text after "#" (or "!") for tables on the SQL
// server. The same text gives the same rows on both kinds of storage: texts
// compare without trailing blanks, by character code; without ORDER BY the
// rows come in record (ID) order.
//
// Queries nest: a query that finds a row opens its own work area, selected
// on its first row, and XQLCLOSE selects the area that was selected before
// it. A query that finds nothing leaves the selection as it was and has
// nothing to close. The work area of a query is the table itself: its rows
// can be locked, written and deleted.
namespace kl {

KL_EXPORT bool XQL(const QString &query, const ValueList &values = {});
// The rows of the innermost query in turn, its first row included; false
// after the last.
KL_EXPORT bool XQLNEXT();
KL_EXPORT bool XQLCLOSE();
// Whether the query finds a row; the selection stays as it was.
KL_EXPORT bool XQLEXISTS(const QString &query, const ValueList &values = {});
// An SQL text with the values written into it as literals that cannot
// change the statement.
KL_EXPORT QString XQLPARSE(const QString &text, const ValueList &values = {});
// A record-filter expression text with the values written as expression
// literals; an empty text (no filter) stays empty.
KL_EXPORT QString XQLDBFPARSE(const QString &text, const ValueList &values = {});
// Deletes the current row of the work area of that table (the selected one
// when it is of that table).
KL_EXPORT bool XQLDELETERECORD(const QString &table);
// Goes to record n of the selected work area (on the SQL server: the row of
// that ID).
KL_EXPORT bool XQLDBGOTO(qint64 recno);

// Why the last table or query function of the open firm failed.
KL_EXPORT QString XQLERROR();

} // namespace kl
