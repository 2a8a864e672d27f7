/*
 * Tidies folder paths, removes folder trees and replaces files by way of a temporary copy.
 */
#include "suite/functions/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace kl {

QString NORMALIZEDIR(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    p = QDir::cleanPath(p);
    // cleanPath turns a path that cancels itself out, such as "a/..", into "."; that comes back
    // empty.
    if (p == QLatin1String("."))
        return QString();
    return p;
}

bool REMOVEDIR(const QString &folder)
{
    const QString path = folder.trimmed();
    if (path.isEmpty())
        return false;
    QDir d(path);
    // A folder that is already gone counts as removed.
    if (!d.exists())
        return true;
    if (d.isRoot())
        return false;
    return d.removeRecursively();
}

bool COPYFILE(const QString &source, const QString &target, bool keepTime)
{
    QFile from(source);
    if (!from.exists())
        return false;
    // The temporary file sits beside the target, since a rename works only within one file system.
    // Any leftover goes first, because QFile::copy does not overwrite.
    const QString temporary = target + QStringLiteral(".kopia");
    QFile::remove(temporary);
    if (!QFile::copy(source, temporary))
        return false;
    if (keepTime) {
        QFile copy(temporary);
        if (copy.open(QIODevice::ReadWrite)) {
            copy.setFileTime(QFileInfo(source).lastModified(), QFileDevice::FileModificationTime);
            copy.close();
        }
    }
    // The copy takes the target's name in one step: the old file stays
    // whole until the new one is there.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}

} // namespace kl
