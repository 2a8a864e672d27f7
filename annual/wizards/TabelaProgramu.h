#pragma once

#include "runtime/Export.h"

#include <QString>

#include <functional>

namespace kl {

struct TableDefinition;
namespace dbf {
class DbfTable;
}

// The tables the program makes itself among its year's data (the wizards'
// lists): registered with the dictionary on first use, and written whole.
namespace tabeleprogramu {

// The open firm's file of the table, which is registered first when the
// dictionary does not know it; empty and *blad when there is no firm or
// the table cannot be registered.
KL_EXPORT QString plik(const TableDefinition &definicja, QString *blad);

// Makes the table when its file is missing: created under a temporary name,
// filled, closed and renamed, so a failure half-way leaves nothing behind.
// An existing file is kept as it is. False and *blad when a step failed.
KL_EXPORT bool zapewnij(const TableDefinition &definicja,
                        const std::function<bool(dbf::DbfTable &tabela, QString *blad)> &wypelnij,
                        QString *blad);

} // namespace tabeleprogramu

} // namespace kl
