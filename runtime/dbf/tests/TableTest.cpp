/*
 * Checks tables from creation to reopening, both through the table interface and against the raw
 * bytes on disk. The round trip writes sampleRows with writeRow into the fields of everyType, and
 * these three must keep the same field order. The layout cases compare headers, records and memo
 * blocks with bytes worked out by hand, and one builds a Visual FoxPro table itself. Recorder
 * collects listener events as strings, so that their order and bytes can be compared. The
 * remaining cases cover refused writes, packing, scanning and reading while the file changes.
 */
#include "DbfTestFiles.h"

#include "runtime/dbf/DbfTable.h"
#include "runtime/dbf/TableListener.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::dbf;
using namespace kl::dbf::test;

namespace {

// The parse result is used without a check, so pass only well-formed numbers.
Decimal dec(const char *s)
{
    return *Decimal::parse(std::string_view(s));
}

// The order matters: Row, writeRow and the numbered checks of the round trip all follow it. OPIS
// is wider than one length byte can express, and KURS is spelled out member by member to get type
// F.
std::vector<Field> everyType()
{
    return {Field::text("NAZWA", 20),     Field::text("OPIS", 300), Field::number("ILOSC", 10),
            Field::number("CENA", 12, 3), {"KURS", 'F', 10, 2, 0},  Field::date("DATA"),
            Field::logical("AKTYWNY"),    Field::memo("UWAGI")};
}

struct Row {
    QString nazwa, opis;
    Decimal ilosc, cena, kurs;
    QDate data;
    bool aktywny;
    QString uwagi;
    bool deleted;
};

// Row 1 fills OPIS to its last letter, row 2 has blank or zero values and is deleted, and row 3
// goes to extremes: the smallest step of three decimals, a date in year 1 and a memo that spans
// many blocks.
std::vector<Row> sampleRows()
{
    return {
        {QString::fromUtf8("Zażółć gęślą jaźń"), QString(300, QChar(0x0105)), Decimal(42), dec("-1234.567"),
         dec("4.31"), QDate(2024, 12, 31), true, QString::fromUtf8("Notatka ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ"), false},
        {QStringLiteral("ab"), QString(), Decimal(-7), Decimal(0), Decimal(0), QDate(), false, QString(),
         true},
        {QStringLiteral("x"), QStringLiteral("tail"), dec("999999999"), dec("0.001"), dec("-0.5"),
         QDate(1, 1, 1), true, QString(5000, QLatin1Char('m')), false},
    };
}

// A failed ASSERT leaves only this helper; the test that called it goes on, with the failure
// recorded.
void writeRow(DbfTable &t, const Row &r)
{
    ASSERT_TRUE(t.append()) << t.lastError().toStdString();
    // Position in this array is the field number, so it has to match everyType.
    const Value values[] = {r.nazwa, r.opis, r.ilosc, r.cena, r.kurs, r.data, r.aktywny, r.uwagi};
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(t.put(i, values[i])) << i << ": " << t.lastError().toStdString();
    ASSERT_TRUE(t.setDeleted(r.deleted));
}

} // namespace

class DbfRoundTrip : public ::testing::TestWithParam<MemoKind> {};

