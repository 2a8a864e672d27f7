// Tables written by another xBase engine, walked and sought through the
// work area with the index files that engine wrote.

#include "WorkAreaTestSupport.h"

#include "runtime/CodePage.h"
#include "runtime/workarea/TablePool.h"

#include <algorithm>

using namespace kl;
using namespace kl::test;

namespace {

std::vector<qint64> reversed(std::vector<qint64> v)
{
    std::reverse(v.begin(), v.end());
    return v;
}

// Every entry's key is the key this layer makes of the entry's record.
void expectKeysAsMade(DbfWorkArea &area)
{
    TableIndexes::Order &o = area.indexes().at(area.order() - 1);
    for (bool on = o.order->first(); on; on = o.order->next()) {
        const quint32 recno = o.order->recno();
        const QByteArray stored = o.order->key();
        ASSERT_TRUE(area.table().goTo(recno));
        QByteArray made;
        QString error;
        ASSERT_TRUE(
            o.key->key(area.table().recordBytes(), o.order->keyLength(), o.keyDecimals, &made, &error))
            << error.toStdString();
        EXPECT_EQ(made, stored) << "record " << recno;
        // The walk goes on from where it stood.
        ASSERT_TRUE(o.order->find(stored, recno));
    }
}

} // namespace

TEST(WorkAreaFixtures, NtxOrdersWalkAsTheirWriterMadeThem)
{
    FixtureCopy files({"klient.dbf", "klient.dbt", "klient_n.ntx", "klient_p.ntx"});
    TablePool pool;
    auto opened =
        pool.open(files.path("klient.dbf"), {OrderDefinition{{}, {}, {}, false, false, "klient_n.ntx"},
                                             OrderDefinition{{}, {}, {}, false, false, "KLIENT_P.NTX"}});
    ASSERT_TRUE(opened) << opened.error.toStdString();
    // The files are trusted: nothing was built again.
    EXPECT_TRUE(opened.notes.isEmpty()) << opened.notes.join('\n').toStdString();
    DbfWorkArea &area = *opened.area;
    ASSERT_EQ(area.orderCount(), 2);
    EXPECT_EQ(area.orderName(1), QStringLiteral("KLIENT_N"));

    struct Case {
        const char *tag;
        std::vector<qint64> all;
    };
    const Case cases[] = {{"klient_n", {5, 7, 4, 2, 8, 1, 6, 3}}, {"KLIENT_P", {1, 2, 3, 4, 5, 6, 7, 8}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        ASSERT_TRUE(area.setOrder(QString::fromLatin1(c.tag))) << area.lastError().toStdString();
        area.setSkipDeleted(false);
        EXPECT_EQ(walk(area), c.all);
        EXPECT_EQ(walkBack(area), reversed(c.all));
        expectKeysAsMade(area);
        // Record 5 is deleted: skipped by default.
        area.setSkipDeleted(true);
        std::vector<qint64> visible = c.all;
        visible.erase(std::find(visible.begin(), visible.end(), 5));
        EXPECT_EQ(walk(area), visible);
        EXPECT_EQ(area.count(), 7);
        EXPECT_EQ(area.lastRec(), 8);
    }

    ASSERT_TRUE(area.setOrder(QStringLiteral("KLIENT_N")));
    EXPECT_TRUE(area.seek(Value(QString::fromUtf8("ŁÓDZKA"))));
    EXPECT_EQ(area.recNo(), 2);
    EXPECT_EQ(area.get(u"NAZWA").text().trimmed(), QString::fromUtf8("Łódzka Spółdzielnia Mleczarska"));
    // Ł sorts before M and Ś after it; a soft seek stands on the next key.
    EXPECT_FALSE(area.seek(Value("M"), true));
    EXPECT_FALSE(area.eof());
    EXPECT_EQ(area.recNo(), 8);
    EXPECT_FALSE(area.seek(Value("M")));
    EXPECT_TRUE(area.eof());
    // The deleted record's key is passed over to the next visible one.
    EXPECT_FALSE(area.seek(Value("ANONIMOWY")));
    EXPECT_TRUE(area.eof());
    EXPECT_FALSE(area.seek(Value("ANONIMOWY"), true));
    EXPECT_EQ(area.recNo(), 7);
    area.setSkipDeleted(false);
    EXPECT_TRUE(area.seek(Value("ANONIMOWY")));
    EXPECT_EQ(area.recNo(), 5);
}

TEST(WorkAreaFixtures, CdxTagsWalkAndSeek)
{
    FixtureCopy files({"kurs.dbf", "kurs.fpt", "kurs.cdx"});
    TablePool pool;
    auto opened = pool.open(files.path("kurs.dbf"), {});
    ASSERT_TRUE(opened) << opened.error.toStdString();
    EXPECT_TRUE(opened.notes.isEmpty()) << opened.notes.join('\n').toStdString();
    DbfWorkArea &area = *opened.area;
    ASSERT_EQ(area.orderCount(), 2);
    ASSERT_TRUE(area.setOrder(QStringLiteral("waldata")));
    EXPECT_EQ(walk(area), (std::vector<qint64>{3,  7,  11, 15, 19, 23, 27, 31, 35, 39, 1,  5,  9,  13,
                                               17, 21, 25, 29, 33, 37, 4,  8,  12, 16, 20, 24, 28, 32,
                                               36, 40, 2,  6,  10, 14, 18, 22, 26, 30, 34, 38}));
    expectKeysAsMade(area);
    ASSERT_TRUE(area.seek(Value("USD20240105")));
    EXPECT_EQ(area.recNo(), 14);
    EXPECT_EQ(area.get(u"KURS"), Value(Decimal::fromParts(4172830, 6)));
    EXPECT_EQ(area.get(u"TABELA").text().trimmed(), QStringLiteral("014/A/NBP/2024"));
    // The rest of the walk goes on in the order from the sought record.
    area.skip(1);
    EXPECT_EQ(area.recNo(), 18);

    ASSERT_TRUE(area.setOrder(2));
    ASSERT_TRUE(area.seek(Value(QDate(2024, 1, 4))));
    EXPECT_EQ(area.recNo(), 9);
    expectKeysAsMade(area);
    // Natural order again.
    ASSERT_TRUE(area.setOrder(0));
    EXPECT_EQ(walk(area).size(), 40u);
    EXPECT_FALSE(area.seek(Value("USD")));
    EXPECT_FALSE(area.lastError().isEmpty());
}
