#pragma once

#include "runtime/dbf/DbfTable.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace kl::dbf::test {

// A folder of its own for each test, removed afterwards.
class TempFolder {
public:
    TempFolder();
    QString file(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

QString fixture(const QString &name);
QByteArray readAll(const QString &path);
void writeAll(const QString &path, const QByteArray &bytes);
// Copies the named fixture files into `folder` (writable).
void copyFixtures(const TempFolder &folder, const QStringList &names);

// Opens a table or fails the current test with the engine's message.
std::unique_ptr<DbfTable> openOrFail(const QString &path, OpenMode mode);

} // namespace kl::dbf::test
