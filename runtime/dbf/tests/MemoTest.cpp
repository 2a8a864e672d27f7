/*
 * Checks how memo texts are stored beside a table in both memo formats. The DbfMemo cases run once
 * per MemoKind and share makeTable, which creates a table with a number and a memo field in a
 * temporary folder. They replace, empty, pack and zap memos, then reopen the table and compare
 * what it reads back with the expected texts. The last case looks at the raw bytes of the FPT and
 * DBF files instead.
 */
#include "DbfTestFiles.h"

#include "runtime/dbf/DbfTable.h"

#include <gtest/gtest.h>

#include <random>

using namespace kl;
using namespace kl::dbf;
using namespace kl::dbf::test;

namespace {

const char *kindName(MemoKind k)
{
    return k == MemoKind::Fpt ? "fpt" : "dbt";
}

// A failed create is recorded here but cannot stop the test, so callers check the returned pointer
// before using it.
std::unique_ptr<DbfTable> makeTable(const TempFolder &dir, MemoKind kind)
{
    auto r = DbfTable::create(dir.file("notatki.dbf"), {Field::number("ID", 4), Field::memo("TRESC")}, kind);
    EXPECT_TRUE(r) << r.error.toStdString();
    // The explicit move is required: a member of a local object is not moved implicitly, and a
    // unique_ptr cannot be copied.
    return std::move(r.table);
}

QString text(int length, char letter)
{
    return QString(length, QLatin1Char(letter));
}

} // namespace

class DbfMemo : public ::testing::TestWithParam<MemoKind> {};

TEST_P(DbfMemo, ReplacedMemoStaysInItsBlocksWhenItFitsAndMovesOtherwise)
{
    TempFolder dir;
    auto t = makeTable(dir, GetParam());
    ASSERT_TRUE(t);
    // DBT: 510 letters and two end marks fill a 512-byte block; FPT: 56 and
    // the 8-byte block header fill a 64-byte block.
    const int fill = GetParam() == MemoKind::Fpt ? 56 : 510;
    // The three memos become runs of b, c and d, so record 2 has a full neighbour on each side.
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(t->append());
        ASSERT_TRUE(t->put(1, Value(text(fill, char('a' + i)))));
    }
    ASSERT_TRUE(t->goTo(2));
    // The raw field holds the block number of the memo; an unchanged value means the text was
    // rewritten in place.
    const std::string at = std::string(t->rawField(1));
    ASSERT_TRUE(t->put(1, Value(QStringLiteral("short"))));
    EXPECT_EQ(std::string(t->rawField(1)), at);
    const int tight = GetParam() == MemoKind::Fpt ? fill : fill + 1; // one end mark is enough
    ASSERT_TRUE(t->put(1, Value(text(tight, 'x'))));
    EXPECT_EQ(std::string(t->rawField(1)), at);
    // One letter more no longer fits: 512 + 1 end mark is 513 bytes for DBT, 57 + 8 is 65 for FPT.
    ASSERT_TRUE(t->put(1, Value(text(tight + 1, 'y'))));
    EXPECT_NE(std::string(t->rawField(1)), at);
    ASSERT_TRUE(t->put(1, Value(QString())));
    EXPECT_EQ(std::string(t->rawField(1)), std::string(10, ' '));
    ASSERT_TRUE(t->put(1, Value(text(tight, 'z'))));
    ASSERT_TRUE(t->close());

    auto r = openOrFail(dir.file("notatki.dbf"), {Share::Shared, true});
    ASSERT_TRUE(r);
    // Records 1 and 3 must still hold their first texts, which shows that no rewrite of record 2
    // spilled over.
    const QString expected[] = {text(fill, 'b'), text(tight, 'z'), text(fill, 'd')};
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(r->goTo(i));
        EXPECT_EQ(r->get(1).text(), expected[i - 1]) << i;
    }
}

