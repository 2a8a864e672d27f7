/*
 * Finds files whose names may differ in letter case from the name asked for; the sibling lookup
 * swaps the extension, then goes through the same search.
 */
#include "runtime/workarea/FileNames.h"

#include <QDir>
#include <QFileInfo>

namespace kl {

QString findFile(const QString &folder, const QString &name)
{
    QDir dir(folder);
    const QString exact = dir.filePath(name);
    if (QFileInfo::exists(exact))
        return exact;
    // The folder is listed only when the exact name is missing.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return exact;
}

QString siblingFile(const QString &path, const QString &extension)
{
    const QFileInfo info(path);
    QString base = info.fileName();
    const qsizetype dot = base.lastIndexOf(QLatin1Char('.'));
    // A leading dot, as in ".dbf", starts a hidden file's name and cuts nothing off.
    if (dot > 0)
        base.truncate(dot);
    // Keep the case of the table's own name: KLIENT.DBF goes with KLIENT.CDX.
    const bool upper = info.suffix() == info.suffix().toUpper() && !info.suffix().isEmpty() &&
                       info.suffix() != info.suffix().toLower();
    return findFile(info.path(),
                    base + QLatin1Char('.') + (upper ? extension.toUpper() : extension.toLower()));
}

} // namespace kl
