// Orders kept current under appends, changes and deletions from several
// handles, compared with the same orders built anew; index files that
// cannot be trusted are built again when the table is opened.

#include "WorkAreaTestSupport.h"

#include "runtime/dbf/DbfTable.h"
#include "runtime/index/NtxIndex.h"
#include "runtime/workarea/TablePool.h"

#include <QDir>

#include <functional>
#include <random>

using namespace kl;
using namespace kl::test;

namespace {

using Pairs = std::vector<std::pair<QByteArray, quint32>>;

// Walks the order itself and not the work area, so deleted records are listed too. Record numbers
// are kept beside the keys, so entries with equal keys must also come in the same sequence to
// compare equal.
Pairs pairsOf(IndexOrder &order)
{
    Pairs out;
    for (bool on = order.first(); on; on = order.next())
        out.emplace_back(order.key(), order.recno());
    return out;
}

std::vector<Pairs> allOrders(TableIndexes &indexes)
{
    std::vector<Pairs> out;
    for (int i = 0; i < indexes.count(); ++i)
        out.push_back(pairsOf(*indexes.at(i).order));
    return out;
}

// One order for each case that upkeep must handle: a folded text key, a number, a joined key with
// a condition, a unique key, and a date in an NTX file of its own. The test refers to them by
// place, so KOD, the fourth, is index 3 in allOrders().
const std::vector<OrderDefinition> &definitions()
{
    static const std::vector<OrderDefinition> defs{
        {"NAZWA", "UPPER(NAZWA)", {}, false, false, {}},
        {"KWOTA", "KWOTA", {}, false, true, {}},
        {"AKTYWNE", "DTOS(DATA) + NAZWA", "AKTYWNY", false, false, {}},
        {"KOD", "KOD", {}, true, false, {}},
        {"DATA", "DATA", {}, false, false, "data.ntx"},
    };
    return defs;
}

// Only 45 different names can come out, so 300 rows give many equal keys. "alfa" and "Alfa" also
// fall together under UPPER, and the Polish letters put the collation to work.
QString name(std::mt19937 &rng)
{
    static const char *words[] = {"Żuraw", "ąbel", "Łoś", "alfa", "Alfa", "Ćma", "zeta", "Świt", "beta"};
    return QString::fromUtf8(words[rng() % 9]) + QString::number(rng() % 5);
}

} // namespace

