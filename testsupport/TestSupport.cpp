#include "testsupport/TestSupport.h"

#include <QDir>

namespace kl::test {

QString artefactsDir()
{
    QString dir = QStringLiteral(KL_BINARY_DIR "/artefacts");
    QDir().mkpath(dir);
    return dir;
}

} // namespace kl::test

#include <QFile>

namespace kl::test {

QString postgresConnInfo()
{
    QFile f(QStringLiteral(KL_PG_INFO));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString dir = QString::fromUtf8(f.readAll()).trimmed();
    if (dir.isEmpty())
        return {};
    return QStringLiteral("host=%1 user=kl dbname=kltest").arg(dir);
}

} // namespace kl::test