TEST_P(DbfRoundTrip, EveryFieldTypeSurvivesCloseAndReopen)
{
    TempFolder dir;
    const QString path = dir.file("wszystko.dbf");
    {
        auto r = DbfTable::create(path, everyType(), GetParam());
        ASSERT_TRUE(r) << r.error.toStdString();
        for (const Row &row : sampleRows())
            writeRow(*r.table, row);
        // Closing by hand lets an error be reported; the scope then ends the handle before the
        // table is opened again.
        ASSERT_TRUE(r.table->close()) << r.table->lastError().toStdString();
    }
    auto t = openOrFail(path, {Share::Shared, true});
    ASSERT_TRUE(t);
    EXPECT_EQ(t->version(), GetParam() == MemoKind::Fpt ? 0xF5 : 0x83);
    EXPECT_EQ(t->memoKind(), GetParam());
    EXPECT_EQ(t->lastUpdate(), QDate::currentDate());
    ASSERT_EQ(t->recordCount(), 3);
    const auto rows = sampleRows();
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const Row &r = rows[size_t(n - 1)];
        ASSERT_TRUE(t->goTo(n));
        // Text fields come back padded with blanks to their full width, so the expected text is
        // padded too. Memos, checked below, keep their own length.
        EXPECT_EQ(t->get(0).text(), r.nazwa.leftJustified(20));
        EXPECT_EQ(t->get(1).text(), r.opis.leftJustified(300));
        EXPECT_EQ(t->get(2).number(), r.ilosc);
        EXPECT_EQ(t->get(3).number(), r.cena);
        // The scale comes from the field and not from the value: the plain 0 of row 2 also reads
        // back with three decimals.
        EXPECT_EQ(t->get(3).number().scale(), 3);
        EXPECT_EQ(t->get(4).number(), r.kurs);
        EXPECT_EQ(t->get(5).date(), r.data);
        // An empty date is still a date value, as row 2 shows.
        EXPECT_TRUE(t->get(5).isDate());
        EXPECT_EQ(t->get(6).logical(), r.aktywny);
        EXPECT_EQ(t->get(7).text(), r.uwagi);
        EXPECT_EQ(t->isDeleted(), r.deleted);
    }
}

INSTANTIATE_TEST_SUITE_P(Memo, DbfRoundTrip, ::testing::Values(MemoKind::Dbt, MemoKind::Fpt),
                         [](const auto &info) { return info.param == MemoKind::Fpt ? "Fpt" : "Dbt"; });