TEST(IndexMaintenance, OrdersStayAsARebuildMakesThem)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ruch.dbf");
    ASSERT_TRUE(dbf::DbfTable::create(path,
                                      {dbf::Field::text("NAZWA", 12), dbf::Field::number("KWOTA", 10, 2),
                                       dbf::Field::date("DATA"), dbf::Field::logical("AKTYWNY"),
                                       dbf::Field::text("KOD", 3)},
                                      dbf::MemoKind::None, {dbf::Share::Shared, false}));
    TablePool pool;
    // Both handles come from one pool and so work on one set of indexes, which is checked further
    // down.
    auto one = pool.open(path, definitions());
    auto two = pool.open(path, definitions());
    ASSERT_TRUE(one && two) << one.error.toStdString() << two.error.toStdString();
    EXPECT_EQ(one.area->orderCount(), 5);
    // The seed is fixed so that a failing run can be repeated.
    std::mt19937 rng(7);
    // Appends from both handles, then changes of keys, FOR conditions and
    // deleted flags; each write under its lock.
    for (int i = 0; i < 300; ++i) {
        // Odd rows go through the first handle and even rows through the second, so neither one
        // appends twice running.
        DbfWorkArea &a = i % 2 ? *one.area : *two.area;
        ASSERT_TRUE(a.appendLocked()) << a.lastError().toStdString();
        ASSERT_TRUE(a.put(u"NAZWA", Value(name(rng))));
        // The cast comes before the subtraction because the generator's numbers are unsigned: a
        // draw of 5 gives -99995 instead of wrapping round. Negative keys are wanted here.
        ASSERT_TRUE(a.put(u"KWOTA", Value(Decimal::fromParts(qint64(rng() % 200000) - 100000, 2))));
        // About one row in seven gets a blank date; the others fall between 1 January and 29
        // February 2024.
        ASSERT_TRUE(a.put(u"DATA", Value(rng() % 7 ? QDate(2024, 1, 1).addDays(rng() % 60) : QDate())));
        ASSERT_TRUE(a.put(u"AKTYWNY", Value(rng() % 2 == 0)));
        // At most 40 codes for 300 rows, so the unique order has to turn most rows away. The
        // changes below leave KOD alone.
        ASSERT_TRUE(a.put(u"KOD", Value(QString::number(rng() % 40))));
        ASSERT_TRUE(a.unlock());
    }
    for (int i = 0; i < 400; ++i) {
        DbfWorkArea &a = i % 3 ? *one.area : *two.area;
        // Draws 1 to 300, all of which exist by now; goTo() reaches deleted records as well.
        ASSERT_TRUE(a.goTo(1 + qint64(rng() % 300)));
        ASSERT_TRUE(a.lock()) << a.lastError().toStdString();
        switch (rng() % 4) {
        case 0:
            ASSERT_TRUE(a.put(u"NAZWA", Value(name(rng))));
            break;
        case 1:
            ASSERT_TRUE(a.put(u"KWOTA", Value(Decimal(int(rng() % 1000)))));
            break;
        case 2:
            // This moves no key of AKTYWNE, but takes the record into that order or out of it.
            ASSERT_TRUE(a.put(u"AKTYWNY", Value(!a.get(u"AKTYWNY").logical())));
            break;
        default:
            // No key or condition reads the deleted flag, so the record must stay in its orders.
            ASSERT_TRUE(a.setDeleted(!a.isDeleted()));
        }
        // Some moves with the record still changed: the orders learn of it
        // when the area leaves the record, before the walk.
        if (i % 5 == 0) {
            ASSERT_TRUE(a.setOrder(1 + int(rng() % 5)));
            // The result is not checked, since running off the end of the order is a normal
            // outcome here.
            a.skip(1);
        }
        ASSERT_TRUE(a.unlock());
    }
    TableIndexes &indexes = one.area->indexes();
    EXPECT_EQ(&indexes, &two.area->indexes());
    // Copied out before the rebuild, which works on these same index objects.
    const std::vector<Pairs> kept = allOrders(indexes);
    // NAZWA has no condition and is not unique, so it holds every record, deleted ones included.
    EXPECT_EQ(kept[0].size(), 300u);
    EXPECT_LE(kept[3].size(), 40u); // unique
    QString error;
    ASSERT_TRUE(indexes.rebuild(one.area->table(), &error)) << error.toStdString();
    const std::vector<Pairs> rebuilt = allOrders(indexes);
    // Stops here on a difference, because the loop below uses one index for both lists.
    ASSERT_EQ(kept.size(), rebuilt.size());
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(kept[i], rebuilt[i]) << "order " << indexes.at(int(i)).definition.tagName.toStdString();
    for (int i = 0; i < indexes.count(); ++i)
        EXPECT_TRUE(indexes.at(i).order->verify()) << indexes.at(i).order->errorText().toStdString();
}

