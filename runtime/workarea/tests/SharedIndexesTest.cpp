// Two programs on one table with an NTX order and a CDX tag open in both:
// appends and replaces at the same time, and a writer killed while it holds
// an index file's lock.
#include "runtime/dbf/ByteRangeLock.h"
#include "runtime/dbf/DbfTable.h"
#include "runtime/index/IndexFile.h"
#include "runtime/workarea/TablePool.h"
#include "testsupport/ChildProcess.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

using namespace kl;
using namespace kl::test;
using namespace kl::dbf;
using namespace std::chrono_literals;

namespace {

constexpr int Seeds = 20;

const std::vector<OrderDefinition> &orders()
{
    static const std::vector<OrderDefinition> list{
        {"NAZWA", "NAZWA", {}, false, false, "wspolna_n.ntx"},
        {"KTONR", "STR(KTO,1)+STR(NR,6)", {}, false, false, {}},
    };
    return list;
}

QString nameOf(int64_t who, int64_t nr, bool renamed = false)
{
    return QStringLiteral("%1%2-%3").arg(renamed ? 'R' : 'P').arg(who).arg(nr, 5, 10, QLatin1Char('0'));
}

QString numberKey(int64_t who, int64_t nr)
{
    return QStringLiteral("%1%2").arg(who, 1).arg(nr, 6);
}

// Every third row of a writer gets a new name two rows later.
bool renamedLater(int64_t nr, int64_t rows)
{
    return nr % 3 == 1 && nr + 2 <= rows;
}

class SharedIndexes : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_path = m_dir.filePath("wspolna.dbf");
        auto r = DbfTable::create(
            m_path, {Field::text("NAZWA", 12), Field::number("KTO", 1), Field::number("NR", 6)});
        ASSERT_TRUE(r) << r.error.toStdString();
        for (int i = 1; i <= Seeds; ++i) {
            ASSERT_TRUE(r.table->append());
            ASSERT_TRUE(r.table->put(0, Value(nameOf(0, i))));
            ASSERT_TRUE(r.table->put(1, Value(0)));
            ASSERT_TRUE(r.table->put(2, Value(i)));
        }
        ASSERT_TRUE(r.table->close());
        TablePool pool;
        auto opened = pool.open(m_path, orders(), {Share::Exclusive, false});
        ASSERT_TRUE(opened) << opened.error.toStdString();
        ASSERT_EQ(opened.area->orderCount(), 2);
    }

    // One append and, now and then, a new name for an earlier row, each
    // under its record lock; 0 on success.
    static int writeRow(DbfWorkArea &area, int who, int64_t nr, int64_t first = 1)
    {
        if (!area.appendLocked() || !area.put(u"NAZWA", Value(nameOf(who, nr))) ||
            !area.put(u"KTO", Value(who)) || !area.put(u"NR", Value(qint64(nr))) || !area.unlock())
            return 2;
        if (nr - 2 >= first && renamedLater(nr - 2, nr)) {
            if (!area.setOrder(QStringLiteral("KTONR")) || !area.seek(Value(numberKey(who, nr - 2))))
                return 3;
            if (!area.lockWait(10s) || !area.put(u"NAZWA", Value(nameOf(who, nr - 2, true))) ||
                !area.unlock())
                return 4;
        }
        return 0;
    }

    // Opened again in this process: every record is in both orders once,
    // found by its keys, and the files pass their check.
    void expectConsistent(DbfWorkArea &area, bool blanksAllowed)
    {
        const qint64 records = area.lastRec();
        TableIndexes &indexes = area.indexes();
        ASSERT_EQ(indexes.count(), 2);
        for (int k = 0; k < 2; ++k) {
            IndexOrder &order = *indexes.at(k).order;
            SCOPED_TRACE(order.tagName().toStdString());
            EXPECT_TRUE(order.verify()) << order.errorText().toStdString();
            std::multiset<quint32> seen;
            for (bool on = order.first(); on; on = order.next())
                seen.insert(order.recno());
            ASSERT_EQ(qint64(seen.size()), records);
            for (qint64 n = 1; n <= records; ++n)
                ASSERT_EQ(seen.count(quint32(n)), 1u) << n;
        }
        for (qint64 n = 1; n <= records; ++n) {
            ASSERT_TRUE(area.goTo(n));
            const QString name = area.get(u"NAZWA").text().trimmed();
            const qint64 who = area.get(u"KTO").number().toInt64(), nr = area.get(u"NR").number().toInt64();
            if (name.isEmpty() && blanksAllowed)
                continue; // appended, not yet written when its writer died: in the walks above
            ASSERT_TRUE(area.setOrder(QStringLiteral("NAZWA")));
            ASSERT_TRUE(area.seek(Value(name))) << name.toStdString();
            EXPECT_EQ(area.recNo(), n);
            ASSERT_TRUE(area.setOrder(QStringLiteral("KTONR")));
            ASSERT_TRUE(area.seek(Value(numberKey(who, nr)))) << who << "/" << nr;
            EXPECT_EQ(area.recNo(), n);
        }
    }

    QTemporaryDir m_dir;
    QString m_path;
};

} // namespace