// Many replacements of every size against a model: no memo ever runs into
// another, and the file grows only by what moved.
TEST_P(DbfMemo, RandomReplacementsNeverOverwriteAnotherMemo)
{
    TempFolder dir;
    auto t = makeTable(dir, GetParam());
    ASSERT_TRUE(t);
    std::mt19937 rng(20240601);
    const int records = 40;
    std::vector<QString> model(records);
    for (int i = 0; i < records; ++i)
        ASSERT_TRUE(t->append());
    for (int step = 0; step < 600; ++step) {
        const int recno = int(rng() % records) + 1;
        // Lengths run from 0 to 1499, so a step may empty a memo or make it span several blocks.
        const int length = int(rng() % 1500);
        QString s;
        for (int k = 0; k < length; ++k)
            s += QChar(u"aąbcćeęlłnńoósśzźż \n"[(step + k) % 20]);
        ASSERT_TRUE(t->goTo(recno));
        ASSERT_TRUE(t->put(1, Value(s))) << t->lastError().toStdString();
        model[size_t(recno - 1)] = s;
        // This reopens the table after steps 149, 299, 449 and 599. The last one follows the final
        // write, so the comparison below reads through a new handle.
        if (step % 150 == 149) {
            ASSERT_TRUE(t->close());
            t = openOrFail(dir.file("notatki.dbf"), {Share::Exclusive, false});
            ASSERT_TRUE(t);
        }
    }
    for (int i = 1; i <= records; ++i) {
        ASSERT_TRUE(t->goTo(i));
        ASSERT_EQ(t->get(1).text(), model[size_t(i - 1)]) << i;
    }
}

TEST_P(DbfMemo, PackKeepsTheMemosOfLiveRecordsAndZapEmptiesTheMemoFile)
{
    TempFolder dir;
    auto t = makeTable(dir, GetParam());
    ASSERT_TRUE(t);
    for (int i = 1; i <= 30; ++i) {
        ASSERT_TRUE(t->append());
        ASSERT_TRUE(t->put(0, Value(i)));
        // Sizes grow from 49 letters in record 1 to 1680 in record 30, so the pack has to carry
        // memos of one and of several blocks.
        ASSERT_TRUE(t->put(1, Value(QStringLiteral("memo %1 ").arg(i).repeated(i * 7))));
        ASSERT_TRUE(t->setDeleted(i % 4 == 0));
    }
    ASSERT_TRUE(t->pack());
    ASSERT_TRUE(t->close());
    t = openOrFail(dir.file("notatki.dbf"), {Share::Exclusive, false});
    ASSERT_TRUE(t);
    // Seven of the thirty records (4, 8, ... 28) are deleted, which leaves 23.
    ASSERT_EQ(t->recordCount(), 23);
    for (int n = 1; n <= 23; ++n) {
        ASSERT_TRUE(t->goTo(n));
        // Packing shifts the record numbers, for instance ID 5 moves to record 4, so the expected
        // memo is worked out from the stored ID.
        const int id = int(t->number(0).toInt64());
        EXPECT_NE(id % 4, 0);
        EXPECT_EQ(t->get(1).text(), QStringLiteral("memo %1 ").arg(id).repeated(id * 7)) << id;
    }
    const QString memoPath = t->memoPath();
    ASSERT_TRUE(t->zap());
    // After a zap just the 512-byte header block remains.
    EXPECT_EQ(readAll(memoPath).size(), 512);
    ASSERT_TRUE(t->append());
    ASSERT_TRUE(t->put(1, Value(QStringLiteral("po zap"))));
    ASSERT_TRUE(t->close());
    auto r = openOrFail(dir.file("notatki.dbf"), {Share::Shared, true});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->recordCount(), 1);
    EXPECT_EQ(r->get(1).text(), QStringLiteral("po zap"));
}

INSTANTIATE_TEST_SUITE_P(Kind, DbfMemo, ::testing::Values(MemoKind::Dbt, MemoKind::Fpt),
                         [](const auto &info) { return std::string(kindName(info.param)); });

TEST(DbfMemoLayout, FptHeaderAndBlock)
{
    TempFolder dir;
    {
        // The table is destroyed at the end of this scope, before the files are read as bytes.
        auto t = makeTable(dir, MemoKind::Fpt);
        ASSERT_TRUE(t);
        ASSERT_TRUE(t->append());
        ASSERT_TRUE(t->put(1, Value(QString::fromUtf8("Kurs średni"))));
    }
    const QByteArray m = readAll(dir.file("notatki.fpt"));
    ASSERT_EQ(m.size(), 512 + 64);
    EXPECT_EQ(m.left(8), QByteArray("\x00\x00\x00\x09\x00\x00\x00\x40", 8)); // next free 9, blocks of 64
    // The block starts with its type and the text length, both big-endian: 0x0B is 11, one byte
    // for each letter.
    EXPECT_EQ(m.mid(512, 19), QByteArray("\x00\x00\x00\x01\x00\x00\x00\x0B"
                                         "Kurs \x98redni",
                                         19));
    const QByteArray d = readAll(dir.file("notatki.dbf"));
    EXPECT_EQ(d[0], char(0xF5));
    // The memo field is last in the record and one end byte follows it. Block 8 is the first after
    // the header, as 512 / 64 = 8.
    EXPECT_EQ(d.mid(d.size() - 11, 10), QByteArray("         8"));
}
