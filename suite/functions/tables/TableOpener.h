#pragma once

#include "runtime/Export.h"
#include "runtime/workarea/DbfWorkArea.h"

#include <QString>

#include <memory>

namespace kl {

class FirmContext;
struct TableDefinition;
struct XqlQuery;

// Opens dictionary tables of the open firm as work areas, from the firm's
// folders or its SQL server as the firm's setting says. A DBF table that
// does not exist yet is made from its definition, empty; so is a server
// table. Each function says in *error what failed, for which table.

// The whole table, on its first record.
KL_EXPORT std::unique_ptr<WorkArea> openTableArea(FirmContext &firm, const TableDefinition &table,
                                                  QString *error);
// The DBF file of a table of the dictionary (or of `table`, null for a
// table the dictionary does not know, at an explicit path).
KL_EXPORT std::unique_ptr<DbfWorkArea> openDbfArea(FirmContext &firm, const QString &path,
                                                   const TableDefinition *table, QString *error);
// The records of a DBF table that a short query finds, as the work area of
// the real table walking just them: by the index whose key the query's
// equalities fix (sought and walked while equal), else by a scan; in the
// query's ORDER BY, else in record order.
KL_EXPORT std::unique_ptr<DbfWorkArea> queryDbf(FirmContext &firm, const TableDefinition &table,
                                                const XqlQuery &query, QString *error);

} // namespace kl
