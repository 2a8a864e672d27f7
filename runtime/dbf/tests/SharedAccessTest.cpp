// Several handles and processes on one table: locks, concurrent appends and
// replaces, and a writer killed in the middle of its appends.
#include "DbfTestFiles.h"

#include "runtime/dbf/DbfTable.h"
#include "testsupport/ChildProcess.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace kl;
using namespace kl::test;
using namespace kl::dbf;
using namespace kl::dbf::test;
using namespace std::chrono_literals;

namespace {

constexpr OpenMode shared{Share::Shared, false};

// The rows get NR = 1, 2, ... and a counter ILE of 0. The table is closed before its path is
// returned, so a test starts with no handle left on it.
QString makeTable(const TempFolder &dir, int seedRows = 0)
{
    const QString path = dir.file("wspolna.dbf");
    auto r = DbfTable::create(path,
                              {Field::number("KTO", 1), Field::number("NR", 7), Field::number("ILE", 7),
                               Field::text("NAZWA", 20), Field::memo("UWAGI")},
                              MemoKind::Dbt);
    EXPECT_TRUE(r) << r.error.toStdString();
    for (int i = 1; i <= seedRows; ++i) {
        EXPECT_TRUE(r.table->append());
        EXPECT_TRUE(r.table->put(1, Value(i)));
        EXPECT_TRUE(r.table->put(2, Value(0)));
    }
    EXPECT_TRUE(r.table->close());
    return path;
}

// The text follows from its two numbers alone, so a parent process can work out what a child
// wrote. Rows whose number divides by 9 get an empty memo.
QString memoText(int64_t who, int64_t nr)
{
    return QStringLiteral("proces %1 wiersz %2 ").arg(who).arg(nr).repeated(int(nr % 9));
}

} // namespace

// Locks must belong to a handle, not to the process. Classic POSIX record locks would fail here:
// they do not conflict within one process, and they vanish when it closes any descriptor of the
// file.
TEST(DbfLocks, HandlesOfOneProcessExcludeEachOtherAndKeepTheirLocks)
{
    TempFolder dir;
    const QString path = makeTable(dir, 3);
    auto a = openOrFail(path, shared);
    auto b = openOrFail(path, shared);
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(a->lockRecord(1));
    EXPECT_FALSE(b->lockRecord(1));
    EXPECT_TRUE(b->lastError().contains(QLatin1String("record 1 is locked by another user")))
        << b->lastError().toStdString();
    // A file lock conflicts with record locks of other handles, whichever record they hold: first
    // a's record 1 stops b, then b's record 2 stops a.
    EXPECT_FALSE(b->lockFile());
    ASSERT_TRUE(b->lockRecord(2));
    EXPECT_FALSE(a->lockFile());

    // Closing a handle drops its own locks only.
    ASSERT_TRUE(b->close());
    auto c = openOrFail(path, shared);
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->lockRecord(1));
    EXPECT_TRUE(c->lockRecord(2));

    // Writes need the lock; the lock holder's writes reach the others when it lets go.
    ASSERT_TRUE(c->goTo(3));
    EXPECT_FALSE(c->put(2, Value(5)));
    EXPECT_TRUE(c->lastError().contains(QLatin1String("record 3 is not locked")))
        << c->lastError().toStdString();
    ASSERT_TRUE(a->goTo(1));
    ASSERT_TRUE(a->put(2, Value(77)));
    ASSERT_TRUE(c->goTo(1));
    // The new value is not visible yet, because a still holds its lock; the unlock below publishes
    // it, and c has to go to the record again to read it.
    EXPECT_EQ(c->number(2), Decimal(0));
    ASSERT_TRUE(a->unlockRecord(1));
    ASSERT_TRUE(c->goTo(1));
    EXPECT_EQ(c->number(2), Decimal(77));
    // The refused attempt on record 1 must leave no trace in the list of held locks.
    EXPECT_EQ(c->lockedRecords(), std::vector<int64_t>{2});

    // A file lock holder can lock and unlock records without losing the file lock.
    ASSERT_TRUE(c->unlockAll());
    // This succeeds because c has just given up record 2; a single record lock elsewhere would
    // refuse it.
    ASSERT_TRUE(a->lockFile());
    ASSERT_TRUE(a->lockRecord(2));
    ASSERT_TRUE(a->unlockRecord(2));
    // Unlocking record 2 gave back only a's record lock. The file lock still covers that record,
    // and it also keeps others from appending.
    EXPECT_FALSE(c->lockRecord(2));
    EXPECT_FALSE(c->appendLocked());
    ASSERT_TRUE(a->appendLocked());
    // Three seed rows make the appended one record 4.
    EXPECT_EQ(a->recNo(), 4);
    ASSERT_TRUE(a->unlockAll());
    EXPECT_TRUE(c->lockRecord(2));
    EXPECT_TRUE(c->lockRecord(4)); // appended by another handle: found by re-reading the count
}