// Both write at once; each then finds every row of the other by both keys,
// and the files are left so that a new opener trusts them as they are.
TEST_F(SharedIndexes, TwoProcessesAppendAndReplaceWithBothOrdersOpen)
{
    constexpr int64_t Rows = 1000;
    Pipe ready, go[2], done, check[2], again[2];
    auto worker = [&](int who) {
        return [&, who] {
            TablePool pool;
            auto opened = pool.open(m_path, orders(), {Share::Shared, false});
            if (!opened || opened.area->orderCount() != 2)
                return 1;
            DbfWorkArea &area = *opened.area;
            int64_t v;
            ready.send(who);
            go[who - 1].receive(v);
            for (int64_t nr = 1; nr <= Rows; ++nr)
                if (const int rc = writeRow(area, who, nr))
                    return rc;
            done.send(who);
            check[who - 1].receive(v);
            const int other = 3 - who;
            for (int64_t nr = 1; nr <= Rows; ++nr) {
                const QString name = nameOf(other, nr, renamedLater(nr, Rows));
                if (!area.setOrder(QStringLiteral("NAZWA")) || !area.seek(Value(name)) ||
                    area.get(u"NR").number().toInt64() != nr)
                    return 10;
                if (!area.setOrder(QStringLiteral("KTONR")) || !area.seek(Value(numberKey(other, nr))) ||
                    area.get(u"NAZWA").text().trimmed() != name)
                    return 11;
                // The name it had before is gone from the order.
                if (renamedLater(nr, Rows) &&
                    (!area.setOrder(QStringLiteral("NAZWA")) || area.seek(Value(nameOf(other, nr)))))
                    return 12;
            }
            // Now with the pages of the other's rows read: the second renames
            // some of them, and the first finds them by their new names only.
            done.send(who);
            again[who - 1].receive(v);
            auto newName = [](int64_t nr) {
                return QStringLiteral("X2-%1").arg(nr, 5, 10, QLatin1Char('0'));
            };
            for (int64_t nr = 50; nr <= Rows; nr += 50) {
                if (who == 2) {
                    if (!area.setOrder(QStringLiteral("KTONR")) || !area.seek(Value(numberKey(2, nr))) ||
                        !area.lockWait(10s) || !area.put(u"NAZWA", Value(newName(nr))) || !area.unlock())
                        return 14;
                } else if (!area.setOrder(QStringLiteral("NAZWA")) || !area.seek(Value(newName(nr))) ||
                           area.recNo() < Seeds || area.seek(Value(nameOf(2, nr, renamedLater(nr, Rows))))) {
                    return 15;
                }
            }
            done.send(who);
            return area.close() ? 0 : 13;
        };
    };
    const pid_t a = spawn(worker(1));
    const pid_t b = spawn(worker(2));
    int64_t v;
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(ready.receive(v));
    go[0].send(1);
    go[1].send(1);
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(done.receive(v));
    check[0].send(1);
    check[1].send(1);
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(done.receive(v));
    again[1].send(1);
    ASSERT_TRUE(done.receive(v));
    again[0].send(1);
    ASSERT_EQ(exitStatus(a), 0);
    ASSERT_EQ(exitStatus(b), 0);

    TablePool pool;
    auto opened = pool.open(m_path, orders(), {Share::Exclusive, false});
    ASSERT_TRUE(opened) << opened.error.toStdString();
    EXPECT_TRUE(opened.notes.isEmpty()) << opened.notes.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(opened.area->lastRec(), Seeds + 2 * Rows);
    expectConsistent(*opened.area, false);
}

