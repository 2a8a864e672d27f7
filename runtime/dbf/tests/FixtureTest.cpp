// Tables written by another xBase engine: every value its README lists.
#include "DbfTestFiles.h"

#include "runtime/dbf/DbfTable.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::dbf;
using namespace kl::dbf::test;

namespace {

// One expected row of klient.dbf. The balance is kept as text so that it is compared as an exact
// decimal, and a memoLength of 0 means the record has no memo.
struct Klient {
    int id;
    const char *nazwa;
    const char *nip;
    const char *saldo;
    QDate data;
    bool aktywny;
    int memoLength;
};

// The rows follow a pattern: row n has the balance n * 1234.56, negative in every third row, and
// the date is day 3n of month n. Even rows have a memo.
const Klient klienci[] = {
    {1, "Zakład Usług Różnych", "5260250285", "1234.56", {2024, 1, 3}, true, 0},
    {2, "Łódzka Spółdzielnia Mleczarska", "5260250296", "2469.12", {2024, 2, 6}, false, 511},
    {3, "ŻURAWIE sp. z o.o.", "5260250307", "-3703.68", {2024, 3, 9}, true, 0},
    {4, "Ćma Świetlik", "5260250318", "4938.24", {2024, 4, 12}, false, 991},
    {5, "anonimowy", "5260250329", "6172.80", {2024, 5, 15}, true, 0},
    {6, "Źródło Ąę", "5260250340", "-7407.36", {2024, 6, 18}, false, 1471},
    {7, "Biuro Rachunkowe Ósemka", "5260250351", "8641.92", {2024, 7, 21}, true, 0},
    {8, "Ściana Wschodnia", "5260250362", "9876.48", {2024, 8, 24}, false, 1951},
};

// The first part is 31 characters for a one-digit n and each repeat adds 6, so the length is 31 +
// 240n: 511 for record 2 and 1951 for record 8.
QString klientMemo(int n)
{
    return QString::fromUtf8("Notatka nr %1: zażółć gęślą jaźń").arg(n) +
           QStringLiteral(" tekst").repeated(n * 40);
}

Decimal dec(const char *s)
{
    return *Decimal::parse(std::string_view(s));
}

} // namespace

TEST(DbfFixture, KlientWithDbtMemo)
{
    auto t = openOrFail(fixture("klient.dbf"), {Share::Shared, true});
    ASSERT_TRUE(t);
    EXPECT_EQ(t->version(), 0x83);
    EXPECT_EQ(t->memoKind(), MemoKind::Dbt);
    ASSERT_EQ(t->fieldCount(), 7);
    const char *names[] = {"ID", "NAZWA", "NIP", "SALDO", "DATA", "AKTYWNY", "UWAGI"};
    const char types[] = {'N', 'C', 'C', 'N', 'D', 'L', 'M'};
    const int lengths[] = {6, 40, 10, 14, 8, 1, 10}, decimals[] = {0, 0, 0, 2, 0, 0, 0};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(t->field(i).name, QLatin1String(names[i]));
        EXPECT_EQ(t->field(i).type, types[i]);
        EXPECT_EQ(t->field(i).length, lengths[i]);
        EXPECT_EQ(t->field(i).decimals, decimals[i]);
    }
    // Field names are found whatever their case, and an unknown name gives -1.
    EXPECT_EQ(t->fieldIndex(u"saldo"), 3);
    EXPECT_EQ(t->fieldIndex(u"Uwagi"), 6);
    EXPECT_EQ(t->fieldIndex(u"BRAK"), -1);
    ASSERT_EQ(t->recordCount(), 8);

    for (const Klient &k : klienci) {
        SCOPED_TRACE(k.id);
        ASSERT_TRUE(t->goTo(k.id)) << t->lastError().toStdString();
        // Record 5 is marked as deleted, but goTo still reaches it and its fields read as usual.
        EXPECT_EQ(t->isDeleted(), k.id == 5);
        EXPECT_EQ(t->get(0), Value(k.id));
        const QString nazwa = t->get(1).text();
        EXPECT_EQ(nazwa.size(), 40); // trailing blanks kept, as xBase does
        EXPECT_EQ(nazwa.trimmed(), QString::fromUtf8(k.nazwa));
        EXPECT_EQ(t->get(2), Value(QString::fromLatin1(k.nip)));
        EXPECT_EQ(t->get(3).number(), dec(k.saldo));
        // The comparison above ignores the scale, so this makes sure that 6172.80 keeps its two
        // places.
        EXPECT_EQ(t->get(3).number().scale(), 2);
        EXPECT_EQ(t->number(3), dec(k.saldo));
        EXPECT_EQ(t->get(4).date(), k.data);
        EXPECT_EQ(t->get(5), Value(k.aktywny));
        const Value memo = t->get(6);
        // An empty memo is still a text; only a failed read is not. Without this check an error
        // could pass for a record without a memo.
        ASSERT_TRUE(memo.isText()) << t->lastError().toStdString();
        EXPECT_EQ(memo.text().size(), k.memoLength);
        EXPECT_EQ(memo.text(), k.memoLength ? klientMemo(k.id) : QString());
    }
    // Going past the last record returns false and sets eof, but it is not an error, so no message
    // is left behind.
    EXPECT_FALSE(t->goTo(9));
    EXPECT_TRUE(t->eof());
    EXPECT_TRUE(t->lastError().isEmpty());
}

