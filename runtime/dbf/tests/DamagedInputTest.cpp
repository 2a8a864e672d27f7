/*
 * Builds a good table through the engine, patches the bytes of the closed files and opens them
 * again to see how the engine copes. Header damage and an unusable memo file must make the open
 * fail, with a message naming the file. A wrong record count is tolerated, and a bad memo pointer
 * costs only that one value. The patch offsets follow from the three fields of the sample table,
 * so changing those fields means changing the offsets too.
 */
#include "DbfTestFiles.h"

#include "runtime/dbf/DbfTable.h"

#include <QFile>

#include <functional>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::dbf;
using namespace kl::dbf::test;

namespace {

// Three records: ID N 4, NAZWA C 10, UWAGI M (record 2 has a memo).
QString sampleTable(const TempFolder &dir, MemoKind kind = MemoKind::Dbt)
{
    // Only record 2 gets a memo, so the pointers of records 1 and 3 stay free for the tests to
    // overwrite. The table is closed before the path is returned, because callers read and patch
    // the raw file.
    const QString path = dir.file("dane.dbf");
    auto r = DbfTable::create(path, {Field::number("ID", 4), Field::text("NAZWA", 10), Field::memo("UWAGI")},
                              kind);
    EXPECT_TRUE(r) << r.error.toStdString();
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(r.table->append());
        EXPECT_TRUE(r.table->put(0, Value(i)));
        EXPECT_TRUE(r.table->put(1, Value(QStringLiteral("rekord %1").arg(i))));
        if (i == 2) {
            EXPECT_TRUE(r.table->put(2, Value(QStringLiteral("notatka"))));
        }
    }
    EXPECT_TRUE(r.table->close());
    return path;
}

// The header is 129 bytes: prologue, three descriptors, terminator. A record is 25: the deleted
// flag, ID, NAZWA and a ten-character memo pointer.
constexpr int HeaderLength = 32 + 3 * 32 + 1, RecordLength = 1 + 4 + 10 + 10;

// Patches a little-endian number into bytes that already exist, low byte first: setLe(b, 8, 97, 2)
// stores 61 00.
void setLe(QByteArray &b, int at, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

} // namespace

// Each case breaks one property of the header and expects its own message, so a check that fires
// too early or for another reason fails the test as well.
TEST(DbfDamaged, BadHeadersAreRefusedWithTheFileAndTheReason)
{
    struct Case {
        const char *what;
        std::function<void(QByteArray &)> damage;
        const char *message;
    } cases[] = {
        {"empty file", [](QByteArray &b) { b.clear(); }, "truncated header"},
        {"cut inside the prologue", [](QByteArray &b) { b.truncate(20); }, "truncated header"},
        {"cut inside the descriptors", [](QByteArray &b) { b.truncate(100); }, "truncated header"},
        {"unknown version", [](QByteArray &b) { b[0] = char(0x8B); }, "not a DBF table (version byte 0x8B)"},
        {"header length below the descriptors", [](QByteArray &b) { setLe(b, 8, 32 + 2 * 32 + 1, 2); },
         "header length inconsistent"},
        {"terminator missing", [](QByteArray &b) { b[HeaderLength - 1] = 'X'; },
         "header length inconsistent"},
        {"header length leaves no field", [](QByteArray &b) { setLe(b, 8, 40, 2); }, "no room for a field"},
        {"record shorter than its fields", [](QByteArray &b) { setLe(b, 10, RecordLength - 1, 2); },
         "record length 24 is less than the fields need (25)"},
        {"field of length 0", [](QByteArray &b) { b[32 + 16] = 0; }, "field ID of type N has the length 0"},
        {"date of length 5",
         [](QByteArray &b) {
             // The second descriptor starts at 64; its type is at offset 11 and its length at 16.
             // NAZWA thus becomes a date 5 wide, where a date takes 8.
             b[32 + 32 + 11] = 'D';
             b[32 + 32 + 16] = 5;
         },
         "field NAZWA of type D has the length 5"},
        {"field without a name", [](QByteArray &b) { b[64] = 0; }, "field 2 has no name"},
    };
    TempFolder dir;
    const QString path = sampleTable(dir);
    const QByteArray good = readAll(path);
    // Every case starts from the undamaged bytes, so damage does not add up. The memo file stays
    // in place, which leaves the header as the only cause of a refusal.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bad = good;
        c.damage(bad);
        writeAll(path, bad);
        // The refusal must not depend on the mode, and an exclusive open must not repair or
        // rewrite the file before giving up.
        for (OpenMode mode : {OpenMode{Share::Shared, true}, OpenMode{Share::Exclusive, false}}) {
            auto r = DbfTable::open(path, mode);
            EXPECT_FALSE(r);
            EXPECT_TRUE(r.error.contains(QLatin1String(c.message))) << r.error.toStdString();
            EXPECT_TRUE(r.error.contains(path)) << r.error.toStdString();
        }
        EXPECT_EQ(readAll(path), bad); // a refused file is not touched
    }
}

