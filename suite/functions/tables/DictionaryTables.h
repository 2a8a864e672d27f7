#pragma once

#include "runtime/Export.h"

#include <QString>
#include <QStringList>

#include <vector>

// The table dictionary as the database maintenance walks it: its tables in
// order, the files of each, lazy creation and the index files.
namespace kl {

struct TableDefinition;

// Every table of the dictionary, in the dictionary's order (by name).
KL_EXPORT std::vector<const TableDefinition *> XDLTABLES();

// The table a file belongs to, by its file name as listed (name and
// extension, no folder): a data file (.dbf), memo file (.dbt/.fpt) or the
// table's CDX file. Null when the dictionary knows no such table.
KL_EXPORT const TableDefinition *XDLTABLE(const QString &fileName, bool byFileName);

// Lazy creation: a registered table (a single table by its name, a year
// table by its path without extension) is made from its definition when it
// is first opened; the opener makes any missing table so. The registrations
// only record what the maintenance handed over, and XDLRESETLAZY forgets
// them all.
KL_EXPORT void XDLREGISTERCREATELAZY(const QString &nameOrPath);
KL_EXPORT void XDLRESETLAZY();
KL_EXPORT QStringList XDLLAZYREGISTERED();
KL_EXPORT bool XDLISREGISTEREDLAZY(const QString &nameOrPath);

// Builds the index files of the table whose path without extension is
// given (folder + name) from its definition: the stale ones go and every
// order is built from the records. For a table the open firm keeps on its
// SQL server, the server table is made ready instead (the server keeps its
// own indexes). firstYear and quiet are the caller's; the last argument is
// reserved. False, with the firm's last error, on failure.
KL_EXPORT bool XDLCREATEINDEXES(const QString &pathWithoutExtension, const TableDefinition &table,
                                bool firstYear, bool quiet, bool reserved = false);

// The folder in which the table layer keeps index files apart from the
// tables; empty: they lie beside their tables.
KL_EXPORT QString DBTABLEINDEXSUBFOLDER();

// The default database engine's name, and an engine's data-file extension
// without the dot ("DBF").
KL_EXPORT QString DBEDEFAULT();
KL_EXPORT QString DBCOMPONENTDATAEXT(const QString &engine);

} // namespace kl