TEST(DbfFixture, KursWithFptMemo)
{
    auto t = openOrFail(fixture("kurs.dbf"), {Share::Shared, true});
    ASSERT_TRUE(t);
    EXPECT_EQ(t->version(), 0xF5);
    EXPECT_EQ(t->memoKind(), MemoKind::Fpt);
    ASSERT_EQ(t->fieldCount(), 5);
    EXPECT_EQ(t->field(2).name, QLatin1String("KURS"));
    EXPECT_EQ(t->field(2).length, 12);
    EXPECT_EQ(t->field(2).decimals, 6);
    ASSERT_EQ(t->recordCount(), 40);
    const char *waluty[] = {"EUR", "USD", "CHF", "GBP"};
    // Four currencies share a date, so row 5 is EUR again, one day later. The rate grows by
    // 0.012345 a row from 4, and every fifth row has a memo.
    for (int i = 1; i <= 40; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(t->goTo(i)) << t->lastError().toStdString();
        EXPECT_FALSE(t->isDeleted());
        EXPECT_EQ(t->get(0), Value(QString::fromLatin1(waluty[(i - 1) % 4])));
        EXPECT_EQ(t->get(1).date(), QDate(2024, 1, 2).addDays((i - 1) / 4));
        EXPECT_EQ(t->get(2).number(), Decimal(4) + Decimal::fromParts(12345 * i, 6));
        // The number is padded to three digits and the text to the field's width: row 14 gives
        // 014/A/NBP/2024 and six blanks.
        EXPECT_EQ(t->get(3).text(),
                  QStringLiteral("%1/A/NBP/2024").arg(i, 3, 10, QLatin1Char('0')).leftJustified(20));
        const Value memo = t->get(4);
        ASSERT_TRUE(memo.isText()) << t->lastError().toStdString();
        EXPECT_EQ(memo.text(), i % 5 == 0 ? QString::fromUtf8("Kurs średni, tabela %1").arg(i) : QString());
    }
    ASSERT_TRUE(t->goTo(14));
    // 4 + 14 * 0.012345 = 4.172830, a fixed value that checks the formula used in the loop.
    EXPECT_EQ(t->get(2).number().toString(6), QStringLiteral("4.172830"));
}

// Writing into the other engine's files must keep what it wrote intact: its
// DBT packs a 511-byte memo and one end mark into exactly one block.
TEST(DbfFixture, ReplacingMemosInForeignFilesKeepsTheNeighbours)
{
    // The test writes, so it works on copies; the fixtures themselves must stay as the other
    // engine left them.
    TempFolder dir;
    copyFixtures(dir, {"klient.dbf", "klient.dbt", "kurs.dbf", "kurs.fpt"});
    {
        auto t = openOrFail(dir.file("klient.dbf"), {Share::Exclusive, false});
        ASSERT_TRUE(t);
        ASSERT_TRUE(t->goTo(2));
        // The new memo is as long as the old one and, with one end mark, fills 512 bytes. A second
        // end mark would spill into the next block.
        ASSERT_TRUE(t->put(6, Value(QString(511, QLatin1Char('x')))));
        ASSERT_TRUE(t->goTo(6));
        ASSERT_TRUE(t->put(6, Value(QString(3000, QLatin1Char('y'))))); // longer: moves to the end
        // Record 1 had no memo, so this one needs a block of its own, not one that a neighbour
        // uses.
        ASSERT_TRUE(t->goTo(1));
        ASSERT_TRUE(t->put(6, Value(QString::fromUtf8("nowa notatka ąę"))));
        ASSERT_TRUE(t->append());
        ASSERT_TRUE(t->put(0, Value(9)));
        ASSERT_TRUE(t->put(1, Value(QString::fromUtf8("Dziewiąty"))));
        ASSERT_TRUE(t->close()) << t->lastError().toStdString();
    }
    // Opened again after the close, so the values come from the files and not from what the first
    // handle still held.
    auto t = openOrFail(dir.file("klient.dbf"), {Share::Shared, true});
    ASSERT_TRUE(t);
    ASSERT_EQ(t->recordCount(), 9);
    // Records 4 and 8 were not written to, so their original memos show whether the writes around
    // them stayed in bounds. Record 9 was appended without a memo and must read as empty.
    const QString expected[] = {QString::fromUtf8("nowa notatka ąę"),
                                QString(511, QLatin1Char('x')),
                                {},
                                klientMemo(4),
                                {},
                                QString(3000, QLatin1Char('y')),
                                {},
                                klientMemo(8),
                                {}};
    for (int i = 1; i <= 9; ++i) {
        ASSERT_TRUE(t->goTo(i));
        EXPECT_EQ(t->get(6).text(), expected[i - 1]) << i;
    }
    // The loop has left the table on record 9, the appended one.
    EXPECT_EQ(t->get(1).text().trimmed(), QString::fromUtf8("Dziewiąty"));

    auto k = openOrFail(dir.file("kurs.dbf"), {Share::Exclusive, false});
    ASSERT_TRUE(k);
    ASSERT_TRUE(k->goTo(5));
    // Record 5 gets a memo much longer than the 21 characters it had, record 10 a shorter one, so
    // both growing and shrinking are covered.
    ASSERT_TRUE(k->put(4, Value(QString(200, QLatin1Char('z')))));
    ASSERT_TRUE(k->goTo(10));
    ASSERT_TRUE(k->put(4, Value(QStringLiteral("krótko"))));
    ASSERT_TRUE(k->flush());
    // Only every fifth record has a memo. The handle stays open here, so this reads back through
    // the same table after a flush, unlike the check of klient.dbf.
    for (int i = 5; i <= 40; i += 5) {
        ASSERT_TRUE(k->goTo(i));
        const QString want = i == 5    ? QString(200, QLatin1Char('z'))
                             : i == 10 ? QStringLiteral("krótko")
                                       : QString::fromUtf8("Kurs średni, tabela %1").arg(i);
        EXPECT_EQ(k->get(4).text(), want) << i;
    }
}