TEST(DbfLocks, ExclusiveAndSharedOpensKeepEachOtherOut)
{
    TempFolder dir;
    const QString path = makeTable(dir);
    {
        // The exclusive handle lives until the end of this block; the shared open after it depends
        // on that release.
        auto x = openOrFail(path, {Share::Exclusive, false});
        ASSERT_TRUE(x);
        auto r = DbfTable::open(path, shared);
        EXPECT_FALSE(r);
        EXPECT_TRUE(r.error.contains(QLatin1String("opened exclusively by another program")))
            << r.error.toStdString();
        // Opening for reading only does not get round an exclusive handle.
        EXPECT_FALSE(DbfTable::open(path, {Share::Shared, true}));
    }
    // Even a read-only handle counts as a user, so both the exclusive open and the create over the
    // same path must be refused.
    auto s = openOrFail(path, {Share::Shared, true});
    ASSERT_TRUE(s);
    auto r = DbfTable::open(path, {Share::Exclusive, false});
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.error.contains(QLatin1String("in use by another program"))) << r.error.toStdString();
    auto c = DbfTable::create(path, {Field::text("X", 1)});
    EXPECT_FALSE(c);
    EXPECT_TRUE(c.error.contains(QLatin1String("in use"))) << c.error.toStdString();
    // The refused create asked for one field; the open handle still describes the table with five.
    EXPECT_EQ(s->fieldCount(), 5);
}

TEST(DbfLocks, ReclockIsRefusedWhileAnotherProcessHoldsTheRecordAndWaitingSucceedsOnRelease)
{
    TempFolder dir;
    const QString path = makeTable(dir, 5);
    // The child reports on one pipe that it holds the lock, and waits on the other for permission
    // to go on, so the steps of both processes follow a fixed order.
    Pipe ready, release;
    const pid_t child = spawn([&] {
        // Each side closes the ends it does not use. A pipe reader sees the end of the data only
        // when every write end is closed, so a leftover one could leave it waiting for a dead
        // partner.
        ready.closeReader();
        release.closeWriter();
        auto r = DbfTable::open(path, shared);
        // The different return codes show in the exit status which step of the child failed.
        if (!r || !r.table->goTo(3) || !r.table->lockRecord(3))
            return 1;
        ready.send(1);
        int64_t go;
        release.receive(go);
        // The delay makes the parent really wait for the lock, which it then checks by the clock.
        usleep(200 * 1000);
        if (!r.table->put(2, Value(4242)) || !r.table->unlockRecord(3))
            return 2;
        int64_t done;
        release.receive(done); // keep the handle until the parent has looked
        return 0;
    });
    ready.closeWriter();
    release.closeReader();
    int64_t v;
    ASSERT_TRUE(ready.receive(v));
    auto t = openOrFail(path, shared);
    ASSERT_TRUE(t);
    ASSERT_TRUE(t->goTo(3));
    // The child lets go only after a message sent further down, so this call has to return a
    // refusal and not wait.
    EXPECT_FALSE(t->lockRecord(3));
    EXPECT_TRUE(t->lastError().contains(QLatin1String("record 3 is locked by another user")));
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(t->lockRecordWait(3, 50ms));
    // The limit is a little under the 50 ms asked for, to allow for clock rounding.
    EXPECT_GE(clock.elapsed(), 45);
    EXPECT_TRUE(t->lockRecord(4)); // only record 3 is held
    release.send(1);
    clock.restart();
    ASSERT_TRUE(t->lockRecordWait(3, 10s)) << t->lastError().toStdString();
    // The child sleeps 200 ms before it unlocks. The clock starts just after the message is sent,
    // so 50 ms of slack is left.
    EXPECT_GE(clock.elapsed(), 150);
    EXPECT_EQ(t->number(2), Decimal(4242)); // read again under the lock
    release.send(2);
    EXPECT_EQ(exitStatus(child), 0);
}

