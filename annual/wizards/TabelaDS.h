#pragma once

#include "runtime/Export.h"

#include <QString>

#include <vector>

namespace kl {

struct TableDefinition;

// The table of special branches of agricultural production the PIT/DS
// wizard lists, in the order of the official list: the branch code in
// DZIAL, the name in NAZWA and the unit of measure in JM. Group titles and
// sub-headings carry an empty code, so they never read as a branch; the
// gaps of the list are rows coded "-". The program makes it among its
// year's data when it is missing.
namespace ds {

KL_EXPORT const TableDefinition &definicja();

// One row of the official list.
struct Wiersz {
    QString dzial;
    QString nazwa;
    QString jm;
};
KL_EXPORT const std::vector<Wiersz> &wykaz();

// Makes sure the open firm's table exists; a new one is written whole under
// a temporary name and renamed, an existing one is kept as it is. False and
// *blad when there is no firm or the file cannot be written.
KL_EXPORT bool zapewnij(QString *blad = nullptr);

} // namespace ds

} // namespace kl