// A writer that died after its header update but before its records, or a
// file cut by a copy: the records the file holds whole are the table.
TEST(DbfDamaged, CountBeyondTheFileIsRecoveredFromWhatTheFileHolds)
{
    TempFolder dir;
    const QString path = sampleTable(dir);
    QByteArray b = readAll(path);
    // The header now claims 10 records, but the file ends at 129 + 50 + 7 = 186 bytes. Of the 57
    // bytes after the header only two whole records of 25 can be used.
    setLe(b, 4, 10, 4);
    b.truncate(HeaderLength + 2 * RecordLength + 7); // two records and the start of the third
    writeAll(path, b);
    {
        auto t = openOrFail(path, {Share::Shared, true});
        ASSERT_TRUE(t);
        EXPECT_EQ(t->recordCount(), 2);
        ASSERT_TRUE(t->goTo(2));
        EXPECT_EQ(t->get(1).text(), QStringLiteral("rekord 2  "));
        EXPECT_EQ(t->get(2).text(), QStringLiteral("notatka"));
        EXPECT_FALSE(t->goTo(3));
    }
    {
        // The new record must become number 3 and overwrite the 7 stray bytes. Appending at the
        // end of the file instead would shift it off the record grid.
        auto t = openOrFail(path, {Share::Exclusive, false});
        ASSERT_TRUE(t);
        ASSERT_TRUE(t->append());
        ASSERT_TRUE(t->put(0, Value(9)));
        ASSERT_TRUE(t->close());
    }
    const QByteArray fixed = readAll(path);
    // 129 + 75 + 1 = 205 bytes: three whole records and the end-of-file mark, with the claimed
    // count of 10 replaced by 3.
    EXPECT_EQ(fixed.size(), HeaderLength + 3 * RecordLength + 1);
    EXPECT_EQ(fixed.mid(4, 4), QByteArray("\x03\x00\x00\x00", 4));
    EXPECT_EQ(fixed.right(1), QByteArray("\x1A"));
    auto t = openOrFail(path, {Share::Shared, true});
    ASSERT_TRUE(t);
    ASSERT_TRUE(t->goTo(3));
    EXPECT_EQ(t->get(0), Value(9));
}

TEST(DbfDamaged, RecordsPastTheHeaderCountAreNotPartOfTheTable)
{
    TempFolder dir;
    const QString path = sampleTable(dir);
    QByteArray b = readAll(path);
    // The bytes of records 2 and 3 remain in the file; only the count excludes them.
    setLe(b, 4, 1, 4);
    writeAll(path, b);
    auto t = openOrFail(path, {Share::Shared, false});
    ASSERT_TRUE(t);
    EXPECT_EQ(t->recordCount(), 1);
    ASSERT_TRUE(t->appendLocked()); // takes the place of the uncounted record 2
    EXPECT_EQ(t->recNo(), 2);
    EXPECT_EQ(t->get(0), Value(Decimal(0)));
    // The old record 2 pointed to a memo. An empty text here shows that the append blanked the
    // slot and did not take over the old pointer.
    EXPECT_EQ(t->get(2).text(), QString());
}