// A writer stopped while it holds an index file's lock and killed there:
// the kernel lets the lock go, and the next opener finds the orders as
// before or after that change, or damaged and built again, never wrong.
TEST_F(SharedIndexes, WriterKilledHoldingTheIndexLock)
{
    const QString files[] = {m_dir.filePath("wspolna_n.ntx"), m_dir.filePath("wspolna.cdx")};
    // Where each file keeps the mark of a change in progress.
    const int markAt[] = {1, 15};
    int damagedSeen = 0;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        Pipe progress;
        const pid_t child = spawn([&] {
            TablePool pool;
            auto opened = pool.open(m_path, orders(), {Share::Shared, false});
            if (!opened)
                return 1;
            const int64_t first = opened.area->lastRec() + 1;
            for (int64_t nr = first;; ++nr) {
                if (const int rc = writeRow(*opened.area, 1, nr, first))
                    return rc;
                progress.send(nr);
            }
        });
        progress.closeWriter();
        int64_t written = 0, v;
        while (written < 30 + Seeds + round * 30 && progress.receive(v))
            written = v;
        ASSERT_GE(written, 30);

        std::vector<int> fds;
        for (const QString &f : files) {
            fds.push_back(::open(QFile::encodeName(f).constData(), O_RDWR | O_CLOEXEC));
            ASSERT_GE(fds.back(), 0);
        }
        auto busy = [&](int fd) {
            const LockResult r = tryLockBytes(fd, detail::IndexFile::LockOffset, 1, false);
            if (r == LockResult::Locked)
                unlockBytes(fd, detail::IndexFile::LockOffset, 1);
            return r == LockResult::Busy;
        };
        // Caught when stopped with a lock still held.
        bool caught = false;
        for (int attempt = 0; attempt < 200000 && !caught; ++attempt) {
            for (int fd : fds) {
                if (!busy(fd))
                    continue;
                kill(child, SIGSTOP);
                int status = 0;
                waitpid(child, &status, WUNTRACED);
                caught = busy(fd);
                if (!caught)
                    kill(child, SIGCONT);
                break;
            }
        }
        kill(child, SIGKILL);
        EXPECT_EQ(exitStatus(child), 128 + SIGKILL);
        ASSERT_TRUE(caught);
        std::vector<bool> marked;
        for (size_t i = 0; i < fds.size(); ++i) {
            EXPECT_EQ(tryLockBytes(fds[i], detail::IndexFile::LockOffset, 1, true), LockResult::Locked);
            char byte = 0;
            ASSERT_EQ(::pread(fds[i], &byte, 1, markAt[i]), 1);
            marked.push_back(uchar(byte) & 0x80);
            ::close(fds[i]);
        }

        TablePool pool;
        auto opened = pool.open(m_path, orders(), {Share::Shared, false});
        ASSERT_TRUE(opened) << opened.error.toStdString();
        const QString notes = opened.notes.join(QLatin1Char('\n'));
        ASSERT_EQ(opened.area->orderCount(), 2) << notes.toStdString();
        for (size_t i = 0; i < marked.size(); ++i) {
            if (!marked[i])
                continue;
            ++damagedSeen;
            EXPECT_TRUE(notes.contains(files[i] + QStringLiteral(" is built again")) ||
                        notes.contains(QStringLiteral("of %1 is built again").arg(files[i])))
                << notes.toStdString();
        }
        ASSERT_GE(opened.area->lastRec(), written);
        expectConsistent(*opened.area, true);
    }
    // Killed inside a change at least once: the damaged case was met.
    EXPECT_GT(damagedSeen, 0);
}