// Other xBase tools read what this engine writes: the bytes, computed by hand.
TEST(DbfLayout, HeaderRecordAndMemoBytes)
{
    TempFolder dir;
    const QString path = dir.file("uklad.dbf");
    {
        // The first name is given in small letters and is expected in capitals in the file.
        auto r = DbfTable::create(path, {Field::text("nazwa", 5), Field::number("KWOTA", 6, 2),
                                         Field::date("DATA"), Field::logical("OK"), Field::memo("UWAGI")});
        ASSERT_TRUE(r) << r.error.toStdString();
        DbfTable &t = *r.table;
        ASSERT_TRUE(t.append());
        ASSERT_TRUE(t.put(0, Value(QString::fromUtf8("Łódź!x")))); // six letters into five
        ASSERT_TRUE(t.put(1, Value(dec("12.5"))));
        ASSERT_TRUE(t.put(2, Value(QDate(2024, 3, 5))));
        ASSERT_TRUE(t.put(3, Value(true)));
        ASSERT_TRUE(t.put(4, Value(QStringLiteral("abc"))));
        // The second record gets nothing but its delete mark, to show what a blank record looks
        // like.
        ASSERT_TRUE(t.append());
        ASSERT_TRUE(t.setDeleted(true));
        ASSERT_TRUE(t.close());
    }
    const QByteArray f = readAll(path);
    // That is 193 bytes of header (prologue, five descriptors, terminator) and 31 bytes a record,
    // the first of them the delete flag.
    const int headerLength = 32 + 5 * 32 + 1, recordLength = 1 + 5 + 6 + 8 + 1 + 10;
    ASSERT_EQ(f.size(), headerLength + 2 * recordLength + 1);
    const QDate today = QDate::currentDate();
    // Numbers are little-endian. The record count 2 and the lengths 193 and 31 fit in their low
    // bytes, so the bytes above them stay zero.
    QByteArray prologue(32, '\0');
    prologue[0] = char(0x83);
    // The year is stored as an offset from 1900, so 2024 becomes 124.
    prologue[1] = char(today.year() - 1900);
    prologue[2] = char(today.month());
    prologue[3] = char(today.day());
    prologue[4] = 2;
    prologue[8] = char(headerLength);
    prologue[10] = char(recordLength);
    prologue[29] = char(0x64);
    EXPECT_EQ(f.left(32).toHex(' '), prologue.toHex(' '));
    // A descriptor has 32 bytes: the name padded with zeros, the type at 11, the length at 16 and
    // the decimals at 17.
    auto descriptor = [](const char *name, char type, int length, int decimals) {
        QByteArray d(32, '\0');
        d.replace(0, int(strlen(name)), name);
        d[11] = type;
        d[16] = char(length);
        d[17] = char(decimals);
        return d;
    };
    const QByteArray fields = descriptor("NAZWA", 'C', 5, 0) + descriptor("KWOTA", 'N', 6, 2) +
                              descriptor("DATA", 'D', 8, 0) + descriptor("OK", 'L', 1, 0) +
                              descriptor("UWAGI", 'M', 10, 0) + QByteArray("\x0D", 1);
    EXPECT_EQ(f.mid(32, 5 * 32 + 1).toHex(' '), fields.toHex(' '));
    // The sixth letter is cut off, 12.5 is right-aligned with two decimals, and the memo field
    // holds block number 1. The literal is split before the d because a hex escape would take that
    // letter as another digit.
    EXPECT_EQ(f.mid(headerLength, recordLength), QByteArray(" \x9D\xA2"
                                                            "d\xAB!"
                                                            " 12.50"
                                                            "20240305"
                                                            "T"
                                                            "         1"));
    // A blank record is all spaces after its flag, and that includes the number, date and memo
    // fields.
    EXPECT_EQ(f.mid(headerLength + recordLength, recordLength),
              QByteArray("*") + QByteArray(recordLength - 1, ' '));
    EXPECT_EQ(f.right(1), QByteArray("\x1A"));

    const QByteArray m = readAll(dir.file("uklad.dbt"));
    // One header block and one block of text, padded to its full 512 bytes.
    ASSERT_EQ(m.size(), 1024);
    // Block 0 is the header and block 1 holds the text, so the next free one is 2, stored
    // little-endian.
    EXPECT_EQ(m.left(4), QByteArray("\x02\x00\x00\x00", 4)); // next free block
    EXPECT_EQ(m.mid(512, 6), QByteArray("abc\x1A\x1A\x00", 6));
}

// A text length above 255 is split over two bytes: 1000 is 3 * 256 + 232, so byte 16 holds 232 and
// the decimals byte holds 3.
TEST(DbfLayout, WideTextFieldsUseTheDecimalsByte)
{
    TempFolder dir;
    const QString path = dir.file("szeroki.dbf");
    {
        auto r = DbfTable::create(path, {Field::text("TRESC", 1000), Field::text("KOD", 2)});
        ASSERT_TRUE(r) << r.error.toStdString();
        ASSERT_TRUE(r.table->append());
        // The extra 200 letters are dropped without an error.
        ASSERT_TRUE(r.table->put(0, Value(QString(1200, QLatin1Char('a')))));
        ASSERT_TRUE(r.table->put(1, Value(QStringLiteral("PL"))));
    }
    const QByteArray f = readAll(path);
    EXPECT_EQ(uint8_t(f[32 + 16]), 1000 & 0xFF);
    EXPECT_EQ(uint8_t(f[32 + 17]), 1000 >> 8);
    auto t = openOrFail(path, {Share::Shared, true});
    ASSERT_TRUE(t);
    EXPECT_EQ(t->field(0).length, 1000);
    // One flag byte, 1000 letters and 2 more.
    EXPECT_EQ(t->recordLength(), 1003);
    EXPECT_EQ(t->get(0).text(), QString(1000, QLatin1Char('a')));
    EXPECT_EQ(t->get(1).text(), QStringLiteral("PL"));
}