TEST(DbfDamaged, BadMemoPointersGiveAnErrorNotACrash)
{
    for (MemoKind kind : {MemoKind::Dbt, MemoKind::Fpt}) {
        SCOPED_TRACE(kind == MemoKind::Fpt ? "fpt" : "dbt");
        TempFolder dir;
        const QString path = sampleTable(dir, kind);
        const QString memoPath = dir.file(kind == MemoKind::Fpt ? "dane.fpt" : "dane.dbt");
        QByteArray b = readAll(path);
        // 129 + 15 = 144 is the memo pointer of record 1; that of record 3 lies two records
        // further, at 194.
        const int pointerAt = HeaderLength + 1 + 4 + 10;
        b.replace(pointerAt, 10, "       999");                    // record 1: past the end
        b.replace(pointerAt + 2 * RecordLength, 10, "   12ab   "); // record 3: not a number
        writeAll(path, b);
        if (kind == MemoKind::Fpt) {
            QByteArray m = readAll(memoPath);
            // The block's length is a big-endian number in bytes 4 to 7, so setting byte 6 turns 7
            // into 0x7F07, or 32519 bytes.
            m[512 + 6] = char(0x7F); // record 2's memo claims far more than the file has
            writeAll(memoPath, m);
        }
        auto t = openOrFail(path, {Share::Exclusive, false});
        ASSERT_TRUE(t);
        const struct {
            int recno;
            const char *message;
        } cases[] = {
            {1, "past the end of the file"},
            {3, "bad memo pointer \"   12ab   \""},
        };
        for (const auto &c : cases) {
            ASSERT_TRUE(t->goTo(c.recno));
            // A failed read gives an undefined value, which keeps it apart from an empty memo,
            // which is a text.
            EXPECT_TRUE(t->get(2).isUndefined());
            EXPECT_TRUE(t->lastError().contains(QLatin1String(c.message))) << t->lastError().toStdString();
            EXPECT_TRUE(t->lastError().contains(QStringLiteral("record %1").arg(c.recno)))
                << t->lastError().toStdString();
            EXPECT_EQ(t->get(1).text(), QStringLiteral("rekord %1  ").arg(c.recno)); // the rest reads fine
        }
        // The last read in the loop was a good one of NAZWA, and it must have cleared the memo
        // error before it.
        EXPECT_TRUE(t->lastError().isEmpty());
        ASSERT_TRUE(t->goTo(2));
        if (kind == MemoKind::Fpt) {
            EXPECT_TRUE(t->get(2).isUndefined());
            EXPECT_TRUE(t->lastError().contains(memoPath)) << t->lastError().toStdString();
        } else {
            EXPECT_EQ(t->get(2).text(), QStringLiteral("notatka"));
        }
        // A damaged pointer is replaced by a new memo of its own.
        ASSERT_TRUE(t->goTo(1));
        ASSERT_TRUE(t->put(2, Value(QStringLiteral("nowa"))));
        EXPECT_EQ(t->get(2).text(), QStringLiteral("nowa"));
    }
}

// The memo file is checked when the table is opened, not at the first memo read. Both a missing
// file and one of two bytes, too short for a header, refuse the whole table.
TEST(DbfDamaged, MissingOrCutMemoFile)
{
    TempFolder dir;
    const QString path = sampleTable(dir);
    QFile::rename(dir.file("dane.dbt"), dir.file("inna.dbt"));
    auto r = DbfTable::open(path, {});
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.error.contains(QLatin1String("memo file"))) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(dir.file("dane.dbt"))) << r.error.toStdString();

    writeAll(dir.file("dane.dbt"), QByteArray("\x01\x00", 2));
    r = DbfTable::open(path, {});
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.error.contains(QLatin1String("damaged memo file"))) << r.error.toStdString();
}
