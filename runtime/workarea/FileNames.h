#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

// Tables and indexes written on other systems come in any letter case
// ("KLIENT.DBF", "klient.dbf"); a name is looked for as they match it.

// The path of the file of that name in the folder, matched regardless of
// case; the folder joined with the name as given when there is none.
KL_EXPORT QString findFile(const QString &folder, const QString &name);
// The path with its extension (after the last dot of the file name) replaced,
// the file looked for regardless of case.
KL_EXPORT QString siblingFile(const QString &path, const QString &extension);

} // namespace kl
