#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

struct TableDefinition;

// The table of public-benefit organisations the organisation wizard lists:
// one record per organisation, its KRS number in NR_KRS and its name in
// NAZWA. The program keeps it among its year's data; when there is none it
// is made empty, so the list opens and the organisations can be added.
namespace opp {

KL_EXPORT const TableDefinition &definicja();

// What the organisation list opens in the running tax year's program: the
// year's table "OPP", or in the programs of 2019 to 2021 the shared file
// OPP/OPP under the core settings folder, which the program only reads;
// empty when that folder is not known.
KL_EXPORT QString tabelaListy();
// Whether the list is the year's own table, which zapewnij makes.
KL_EXPORT bool tabelaRoku();

// Makes sure the open firm's table exists; a new one is written whole under
// a temporary name and renamed. False and *blad when there is no firm or
// the file cannot be written.
KL_EXPORT bool zapewnij(QString *blad = nullptr);

} // namespace opp

} // namespace kl