TEST(DbfTable, RefusedWritesLeaveTheRecordAsItWas)
{
    TempFolder dir;
    auto r = DbfTable::create(dir.file("t.dbf"),
                              {Field::number("A", 4), Field::text("B", 3), Field::logical("C")});
    ASSERT_TRUE(r);
    DbfTable &t = *r.table;
    EXPECT_FALSE(t.put(0, Value(1))); // no record yet
    ASSERT_TRUE(t.append());
    ASSERT_TRUE(t.put(0, Value(1234)));
    ASSERT_TRUE(t.put(1, Value(QStringLiteral("xyz"))));
    // Copied, because the comparison needs the bytes as they were before the refused writes.
    const std::string before(t.recordBytes());
    // Five digits do not fit a field of four. Unlike a text that is too long, a number is refused
    // and not cut.
    EXPECT_FALSE(t.put(0, Value(12345)));
    EXPECT_TRUE(t.lastError().contains(QLatin1String("does not fit"))) << t.lastError().toStdString();
    // Next come the wrong value types for a text and a logical field, and a field number beyond
    // the three that exist.
    EXPECT_FALSE(t.put(1, Value(5)));
    EXPECT_FALSE(t.put(2, Value(QStringLiteral("T"))));
    EXPECT_FALSE(t.put(7, Value(true)));
    EXPECT_EQ(std::string(t.recordBytes()), before);
    ASSERT_TRUE(t.close());

    auto ro = openOrFail(dir.file("t.dbf"), {Share::Shared, true});
    ASSERT_TRUE(ro);
    // The value from before the refused writes is also what reached the file.
    EXPECT_EQ(ro->get(0), Value(1234));
    EXPECT_FALSE(ro->put(0, Value(1)));
    EXPECT_TRUE(ro->lastError().contains(QLatin1String("read-only")));
    EXPECT_FALSE(ro->append());
}

TEST(DbfTable, CreateRefusesFieldsItCannotWrite)
{
    // Each case breaks one rule and names a part of the message it must give. Names that differ
    // only in case count as the same. N(5,4) has no room for a digit before the point, since the
    // point and four decimals take all five places. The last case needs 80001 bytes a record, more
    // than a two-byte length can hold.
    struct Case {
        std::vector<Field> fields;
        MemoKind memo;
        const char *message;
    } cases[] = {
        {{}, MemoKind::Dbt, "at least one field"},
        {{Field::text("1ABC", 3)}, MemoKind::Dbt, "field name"},
        {{Field::text("ABCDEFGHIJK", 3)}, MemoKind::Dbt, "field name"},
        {{Field::text("NAZWA", 3), Field::text("nazwa", 4)}, MemoKind::Dbt, "twice"},
        {{Field::text("A", 0)}, MemoKind::Dbt, "length 0"},
        {{Field::number("N", 5, 4)}, MemoKind::Dbt, "decimals"},
        {{Field::number("N", 40)}, MemoKind::Dbt, "length 40"},
        {{{"D", 'D', 10, 0, 0}}, MemoKind::Dbt, "always 8"},
        {{{"I", 'I', 4, 0, 0}}, MemoKind::Dbt, "cannot be created"},
        {{Field::memo("M")}, MemoKind::None, "memo file"},
        {{Field::text("A", 40000), Field::text("B", 40000)}, MemoKind::Dbt, "65535"},
    };
    TempFolder dir;
    for (const Case &c : cases) {
        auto r = DbfTable::create(dir.file("zly.dbf"), c.fields, c.memo);
        EXPECT_FALSE(r);
        EXPECT_TRUE(r.error.contains(QLatin1String(c.message))) << r.error.toStdString();
    }
    // The fields have to be checked before anything is created, so a refusal leaves no file
    // behind.
    EXPECT_FALSE(QFile::exists(dir.file("zly.dbf")));
}

