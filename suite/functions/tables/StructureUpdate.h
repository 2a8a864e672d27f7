#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

struct TableDefinition;

// Gives the DBF table at `path` the fields of its definition, keeping every
// record (deleted ones too, in their order) and the values of the fields
// that stay; a field whose kind changes takes the value's text form where
// that reads as the new kind. The new table is written beside the old one
// and renamed over it, so that a failure leaves the old table whole; the
// table's index files go, to be built again when it is next opened. A
// missing table is made empty. The table must not be open anywhere.
KL_EXPORT bool updateDbfStructure(const QString &path, const TableDefinition &table, QString *error);

} // namespace kl
