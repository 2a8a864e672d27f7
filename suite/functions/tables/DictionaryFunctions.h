#pragma once

#include "runtime/Export.h"

#include "runtime/Value.h"

#include <QString>

#include <utility>
#include <vector>

// What the table dictionary and the firm's setting say of a table.
namespace kl {

// Whether the table is held on the SQL server; without a name, whether the
// selected work area is.
KL_EXPORT bool XDLISSQLTABLE(const QString &table);
KL_EXPORT bool XDLISSQLTABLE();
// Whether the table is one for all years.
KL_EXPORT bool XDLISSINGLETABLE(const QString &table);
// The stored table (by dictionary name, or the DBF file at a path) gets the
// columns of its definition.
KL_EXPORT bool XDLSTRUCTUREUPDATE(const QString &pathOrTable, bool quiet = true);
// Whether the firm's data lie on the SQL server.
KL_EXPORT bool ISSQL();

// A table's fields as the dictionary declares them.
struct KL_EXPORT OpisTabeli {
    struct Pole {
        QString nazwa;
        QChar typ; // the xBase type letter
    };
    QString nazwa; // empty when the dictionary has no such table
    std::vector<Pole> Struct;
};
KL_EXPORT OpisTabeli XDLTABLE(const QString &table);
// The width the dictionary gives the table's field; 0 when it has no such
// table or field.
KL_EXPORT int XDLLENGTH(const QString &table, const QString &field);
// The table's standard rows, each a list of {field, value} pairs; empty for
// a table without any or not in the dictionary.
KL_EXPORT std::vector<std::vector<std::pair<QString, Value>>> XDLDATA(const QString &table);

// Makes the read-only ones callable by name for texts compiled from storage
// (ISSQL, XDLISSQLTABLE, XDLISSINGLETABLE, XQLPARSE, XQLDBFPARSE,
// XQLEXISTS). Runs when the library is loaded.
KL_EXPORT void registerTableFunctions();

} // namespace kl