namespace {

// Turns each event into one string and copies the bytes it is handed. The bytes start with the
// delete flag, so a live record with K = ab shows as [ ab] and a deleted one as [*ab].
struct Recorder : TableListener {
    std::vector<std::string> events;
    void recordAppended(int64_t recno, std::string_view bytes) override
    {
        events.push_back("append " + std::to_string(recno) + " [" + std::string(bytes) + "]");
    }
    void recordChanged(int64_t recno, std::string_view oldBytes, std::string_view newBytes) override
    {
        events.push_back("change " + std::to_string(recno) + " [" + std::string(oldBytes) + "] -> [" +
                         std::string(newBytes) + "]");
    }
    void recordsRenumbered() override { events.push_back("renumbered"); }
};

} // namespace

TEST(DbfTable, ListenersLearnOfAppendsAndChangesWithTheirBytes)
{
    // The same calls run on both kinds of handle, because the moment at which an append is told
    // differs between them.
    for (Share share : {Share::Exclusive, Share::Shared}) {
        SCOPED_TRACE(share == Share::Shared ? "shared" : "exclusive");
        TempFolder dir;
        auto r = DbfTable::create(dir.file("t.dbf"), {Field::text("K", 2)}, MemoKind::None, {share, false});
        ASSERT_TRUE(r) << r.error.toStdString();
        DbfTable &t = *r.table;
        Recorder rec;
        t.addListener(&rec);
        ASSERT_TRUE(t.append());
        ASSERT_TRUE(t.put(0, Value(QStringLiteral("ab"))));
        ASSERT_TRUE(t.append()); // leaves record 1: its final bytes are told
        ASSERT_TRUE(t.flush());  // record 2 stays blank
        ASSERT_TRUE(t.goTo(1));
        // A shared handle has to lock a record before changing it; the same call succeeds on an
        // exclusive handle.
        ASSERT_TRUE(t.lockRecord(1));
        ASSERT_TRUE(t.put(0, Value(QStringLiteral("ab")))); // same bytes: nothing to tell
        // Moving away would bring out a pending change, so this step shows that rewriting equal
        // bytes gives no event.
        ASSERT_TRUE(t.goTo(2));
        ASSERT_TRUE(t.lockRecord(1));
        ASSERT_TRUE(t.goTo(1));
        ASSERT_TRUE(t.setDeleted(true));
        // The delete mark is the last change made, and it must have been told by the time this
        // returns.
        ASSERT_TRUE(t.unlockAll());
        // A shared handle tells of the blank record at once, so that other
        // programs find it indexed as soon as counted.
        const std::vector<std::string> expected =
            share == Share::Shared
                ? std::vector<std::string>{"append 1 [   ]", "change 1 [   ] -> [ ab]", "append 2 [   ]",
                                           "change 1 [ ab] -> [*ab]"}
                : std::vector<std::string>{"append 1 [ ab]", "append 2 [   ]", "change 1 [ ab] -> [*ab]"};
        EXPECT_EQ(rec.events, expected);
        // The recorder is declared after the table's result and so is destroyed first; it is taken
        // off the list while both still exist.
        t.removeListener(&rec);
    }
}

