#pragma once

#include "runtime/workarea/WorkArea.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace kl::test {

// A writable copy of fixture files in a folder of the test's own.
class FixtureCopy {
public:
    explicit FixtureCopy(const QStringList &names)
    {
        for (const QString &name : names) {
            const QString target = m_dir.filePath(name);
            EXPECT_TRUE(QFile::copy(QStringLiteral(KL_SHARED_DIR "/fixtures/dbf/") + name, target))
                << name.toStdString();
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// Record numbers of a walk from the top with skip(1).
inline std::vector<qint64> walk(WorkArea &area)
{
    std::vector<qint64> recnos;
    for (area.goTop(); !area.eof() && recnos.size() < 100000; area.skip(1))
        recnos.push_back(area.recNo());
    return recnos;
}

// The same walk from the bottom with skip(-1), in the order it visits.
inline std::vector<qint64> walkBack(WorkArea &area)
{
    std::vector<qint64> recnos;
    for (area.goBottom(); !area.eof() && !area.bof() && recnos.size() < 100000; area.skip(-1))
        recnos.push_back(area.recNo());
    return recnos;
}

} // namespace kl::test