TEST(IndexMaintenance, UntrustworthyFilesAreBuiltAgainOnOpen)
{
    // Record numbers of the fixture's eight rows in the order of UPPER(NAZWA).
    const std::vector<qint64> byName{5, 7, 4, 2, 8, 1, 6, 3};
    // Each case changes a fresh copy of the files, opens the table with its own definitions and
    // expects the walk to give these record numbers.
    struct Case {
        const char *what;
        std::function<void(const FixtureCopy &)> damage;
        std::vector<OrderDefinition> defs;
        std::vector<qint64> order;
    };
    const OrderDefinition dictionary{"KLIENT_N", "UPPER(NAZWA)", {}, false, false, "klient_n.ntx"};
    const Case cases[] = {
        {"a page overwritten",
         [](const FixtureCopy &f) {
             QFile file(f.path("klient_n.ntx"));
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             // Leaves the first 1024 bytes, the NTX header, as they were, so the trouble shows
             // only in the pages behind it.
             file.seek(1024);
             file.write(QByteArray(1024, '\xff'));
         },
         {dictionary},
         byName},
        {"the file cut short",
         [](const FixtureCopy &f) { QFile(f.path("klient_n.ntx")).resize(700); },
         {dictionary},
         byName},
        {"the file missing",
         [](const FixtureCopy &f) { QFile::remove(f.path("klient_n.ntx")); },
         {dictionary},
         byName},
        {"another key than the dictionary's",
         [](const FixtureCopy &) {},
         {OrderDefinition{"KLIENT_N", "NIP", {}, false, false, "klient_n.ntx"}},
         {1, 2, 3, 4, 5, 6, 7, 8}},
        {"records the index never saw",
         [](const FixtureCopy &f) {
             // Opens the table alone, without its index, so the new row reaches no order.
             auto t = dbf::DbfTable::open(f.path("klient.dbf"), {dbf::Share::Exclusive, false});
             ASSERT_TRUE(t);
             ASSERT_TRUE(t.table->append());
             // DbfTable counts fields from 0, unlike the work area, so 1 is the second field.
             // "AAA" sorts before the other names, which puts record 9 first in the expected walk.
             ASSERT_TRUE(t.table->put(1, Value("AAA")));
         },
         {dictionary},
         {9, 5, 7, 4, 2, 8, 1, 6, 3}},
        {"a key that does not compile",
         [](const FixtureCopy &f) {
             // A key written by a program that knew a function this one does not.
             auto keys = IndexKeys(40);
             // The tag name matches the dictionary's, so only the key expression tells this file
             // from the wanted one.
             IndexLayout layout{"KLIENT_N", "NIEZNANA(NAZWA)", {}, 40, 0, false, false, false};
             ASSERT_TRUE(NtxIndex::create(f.path("klient_n.ntx"), layout, KeyCollation::Polish852, keys));
         },
         {dictionary},
         byName},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FixtureCopy files({"klient.dbf", "klient.dbt", "klient_n.ntx"});
        c.damage(files);
        TablePool pool;
        auto opened = pool.open(files.path("klient.dbf"), c.defs);
        ASSERT_TRUE(opened) << opened.error.toStdString();
        // A rebuild has to be reported, not done silently.
        EXPECT_FALSE(opened.notes.isEmpty());
        ASSERT_EQ(opened.area->orderCount(), 1);
        ASSERT_TRUE(opened.area->setOrder(1));
        // The expected lists name every record, so the default skipping of deleted ones is turned
        // off.
        opened.area->setSkipDeleted(false);
        EXPECT_EQ(walk(*opened.area), c.order);
        // The file on disk is a good one now.
        auto again = NtxIndex::open(files.path("klient_n.ntx"), KeyCollation::Polish852);
        ASSERT_TRUE(again);
        EXPECT_TRUE(again->verify());
        EXPECT_EQ(again->count(), qint64(c.order.size()));
    }
}

TEST(IndexMaintenance, ACdxWithoutTheDictionarysTagsGetsThem)
{
    FixtureCopy files({"kurs.dbf", "kurs.fpt", "kurs.cdx"});
    TablePool pool;
    // The definition names no file of its own, so the order becomes a tag in the table's CDX.
    auto opened = pool.open(files.path("kurs.dbf"), {{"KURS", "STR(KURS, 12, 6)", {}, false, false, {}}});
    ASSERT_TRUE(opened) << opened.error.toStdString();
    DbfWorkArea &area = *opened.area;
    // The writer's two tags stay, the new one joins them.
    ASSERT_EQ(area.orderCount(), 3);
    ASSERT_TRUE(area.setOrder(QStringLiteral("KURS")));
    const std::vector<qint64> all = walk(area);
    // The fixture's 40 rows already lie in rising KURS order, so the walk must give 1 to 40.
    std::vector<qint64> ascending(40);
    for (int i = 0; i < 40; ++i)
        ascending[size_t(i)] = i + 1;
    EXPECT_EQ(all, ascending);
    // An older tag must still find its keys after the new one was added to the same file.
    ASSERT_TRUE(area.setOrder(QStringLiteral("WALDATA")));
    EXPECT_TRUE(area.seek(Value("USD20240105")));
    EXPECT_EQ(area.recNo(), 14);
}