TEST(DbfTable, PackAndZapKeepTheLiveRecordsInOrder)
{
    TempFolder dir;
    auto r = DbfTable::create(dir.file("t.dbf"), {Field::number("N", 6)});
    ASSERT_TRUE(r);
    DbfTable &t = *r.table;
    Recorder rec;
    t.addListener(&rec);
    for (int i = 1; i <= 20000; ++i) { // more than one pass of the packer's buffer
        ASSERT_TRUE(t.append());
        ASSERT_TRUE(t.put(0, Value(i)));
        // Every third record and record 1 are deleted: 6666 + 1 of 20000, so 13333 stay.
        ASSERT_TRUE(t.setDeleted(i % 3 == 0 || i == 1));
    }
    // Flushing brings out the pending events, so that the list cleared below holds only what the
    // pack itself reports.
    ASSERT_TRUE(t.flush());
    rec.events.clear();
    ASSERT_TRUE(t.pack()) << t.lastError().toStdString();
    // A pack is told as one renumbering, with no event for the single records.
    EXPECT_EQ(rec.events, std::vector<std::string>{"renumbered"});
    // Starts at 2 because record 1 is deleted: 2, 4, 5, 7, 8 and so on, in their old order.
    std::vector<int> expected;
    for (int i = 2; i <= 20000; ++i)
        if (i % 3 != 0)
            expected.push_back(i);
    ASSERT_EQ(t.recordCount(), int64_t(expected.size()));
    ASSERT_TRUE(t.close());

    auto p = openOrFail(dir.file("t.dbf"), {Share::Exclusive, false});
    ASSERT_TRUE(p);
    ASSERT_EQ(p->recordCount(), int64_t(expected.size()));
    // A record takes 7 bytes, the flag and six digits. The exact size proves that the file was cut
    // after the last live record.
    EXPECT_EQ(readAll(dir.file("t.dbf")).size(), p->headerLength() + 7 * qsizetype(expected.size()) + 1);
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_TRUE(p->goTo(int64_t(i) + 1));
        ASSERT_EQ(p->number(0), Decimal(expected[i])) << i;
        ASSERT_FALSE(p->isDeleted());
    }
    ASSERT_TRUE(p->zap());
    EXPECT_EQ(p->recordCount(), 0);
    // An empty table has no current record, so the position is at the end.
    EXPECT_TRUE(p->eof());
    ASSERT_TRUE(p->append());
    ASSERT_TRUE(p->put(0, Value(5)));
    ASSERT_TRUE(p->close());
    EXPECT_EQ(readAll(dir.file("t.dbf")).size(), p->headerLength() + 7 + 1);

    auto s = openOrFail(dir.file("t.dbf"), {Share::Shared, false});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->recordCount(), 1);
    // No goTo is needed, as opening a table puts it on its first record.
    EXPECT_EQ(s->number(0), Decimal(5));
    // Packing renumbers records under every other user, so a shared handle is refused.
    EXPECT_FALSE(s->pack());
    EXPECT_TRUE(s->lastError().contains(QLatin1String("exclusively")));
}

TEST(DbfTable, ScansBothWaysThroughTheReadAhead)
{
    TempFolder dir;
    auto r = DbfTable::create(dir.file("t.dbf"), {Field::number("N", 8), Field::text("PAD", 200)});
    ASSERT_TRUE(r);
    const int n = 3000; // several read-ahead blocks
    for (int i = 1; i <= n; ++i) {
        ASSERT_TRUE(r.table->append());
        ASSERT_TRUE(r.table->put(0, Value(i)));
    }
    ASSERT_TRUE(r.table->close());
    auto t = openOrFail(dir.file("t.dbf"), {Share::Shared, true});
    ASSERT_TRUE(t);
    // Going backwards, each record lies before the one just read, so data read ahead in file order
    // has to be replaced correctly.
    for (int i = n; i >= 1; --i) {
        ASSERT_TRUE(t->goTo(i));
        ASSERT_EQ(t->number(0), Decimal(i));
    }
    // These jumps go to both ends and then to close neighbours on either side of 1500.
    for (int i : {1, n, 17, 2999, 1500, 1501, 1499}) {
        ASSERT_TRUE(t->goTo(i));
        ASSERT_EQ(t->number(0), Decimal(i));
    }
}

