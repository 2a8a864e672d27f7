#pragma once

#include "runtime/Export.h"

#include <QString>
#include <QStringList>

namespace kl {

// The function library's file helpers of the office mode.

// Whether the text names an FTP location ("ftp://" or "ftps://").
KL_EXPORT bool ISFTP(const QString &tekst);
// The file-name part of a path or FTP location, extension included.
KL_EXPORT QString FILENAME(const QString &sciezka);
// The path or FTP location without its file name, ending in its separator.
KL_EXPORT QString PATH(const QString &sciezka);
// A new name of a file in the temporary folder that does not exist yet.
KL_EXPORT QString GETTEMPFILENAME();
// The files of the folder tree, those whose names match one of the masks
// ("*.ntx", "Kontrola.dbf", any case) left out; -1 when there is no folder.
KL_EXPORT int COUNTFILESINDIR(const QString &katalog, const QStringList &pomin = {});
// The date and the time of day, as texts, of the newest file of the folder
// tree; two empty texts when it holds no file.
KL_EXPORT QStringList GETNEWESTDATEANDTIMEOFFILEINDIR(const QString &katalog);

} // namespace kl
