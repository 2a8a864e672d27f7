#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>

// The table opener and record locks of the function library, on the
// selected work area of the open firm. What failed is in XQLERROR().
namespace kl {

// Opens a dictionary table of the firm (year tables from KatalogDanych,
// tables for all years from its "Tabele" folder, or the SQL server), or the
// DBF file at an explicit path, in a new work area, selected, on its first
// record. The area's number, -1 when it cannot be opened. A name is only
// ever a name: one with "/" is a path, and ".." is never one.
KL_EXPORT int OTWORZZBIOR(const QString &tableOrPath);
// Closes the selected work area; the area selected before it was opened is
// selected again.
KL_EXPORT bool ZAMKNIJZBIOR();
// Appends a blank record, locked and current.
KL_EXPORT bool RECAPPEND();
// Locks the current record; refused at once when another holds it.
KL_EXPORT bool RECLOCK();
// Locks the current record, waiting for its holder as long as the firm's
// setting says.
KL_EXPORT bool FORCERECLOCK();
// Releases the record locks of the selected work area.
KL_EXPORT bool RECUNLOCK();
// Deletes the current record (taking and releasing its lock when the
// caller holds none).
KL_EXPORT bool USUNREKORD();
// Appends to the target work area a locked copy of the current record of
// the source (areas by number or alias): the fields both have, but the
// memo fields listed, which are left to the caller. With release true the
// copy is unlocked at once. The selection stays as it was.
KL_EXPORT bool COPYRECORD(const Value &source, const Value &target, const Value &unused = {},
                          const Value &memoFields = {}, bool release = false);

} // namespace kl