// Exclusive and read-only handles read records from a mapping of the file:
// it must follow this handle's rewrites, its appends once written out, and
// (after refresh()) another handle's changes and appends past its end.
TEST(DbfTable, MappedRecordsFollowWritesAndAppends)
{
    TempFolder dir;
    const QString path = dir.file("t.dbf");
    // Flag, number and padding make 65 bytes a record.
    auto r = DbfTable::create(path, {Field::number("N", 8), Field::text("PAD", 56)});
    ASSERT_TRUE(r);
    for (int i = 1; i <= 1000; ++i) {
        ASSERT_TRUE(r.table->append());
        ASSERT_TRUE(r.table->put(0, Value(i)));
    }
    ASSERT_TRUE(r.table->close());

    {
        auto x = openOrFail(path, {Share::Exclusive, false});
        ASSERT_TRUE(x);
        ASSERT_TRUE(x->goTo(5));
        ASSERT_TRUE(x->put(0, Value(-5)));
        // Leaving record 5 and coming back makes the handle fetch the changed record again.
        ASSERT_TRUE(x->goTo(900));
        ASSERT_TRUE(x->goTo(5));
        EXPECT_EQ(x->number(0), Decimal(-5));
        // Past the 4 MB kept in memory: some appends reach the file, the
        // last ones stay buffered.
        const int total = 1000 + 80000;
        // The 80000 appends of 65 bytes come to 5,200,000 bytes, which is over that limit.
        for (int i = 1001; i <= total; ++i) {
            ASSERT_TRUE(x->append());
            ASSERT_TRUE(x->put(0, Value(i)));
        }
        // The numbers cover old records, the seam between 1000 and 1001, appends already written
        // out and the last buffered ones. Record 5 keeps its changed value.
        for (int i : {1, 5, 1000, 1001, 40000, 65537, total - 1, total, 2, total / 2}) {
            ASSERT_TRUE(x->goTo(i)) << i;
            ASSERT_EQ(x->number(0), Decimal(i == 5 ? -5 : i)) << i;
        }
        ASSERT_TRUE(x->flush());
        ASSERT_TRUE(x->goTo(total));
        ASSERT_TRUE(x->put(0, Value(-1)));
        ASSERT_TRUE(x->goTo(1));
        ASSERT_TRUE(x->goTo(total));
        EXPECT_EQ(x->number(0), Decimal(-1));
        // The zap shortens a file whose records were being read through the mapping. The new
        // record 1 must then read as 7 and not as the 1 it held before.
        ASSERT_TRUE(x->zap());
        ASSERT_TRUE(x->append());
        ASSERT_TRUE(x->put(0, Value(7)));
        ASSERT_TRUE(x->flush());
        ASSERT_TRUE(x->goTo(1));
        EXPECT_EQ(x->number(0), Decimal(7));
        ASSERT_TRUE(x->close());
    }

    auto reader = openOrFail(path, {Share::Shared, true});
    auto writer = openOrFail(path, {Share::Shared, false});
    ASSERT_TRUE(reader && writer);
    ASSERT_EQ(reader->recordCount(), 1);
    // The writer stands on record 1 since opening, so the lock is enough and no goTo is needed.
    ASSERT_TRUE(writer->lockRecord(1));
    ASSERT_TRUE(writer->put(0, Value(70)));
    ASSERT_TRUE(writer->unlockRecord(1));
    // The new record can be filled straight after append() on a shared handle, with no separate
    // lock call.
    for (int i = 2; i <= 300; ++i) {
        ASSERT_TRUE(writer->append());
        ASSERT_TRUE(writer->put(0, Value(i)));
    }
    ASSERT_TRUE(writer->flush());
    // The reader keeps its old count until it is refreshed, even though the rows are already in
    // the file.
    EXPECT_EQ(reader->recordCount(), 1);
    ASSERT_TRUE(reader->refresh());
    ASSERT_EQ(reader->recordCount(), 300);
    // The refresh also reads the current record again: the new value shows without another goTo.
    EXPECT_EQ(reader->number(0), Decimal(70));
    for (int i : {300, 2, 150}) {
        ASSERT_TRUE(reader->goTo(i));
        EXPECT_EQ(reader->number(0), Decimal(i)) << i;
    }
}

