// The database maintenance at start and the close-down at the end.

#include "TestowyKorzen.h"

#include "accounting/maintenance/AutomatyczneArchiwum.h"
#include "accounting/maintenance/Deindeksowanie.h"
#include "accounting/maintenance/Indeksowanie.h"
#include "runtime/dbf/DbfTable.h"
#include "suite/core/options/OPCJERDZENIA.h"
#include "suite/functions/ScriptedDialogs.h"
#include "suite/functions/tables/TableDictionary.h"
#include "suite/functions/tables/TableFunctions.h"
#include "suite/functions/tables/Xql.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::wertola;
using namespace kl::wertola::test;

namespace {

TableDefinition definicja(bool zNowymPolem)
{
    TableDefinition t;
    t.name = QStringLiteral("TKONSERW");
    t.memo = dbf::MemoKind::None;
    t.fields = {dbf::Field::text(QStringLiteral("NAZWA"), 20),
                dbf::Field::number(QStringLiteral("NUMER"), 6)};
    if (zNowymPolem)
        t.fields.push_back(dbf::Field::text(QStringLiteral("OPIS"), 30));
    OrderDefinition o;
    o.tagName = QStringLiteral("NAZWA");
    o.keyExpression = QStringLiteral("NAZWA");
    t.indexes = {o};
    return t;
}

class IndeksowanieTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TableDictionary::instance().add(definicja(false));
        // The 2024 table made through the opener, with records and its index.
        ASSERT_GT(OTWORZZBIOR(QStringLiteral("TKONSERW")), 0) << XQLERROR().toStdString();
        WorkArea *a = k.firma().areas().current();
        for (const char *n : {"Beta", "Alfa", "Gamma"}) {
            ASSERT_TRUE(RECAPPEND());
            a->put(u"NAZWA", QString::fromLatin1(n));
            RECUNLOCK();
        }
        ZAMKNIJZBIOR();
        k.firma().areas().closeAll();
        QDir().mkpath(k.korzen() + QStringLiteral("2023"));
        QDir().mkpath(k.korzen() + QStringLiteral("Tabele"));
    }
    void TearDown() override
    {
        TableDictionary::instance().remove(u"TKONSERW");
        Opcje().reset();
    }
    QString tabela() const { return k.korzen() + QStringLiteral("2024/tkonserw.dbf"); }
    QString indeks() const { return k.korzen() + QStringLiteral("2024/tkonserw.cdx"); }
    int polaTabeli() const
    {
        auto t = dbf::DbfTable::open(tabela());
        return t ? int(t.table->fields().size()) : -1;
    }

    TestowyKorzen k;
    ScriptedDialogs dialogi;
};

} // namespace

TEST_F(IndeksowanieTest, RebuildsIndexesUpdatesStructureAndTakesTheArchive)
{
    ASSERT_TRUE(QFile::exists(indeks()));
    // A damaged index is not looked at: it is built anew.
    k.zapisz(indeks(), "zepsuty");
    TableDictionary::instance().add(definicja(true));
    Indeksowanie i;
    EXPECT_TRUE(i.powiodlo()) << dialogi.texts(DialogKind::Failure).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(i.lata(), (QList<int>{2023, 2024}));
    EXPECT_TRUE(oSqlManager());
    EXPECT_NE(TestowyKorzen::czytaj(indeks()), QByteArray("zepsuty"));
    EXPECT_EQ(polaTabeli(), 3);
    // The records are in the rebuilt order.
    ASSERT_GT(OTWORZZBIOR(QStringLiteral("TKONSERW")), 0);
    WorkArea *a = k.firma().areas().current();
    ASSERT_TRUE(a->setOrder(1));
    a->goTop();
    EXPECT_EQ(a->get(u"NAZWA").text().trimmed(), QStringLiteral("Alfa"));
    EXPECT_EQ(a->count(), 3);
    ZAMKNIJZBIOR();
    k.firma().areas().closeAll();
    ASSERT_FALSE(i.archiwum().isEmpty());
    EXPECT_TRUE(i.archiwum().startsWith(AutomatyczneArchiwum::katalog()));
    EXPECT_TRUE(QFile::exists(i.archiwum()));
}