// Two processes append their own rows and increment shared counters under
// record locks at the same time: every row is there once, no increment is
// lost, and the file is a valid table.
TEST(DbfLocks, TwoProcessesAppendAndReplaceAtTheSameTime)
{
    TempFolder dir;
    const int seeds = 8, rows = 300, increments = 150;
    const QString path = makeTable(dir, seeds);
    auto worker = [&](int who) {
        // The number is captured by value because the parameter is gone once the outer lambda
        // returns; the references point to locals of the test, which outlive both workers.
        return [&, who] {
            // Each worker opens the table itself, so the two processes do not share a handle.
            auto r = DbfTable::open(path, shared);
            if (!r)
                return 1;
            DbfTable &t = *r.table;
            // Seeding with the worker's number gives the two processes different but repeatable
            // choices of counter.
            std::mt19937 rng{static_cast<unsigned>(who)};
            int done = 0;
            for (int i = 1; i <= rows; ++i) {
                // The appended record stays locked while its fields are filled, and unlockAll then
                // releases it for the other process.
                if (!t.appendLocked() || !t.put(0, Value(who)) || !t.put(1, Value(i)) ||
                    !t.put(3, Value(QStringLiteral("p%1 w%2").arg(who).arg(i))) ||
                    !t.put(4, Value(memoText(who, i))) || !t.unlockAll())
                    return 2;
                // Every second row brings one increment, so 300 rows give exactly 150.
                if (i % 2 == 0 && done < increments) {
                    const int64_t recno = int64_t(rng() % seeds) + 1;
                    // The lock must come before the read and the addition. Otherwise both
                    // processes could read 10 and both write 11, losing an increment.
                    if (!t.goTo(recno) || !t.lockRecordWait(recno, 10s))
                        return 3;
                    if (!t.put(2, Value(t.number(2) + Decimal(1))) || !t.unlockRecord(recno))
                        return 4;
                    ++done;
                }
            }
            return t.close() ? 0 : 5;
        };
    };
    const pid_t a = spawn(worker(1));
    const pid_t b = spawn(worker(2));
    ASSERT_EQ(exitStatus(a), 0);
    ASSERT_EQ(exitStatus(b), 0);

    auto t = openOrFail(path, {Share::Exclusive, false});
    ASSERT_TRUE(t);
    ASSERT_EQ(t->recordCount(), seeds + 2 * rows);
    // One end byte follows the last record. A gap or a second end mark left by competing appends
    // would change this sum.
    EXPECT_EQ(readAll(path).size(), t->headerLength() + t->recordLength() * t->recordCount() + 1);
    EXPECT_EQ(readAll(path).right(1), QByteArray("\x1A"));
    Decimal hits;
    std::map<std::pair<int64_t, int64_t>, int> seen;
    for (int64_t n = 1; n <= t->recordCount(); ++n) {
        ASSERT_TRUE(t->goTo(n));
        const int64_t who = t->number(0).toInt64(), nr = t->number(1).toInt64();
        // The seed rows were written first and carry the counters; the rows after them come in
        // whatever order the two processes appended.
        if (n <= seeds) {
            hits += t->number(2);
            continue;
        }
        // Worker and row number together identify a row, wherever it landed.
        ++seen[{who, nr}];
        ASSERT_EQ(t->get(3).text().trimmed(), QStringLiteral("p%1 w%2").arg(who).arg(nr));
        ASSERT_EQ(t->get(4).text(), memoText(who, nr)) << n;
    }
    // Two workers with 150 increments each must add up to 300 over the eight counters.
    EXPECT_EQ(hits, Decimal(2 * increments));
    // With 608 records in total, 600 different keys that each occur once leave no room for a
    // missing or doubled row.
    EXPECT_EQ(seen.size(), size_t(2 * rows));
    for (const auto &[key, count] : seen)
        EXPECT_EQ(count, 1) << key.first << "/" << key.second;
}

