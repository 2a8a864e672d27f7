/*
 * Puts each fuzz input on disk under a fixed name, for readers that take a path; the next input
 * with that name replaces it.
 */
#include "FuzzFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace kl::fuzz {

static QTemporaryDir &folder()
{
    // Created on the first call and shared by later ones, so the returned paths stay valid until
    // the process ends normally.
    static QTemporaryDir dir;
    return dir;
}

QString writeFile(const char *name, const QByteArray &bytes)
{
    QString path = folder().filePath(QString::fromLatin1(name));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        abort(); // the harness itself failed, not the reader
    f.write(bytes);
    f.close();
    return path;
}

QString writeFile(const char *name, const uint8_t *data, size_t size)
{
    return writeFile(name, QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
}

} // namespace kl::fuzz
