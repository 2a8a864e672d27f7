/*
 * Gives the table tests their scratch folders, whole-file reads and writes, and table opening,
 * reporting failures through the test framework.
 */
#include "DbfTestFiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace kl::dbf::test {

// QTemporaryDir replaces the X's with characters that make the name unique.
TempFolder::TempFolder() : m_dir(QDir::tempPath() + QStringLiteral("/kl-dbf-XXXXXX")) {}

QString fixture(const QString &name)
{
    return QStringLiteral(KL_SHARED_DIR "/fixtures/dbf/") + name;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// ASSERT leaves only this function; the calling test runs on, marked as failed.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

void copyFixtures(const TempFolder &folder, const QStringList &names)
{
    for (const QString &name : names)
        writeAll(folder.file(name), readAll(fixture(name)));
}

// EXPECT does not stop the test, so callers must check the pointer before using it.
std::unique_ptr<DbfTable> openOrFail(const QString &path, OpenMode mode)
{
    auto r = DbfTable::open(path, mode);
    EXPECT_TRUE(r) << r.error.toStdString();
    return std::move(r.table);
}

} // namespace kl::dbf::test