// A writer killed without warning: every record it reported committed is in
// the table as written, and the table opens without complaint.
class DbfPowerCut : public ::testing::TestWithParam<Share> {};

TEST_P(DbfPowerCut, KilledAppenderLeavesEveryCommittedRecord)
{
    TempFolder dir;
    const QString path = makeTable(dir);
    const Share share = GetParam();
    Pipe progress;
    const pid_t child = spawn([&] {
        progress.closeReader();
        auto r = DbfTable::open(path, {share, false});
        if (!r)
            return 1;
        DbfTable &t = *r.table;
        // The bound is far beyond what is needed; the child is meant to be killed while it is
        // still appending.
        for (int64_t i = 1; i < 10'000'000; ++i) {
            if (!t.appendLocked() || !t.put(0, Value(1)) || !t.put(1, Value(qint64(i))) ||
                !t.put(3, Value(QStringLiteral("wiersz %1").arg(i))) || !t.put(4, Value(memoText(1, i))))
                return 2;
            // Shared: each record is committed when unlocked; exclusive: at each flush.
            if (share == Share::Shared ? !t.unlockAll() : (i % 7 == 0 && !t.flush()))
                return 3;
            // The number is sent only after the unlock or flush has succeeded, so whatever the
            // parent receives is already committed. An exclusive writer reports 7, 14, 21 and so
            // on.
            if (share == Share::Shared || i % 7 == 0)
                progress.send(i);
        }
        return 0;
    });
    // Without this the parent would hold a write end itself, and receive would not end if the
    // child stopped early.
    progress.closeWriter();
    int64_t committed = 0, v;
    // Both modes report 700, as it is a multiple of 7. The child may have gone further by the time
    // it is killed, so this is a lower bound.
    while (committed < 700 && progress.receive(v))
        committed = v;
    kill(child, SIGKILL);
    // This status means death by the signal; a smaller code would mean the child had stopped by
    // itself on a failed step.
    EXPECT_EQ(exitStatus(child), 128 + SIGKILL);
    ASSERT_GE(committed, 700);

    // An exclusive open also shows that the dead writer no longer counts as a user of the table.
    auto t = openOrFail(path, {Share::Exclusive, false});
    ASSERT_TRUE(t);
    ASSERT_GE(t->recordCount(), committed);
    for (int64_t n = 1; n <= t->recordCount(); ++n) {
        ASSERT_TRUE(t->goTo(n)) << t->lastError().toStdString();
        // Beyond the last reported number a record may still be blank. Once its NR is there, all
        // the other fields must match as well.
        if (n > committed && t->number(1).isZero())
            continue; // appended, not yet filled when the power went
        ASSERT_EQ(t->number(1), Decimal(qint64(n)));
        ASSERT_EQ(t->get(3).text().trimmed(), QStringLiteral("wiersz %1").arg(n));
        ASSERT_EQ(t->get(4).text(), memoText(1, n)) << n;
    }
    // And it takes new records where the old ones end.
    ASSERT_TRUE(t->append());
    ASSERT_TRUE(t->put(1, Value(-1)));
    const int64_t last = t->recNo();
    ASSERT_TRUE(t->close());
    auto again = openOrFail(path, {Share::Shared, true});
    ASSERT_TRUE(again);
    // The count equals the number of the record just appended, so nothing was left counted behind
    // it.
    EXPECT_EQ(again->recordCount(), last);
}

INSTANTIATE_TEST_SUITE_P(Mode, DbfPowerCut, ::testing::Values(Share::Shared, Share::Exclusive),
                         [](const auto &info) {
                             return info.param == Share::Shared ? "Shared" : "Exclusive";
                         });
