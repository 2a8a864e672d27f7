// Moving, filtering and locking through the work-area interface, on a DBF
// table and on rows held in memory; the numbered areas and their selection.

#include "WorkAreaTestSupport.h"

#include "runtime/workarea/RowsWorkArea.h"
#include "runtime/workarea/TablePool.h"
#include "runtime/workarea/WorkAreas.h"

using namespace kl;
using namespace kl::test;

namespace {

TablePool::Opened openKlient(TablePool &pool, const FixtureCopy &files)
{
    return pool.open(files.path("klient.dbf"), {{"NAZWA", "UPPER(NAZWA)", {}, false, false, "klient_n.ntx"}});
}

} // namespace

TEST(WorkArea, FilterSkipsRecordsBothWaysAndAtTheEnds)
{
    FixtureCopy files({"klient.dbf", "klient.dbt", "klient_n.ntx"});
    TablePool pool;
    auto opened = openKlient(pool, files);
    ASSERT_TRUE(opened) << opened.error.toStdString();
    WorkArea &area = *opened.area;
    struct Case {
        const char *filter;
        int order;
        std::vector<qint64> recnos;
    };
    const Case cases[] = {
        {"SALDO > 0 .AND. AKTYWNY", 0, {1, 7}},
        {"SALDO > 0 .AND. AKTYWNY", 1, {7, 1}},
        {"DATA >= STOD(\"20240701\") .OR. RECNO() = 2", 1, {7, 2, 8}},
        {"\"Ś\" $ NAZWA", 0, {4, 8}},
        {"SALDO > 1000000", 1, {}},
        {"", 1, {7, 4, 2, 8, 1, 6, 3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.filter);
        ASSERT_TRUE(area.setFilter(QString::fromUtf8(c.filter))) << area.lastError().toStdString();
        ASSERT_TRUE(area.setOrder(c.order));
        EXPECT_EQ(walk(area), c.recnos);
        std::vector<qint64> back(c.recnos.rbegin(), c.recnos.rend());
        EXPECT_EQ(walkBack(area), back);
        EXPECT_EQ(area.count(), qint64(c.recnos.size()));
        area.goTop();
        EXPECT_EQ(area.eof(), c.recnos.empty());
        if (c.recnos.empty())
            continue;
        // Before the first visible record: BOF, still on it.
        area.skip(-1);
        EXPECT_TRUE(area.bof());
        EXPECT_EQ(area.recNo(), c.recnos.front());
        // Past the last: EOF on the phantom, back from it the last one.
        area.goBottom();
        area.skip(1);
        EXPECT_TRUE(area.eof());
        EXPECT_EQ(area.recNo(), 9);
        EXPECT_EQ(area.get(u"NAZWA"), Value(QString(40, QLatin1Char(' '))));
        area.skip(-1);
        EXPECT_EQ(area.recNo(), c.recnos.back());
        // A skip of several records at once.
        area.goTop();
        area.skip(qint64(c.recnos.size()) - 1);
        EXPECT_EQ(area.recNo(), c.recnos.back());
    }
    // A filter that cannot be compiled is refused, naming the table.
    EXPECT_FALSE(area.setFilter(QStringLiteral("SALDO >")));
    EXPECT_TRUE(area.lastError().contains(QLatin1String("KLIENT"))) << area.lastError().toStdString();
    EXPECT_FALSE(area.setFilter(QStringLiteral("NIEMA > 1")));
    // Fields by name and position.
    EXPECT_EQ(area.fieldPos(u"nip"), 3);
    EXPECT_EQ(area.fieldPos(u"BRAK"), 0);
    EXPECT_TRUE(area.get(u"BRAK").isUndefined());
    EXPECT_FALSE(area.lastError().isEmpty());
}

TEST(WorkArea, LocksBetweenTwoHandles)
{
    FixtureCopy files({"klient.dbf", "klient.dbt", "klient_n.ntx"});
    TablePool pool;
    auto first = openKlient(pool, files);
    auto second = openKlient(pool, files);
    ASSERT_TRUE(first && second);
    DbfWorkArea &a = *first.area, &b = *second.area;
    ASSERT_TRUE(a.goTo(3));
    ASSERT_TRUE(b.goTo(3));
    // Writing needs the lock.
    EXPECT_FALSE(a.put(u"NIP", Value("1")));
    ASSERT_TRUE(a.lock()) << a.lastError().toStdString();
    EXPECT_FALSE(b.lock());
    EXPECT_FALSE(b.lastError().isEmpty());
    // Waiting for another area of the same program would never end.
    EXPECT_FALSE(b.lockWait(std::chrono::milliseconds(-1)));
    ASSERT_TRUE(a.put(u"NAZWA", Value("Zmieniona")));
    ASSERT_TRUE(a.unlock());
    ASSERT_TRUE(b.lock()) << b.lastError().toStdString();
    // What the other handle wrote is what this one reads under its lock.
    EXPECT_EQ(b.get(u"NAZWA").text().trimmed(), QStringLiteral("Zmieniona"));
    ASSERT_TRUE(b.unlock());
    // A record appended is locked for the other handle until released; the
    // shared order knows the new key.
    ASSERT_TRUE(a.appendLocked());
    ASSERT_TRUE(a.put(u"NAZWA", Value("Aaa")));
    ASSERT_TRUE(b.goTo(9));
    EXPECT_FALSE(b.lock());
    ASSERT_TRUE(a.unlock());
    EXPECT_TRUE(b.lock());
    ASSERT_TRUE(b.setOrder(1));
    EXPECT_TRUE(b.seek(Value("AAA")));
    EXPECT_EQ(b.recNo(), 9);
    EXPECT_TRUE(b.seek(Value("ZMIENIONA")));
    EXPECT_EQ(b.recNo(), 3);
    EXPECT_FALSE(b.seek(Value(QString::fromUtf8("ŻURAWIE"))));
}

TEST(WorkArea, RowsHeldInMemory)
{
    std::vector<dbf::Field> columns{dbf::Field::text("NAZWA", 10), dbf::Field::number("KWOTA", 8, 2)};
    RowsWorkArea rows(
        QStringLiteral("WYNIK"), columns,
        {{Value("Alfa      "), Value(10)}, {Value("Beta      "), Value(-5)}, {Value("Gamma     "), Value(7)}},
        {11, 12, 15});
    EXPECT_EQ(walk(rows), (std::vector<qint64>{11, 12, 15}));
    ASSERT_TRUE(rows.setFilter(QStringLiteral("KWOTA > 0 .AND. WYNIK->NAZWA != \"Gamma\"")));
    EXPECT_EQ(walk(rows), (std::vector<qint64>{11}));
    ASSERT_TRUE(rows.setFilter(QString()));
    // The record number is the row's ID.
    ASSERT_TRUE(rows.goTo(12));
    EXPECT_EQ(rows.get(2), Value(-5));
    EXPECT_FALSE(rows.goTo(13));
    EXPECT_TRUE(rows.eof());
    EXPECT_EQ(rows.get(u"NAZWA"), Value(QString(10, QLatin1Char(' '))));
    // Without a store the rows can be read only.
    ASSERT_TRUE(rows.goTo(11));
    EXPECT_FALSE(rows.lock());
    EXPECT_FALSE(rows.put(1, Value("x")));
    EXPECT_FALSE(rows.appendLocked());
    EXPECT_FALSE(rows.seek(Value("Alfa")));
    EXPECT_EQ(rows.count(), 3);
    EXPECT_EQ(rows.recNo(), 11);
}

TEST(WorkAreas, NumbersAliasesAndSelection)
{
    WorkAreas areas;
    auto make = [](const char *name) {
        return std::make_unique<RowsWorkArea>(QString::fromLatin1(name), std::vector<dbf::Field>{},
                                              std::vector<ValueList>{});
    };
    EXPECT_EQ(areas.open(make("KLIENT")), 1);
    EXPECT_EQ(areas.open(make("KURS")), 2);
    EXPECT_EQ(areas.open(make("klient")), 3);
    EXPECT_EQ(areas.byAlias(u"Klient"), 3);
    EXPECT_EQ(areas.byAlias(u"BRAK"), 0);
    EXPECT_EQ(areas.selected(), 3);
    {
        WorkAreas::Selection keep(areas);
        areas.select(1);
        EXPECT_EQ(areas.open(make("TOWAR")), 4);
        areas.close(4);
        // Closing the selected area selects the one selected when it opened.
        EXPECT_EQ(areas.selected(), 1);
    }
    EXPECT_EQ(areas.selected(), 3);
    areas.close(2);
    EXPECT_EQ(areas.selected(), 3);
    EXPECT_EQ(areas.open(make("NOWA")), 2);
    {
        WorkAreas::Selection keep(areas);
        areas.close(2);
        areas.close(3);
        EXPECT_EQ(areas.selected(), 0);
    }
    // The area selected before is gone: nothing is selected.
    EXPECT_EQ(areas.selected(), 0);
    EXPECT_FALSE(areas.select(7));
}