// A Visual FoxPro table: a longer header (the back-link area after the
// terminator), 4-byte integers and 4-byte binary memo pointers.
TEST(DbfTable, ReadsVisualFoxProIntegersAndBinaryMemoPointers)
{
    TempFolder dir;
    // The header comes to 392 bytes, which is 1 * 256 + 136 and so needs both length bytes below.
    // A record has 12.
    const int headerLength = 32 + 3 * 32 + 1 + 263, recordLength = 1 + 4 + 4 + 3;
    QByteArray h(headerLength, '\0');
    h[0] = 0x30;
    h[4] = 2;
    h[8] = char(headerLength & 0xFF);
    h[9] = char(headerLength >> 8);
    h[10] = char(recordLength);
    // Descriptor n starts at 32 * n because the prologue fills the first 32 bytes, so numbering
    // begins at 1.
    auto field = [&](int n, const char *name, char type, int length) {
        h.replace(32 * n, int(strlen(name)), name);
        h[32 * n + 11] = type;
        h[32 * n + 16] = char(length);
    };
    field(1, "ILOSC", 'I', 4);
    field(2, "OPIS", 'M', 4);
    field(3, "KOD", 'C', 3);
    // The terminator follows the three descriptors, and the 263 bytes after it stay zero.
    h[32 * 4] = 0x0D;
    // The integers are little-endian: FB FF FF FF is -5, and 40 E2 01 00 is 65536 + 226 * 256 + 64
    // = 123456. The first memo pointer is block 8, the second 0 for no memo. The lengths are
    // passed because the data contains zero bytes, and the first literal is split so that the a of
    // abc does not join the hex escape.
    const QByteArray records = QByteArray(" \xFB\xFF\xFF\xFF\x08\x00\x00\x00"
                                          "abc",
                                          recordLength) +
                               QByteArray(" \x40\xE2\x01\x00\x00\x00\x00\x00"
                                          "xyz",
                                          recordLength) +
                               "\x1A";
    writeAll(dir.file("vfp.dbf"), h + records);
    // A 512-byte header and one block of 64. The text therefore sits in block 8, at offset 512.
    QByteArray memo(576, '\0');
    memo[3] = 9;    // next free block
    memo[7] = 0x40; // blocks of 64 bytes
    memo.replace(512, 13, QByteArray("\x00\x00\x00\x01\x00\x00\x00\x05hello", 13));
    writeAll(dir.file("vfp.fpt"), memo);

    auto t = openOrFail(dir.file("vfp.dbf"), {Share::Exclusive, false});
    ASSERT_TRUE(t);
    EXPECT_EQ(t->memoKind(), MemoKind::Fpt);
    EXPECT_EQ(t->get(0), Value(-5));
    EXPECT_EQ(t->number(0), Decimal(-5));
    EXPECT_EQ(t->get(1).text(), QStringLiteral("hello"));
    EXPECT_EQ(t->get(2).text(), QStringLiteral("abc"));
    // Integer fields can be read but not written.
    EXPECT_FALSE(t->put(0, Value(1)));
    ASSERT_TRUE(t->goTo(2));
    EXPECT_EQ(t->get(0), Value(123456));
    EXPECT_EQ(t->get(1).text(), QString());
    ASSERT_TRUE(t->put(1, Value(QStringLiteral("nowa")))); // binary pointers are written back as binary
    // The new text takes block 9, the one the memo header named as next free, stored as four
    // little-endian bytes.
    EXPECT_EQ(t->rawField(1), std::string_view("\x09\x00\x00\x00", 4));
    ASSERT_TRUE(t->append());
    EXPECT_EQ(t->rawField(0), std::string_view("\0\0\0\0", 4)); // a blank integer is zero, not blanks
    EXPECT_EQ(t->get(0), Value(0));
    ASSERT_TRUE(t->close());
    auto r = openOrFail(dir.file("vfp.dbf"), {Share::Shared, true});
    ASSERT_TRUE(r);
    ASSERT_TRUE(r->goTo(2));
    EXPECT_EQ(r->get(1).text(), QStringLiteral("nowa"));
    // The two records built by hand and the appended one.
    EXPECT_EQ(r->recordCount(), 3);
}
