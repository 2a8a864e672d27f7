/*
 * Gives tests a folder for their output and a libpq connection text, both based on paths compiled
 * in as macros. The host in that text is read from a file at run time.
 */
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
#include <QRegularExpression>

#include <libpq-fe.h>

namespace kl::test {

QString postgresConnInfo(const QString &database)
{
    QFile f(QStringLiteral(KL_PG_INFO));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString dir = QString::fromUtf8(f.readAll()).trimmed();
    if (dir.isEmpty())
        return {};
    const QString shared = QStringLiteral("host=%1 user=kl dbname=kltest").arg(dir);
    if (database.isEmpty())
        return shared;
    // The name goes into CREATE DATABASE unquoted, so quotes and spaces must not get through.
    // Upper case is refused because PostgreSQL would fold it there but not in the connection text.
    static const QRegularExpression plain(QStringLiteral("^[a-z0-9_]{1,40}$"));
    if (!plain.match(database).hasMatch())
        return {};
    const QString name = QStringLiteral("kltest_") + database;
    PGconn *c = PQconnectdb(shared.toUtf8().constData());
    if (PQstatus(c) != CONNECTION_OK) {
        // PQconnectdb allocates a connection object even when connecting fails, so it must be
        // released here too.
        PQfinish(c);
        return {};
    }
    // Another binary may create it at the same moment: "exists" is success.
    PGresult *r = PQexec(c, ("CREATE DATABASE " + name).toUtf8().constData());
    PQclear(r);
    PQfinish(c);
    return QStringLiteral("host=%1 user=kl dbname=%2").arg(dir, name);
}

} // namespace kl::test