TEST_F(IndeksowanieTest, AColumnTheDefinitionDoesNotNameKeepsItsData)
{
    // A column another tool added to the 2024 table.
    {
        auto r = dbf::DbfTable::create(tabela() + QStringLiteral(".nowa"),
                                       {dbf::Field::text(QStringLiteral("NAZWA"), 20),
                                        dbf::Field::number(QStringLiteral("NUMER"), 6),
                                        dbf::Field::text(QStringLiteral("UWAGI"), 15)},
                                       dbf::MemoKind::None);
        ASSERT_TRUE(r);
        ASSERT_TRUE(r.table->append());
        ASSERT_TRUE(r.table->put(0, Value(QStringLiteral("Delta"))));
        ASSERT_TRUE(r.table->put(2, Value(QStringLiteral("ważne"))));
        ASSERT_TRUE(r.table->close());
        QFile::remove(tabela());
        QFile::remove(indeks());
        ASSERT_TRUE(QFile::rename(tabela() + QStringLiteral(".nowa"), tabela()));
    }
    TableDictionary::instance().add(definicja(true));
    Indeksowanie i;
    EXPECT_TRUE(i.powiodlo()) << dialogi.texts(DialogKind::Failure).join(QLatin1Char('|')).toStdString();
    auto t = dbf::DbfTable::open(tabela());
    ASSERT_TRUE(t);
    EXPECT_EQ(t.table->fields().size(), 4u);
    ASSERT_TRUE(t.table->goTo(1));
    EXPECT_EQ(t.table->get(t.table->fieldIndex(u"UWAGI")).text().trimmed(), QStringLiteral("ważne"));
    EXPECT_GE(t.table->fieldIndex(u"OPIS"), 0);
}

TEST_F(IndeksowanieTest, QuickModeOfChosenYearsSkipsStructureAndArchive)
{
    TableDictionary::instance().add(definicja(true));
    QFile::remove(indeks());
    Indeksowanie i(Value::array({2024}), {}, {}, true);
    EXPECT_TRUE(i.powiodlo());
    EXPECT_EQ(i.lata(), QList<int>{2024});
    EXPECT_TRUE(QFile::exists(indeks()));
    EXPECT_EQ(polaTabeli(), 2);
    EXPECT_TRUE(i.archiwum().isEmpty());
    // Without the automatic archive asked for, a full run takes none either.
    Indeksowanie bez(2024, false);
    EXPECT_EQ(polaTabeli(), 3);
    EXPECT_TRUE(bez.archiwum().isEmpty());
}

TEST_F(IndeksowanieTest, CloseDownRemovesIndexesAndArchivesOnlyWhenAskedAndTheExitIsClean)
{
    Opcje() = std::make_shared<OPCJERDZENIA>(k.sciezka(QStringLiteral("Opcje.ini")));
    {
        Deindeksowanie d(0);
        EXPECT_EQ(d.usunieteIndeksy(), 1);
        EXPECT_FALSE(QFile::exists(indeks()));
        EXPECT_TRUE(d.archiwum().isEmpty());
    }
    k.zapisz(k.sciezka(QStringLiteral("Opcje.ini")), "[Opcje]\nArchiwumPrzyZakonczeniu=tak\n");
    EXPECT_TRUE(AutomatyczneArchiwum::przyZakonczeniu());
    EXPECT_TRUE(Deindeksowanie(1).archiwum().isEmpty());
    const Deindeksowanie d(0);
    EXPECT_TRUE(QFile::exists(d.archiwum()));

    // The network version's tables are the server's.
    Indeksowanie(2024, false, {}, true);
    ASSERT_TRUE(QFile::exists(indeks()));
    publiczne().wersjaSieciowa = true;
    const Deindeksowanie siec(0);
    EXPECT_TRUE(QFile::exists(indeks()));
    EXPECT_TRUE(siec.archiwum().isEmpty());
}

TEST_F(IndeksowanieTest, ATableThatCannotBeReadIsReportedAndTheOthersGoOn)
{
    TableDefinition druga = definicja(false);
    druga.name = QStringLiteral("TKONSERW2");
    TableDictionary::instance().add(druga);
    k.zapisz(k.korzen() + QStringLiteral("2023/tkonserw2.dbf"), "to nie jest tabela");
    QFile::remove(indeks());
    Indeksowanie i(Value(), false);
    EXPECT_FALSE(i.powiodlo());
    EXPECT_TRUE(QFile::exists(indeks()));
    const QStringList bledy = dialogi.texts(DialogKind::Failure);
    ASSERT_EQ(bledy.size(), 1);
    EXPECT_TRUE(
        bledy[0].startsWith(QStringLiteral("Nie udało się zaindeksować wszystkich zbiorów bazy danych:\r")));
    EXPECT_TRUE(bledy[0].contains(QStringLiteral("tkonserw2.dbf")));
    TableDictionary::instance().remove(u"TKONSERW2");
}
