#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

struct TableDefinition;

// The table of tax offices the office wizard lists: one record per office,
// its code in KOD and its name in WARTOSC. It is the program's own data, so
// it is not shipped as a file but built from the official tax-office code
// list the first time it is needed.
namespace kodus {

KL_EXPORT const TableDefinition &definicja();

// Makes sure the open firm's table exists, building it when it does not; it
// is written whole under a temporary name and then renamed, so a build that
// fails half-way leaves no table behind. False and *blad when there is no
// firm, no code list or the file cannot be written.
KL_EXPORT bool zapewnij(QString *blad = nullptr);

} // namespace kodus

} // namespace kl
