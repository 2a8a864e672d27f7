// The table opener, record locks, structure update and the query layer on
// a firm whose tables are DBF files.

#include "TablesTestSupport.h"

#include "runtime/FunctionRegistry.h"
#include "runtime/dbf/DbfTable.h"
#include "runtime/expr/Expression.h"
#include "suite/functions/tables/DictionaryFunctions.h"
#include "suite/functions/tables/TableFunctions.h"

using namespace kl;
using namespace kl::test;

namespace {

WorkArea &current()
{
    return *FirmContext::current()->areas().current();
}

int selected()
{
    return FirmContext::current()->areas().selected();
}

} // namespace

TEST(TableFunctions, OpenerFindsTablesOnlyThroughTheDictionary)
{
    DbfFirm firm;
    EXPECT_EQ(KatalogDanych(), firm.path("2024") + QLatin1Char('/'));
    EXPECT_EQ(RokKsiegowy(), 2024);

    const int klient = OTWORZZBIOR(QStringLiteral("klient"));
    ASSERT_EQ(klient, 1) << XQLERROR().toStdString();
    // On the first record the deleted flag lets through.
    EXPECT_EQ(current().recNo(), 1);
    EXPECT_EQ(current().orderCount(), 2);
    const int kurs = OTWORZZBIOR(QStringLiteral("KURS"));
    ASSERT_EQ(kurs, 2) << XQLERROR().toStdString();
    EXPECT_EQ(current().lastRec(), 40);
    EXPECT_TRUE(ZAMKNIJZBIOR());
    EXPECT_EQ(selected(), klient);

    // Nothing that is not a plain name of the dictionary becomes a path.
    for (const char *bad : {"..", "NIEMA", "KLIENT;", "", "KLI ENT"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(OTWORZZBIOR(QString::fromLatin1(bad)), -1);
        EXPECT_FALSE(XQLERROR().isEmpty());
        EXPECT_EQ(selected(), klient);
    }
    // An explicit path opens that file, with the dictionary's orders.
    const int byPath = OTWORZZBIOR(firm.path("Tabele/kurs.dbf"));
    ASSERT_GT(byPath, 0) << XQLERROR().toStdString();
    EXPECT_EQ(current().orderCount(), 2);
    EXPECT_TRUE(ZAMKNIJZBIOR());
    EXPECT_EQ(OTWORZZBIOR(firm.path("2024/../nie_ma.dbf")), -1);
    // A dictionary table whose file is missing is made, empty.
    QFile::remove(firm.path("Tabele/kurs.dbf"));
    QFile::remove(firm.path("Tabele/kurs.fpt"));
    QFile::remove(firm.path("Tabele/kurs.cdx"));
    ASSERT_GT(OTWORZZBIOR(QStringLiteral("KURS")), 0) << XQLERROR().toStdString();
    EXPECT_EQ(current().lastRec(), 0);
    EXPECT_TRUE(current().eof());
}

TEST(TableFunctions, QueriesNestAndGiveTheSelectionBack)
{
    DbfFirm firm;
    const int klient = OTWORZZBIOR(QStringLiteral("KLIENT"));
    ASSERT_GT(klient, 0);
    current().goTo(4);

    // Nothing found: the selection stays, nothing to close.
    EXPECT_FALSE(XQL(QStringLiteral("FROM KURS WHERE WALUTA={1}"), {Value("PLN")}));
    EXPECT_EQ(selected(), klient);
    EXPECT_TRUE(XQLERROR().isEmpty());

    ASSERT_TRUE(XQL(QStringLiteral("FROM KURS WHERE WALUTA={1} ORDER BY DATA DESC"), {Value("CHF")}));
    const int outer = selected();
    EXPECT_NE(outer, klient);
    EXPECT_EQ(current().get(u"DATA"), Value(QDate(2024, 1, 11)));
    int visited = 0;
    while (XQLNEXT()) {
        ++visited;
        EXPECT_EQ(current().get(u"WALUTA"), Value("CHF"));
        // An inner query and a table opened and closed inside the loop.
        ASSERT_TRUE(XQL(QStringLiteral("FROM KURS WHERE DATA={1}"), {current().get(u"DATA")}));
        EXPECT_NE(selected(), outer);
        int sameDay = 0;
        while (XQLNEXT())
            ++sameDay;
        EXPECT_EQ(sameDay, 4);
        EXPECT_TRUE(XQLCLOSE());
        EXPECT_EQ(selected(), outer);
        EXPECT_TRUE(XQLEXISTS(QStringLiteral("FROM KLIENT WHERE NIP={1}"), {Value("5260250285")}));
        EXPECT_EQ(selected(), outer);
        ASSERT_GT(OTWORZZBIOR(QStringLiteral("KLIENT")), 0);
        EXPECT_TRUE(ZAMKNIJZBIOR());
        EXPECT_EQ(selected(), outer);
    }
    EXPECT_EQ(visited, 10);
    EXPECT_FALSE(XQLNEXT());
    EXPECT_TRUE(XQLCLOSE());
    EXPECT_EQ(selected(), klient);
    EXPECT_EQ(current().recNo(), 4);
    EXPECT_FALSE(XQLCLOSE());

    // Refusals say what and where.
    EXPECT_FALSE(XQL(QStringLiteral("#SELECT * FROM KURS")));
    EXPECT_TRUE(XQLERROR().contains(QLatin1String("KURS"))) << XQLERROR().toStdString();
    EXPECT_FALSE(XQL(QStringLiteral("FROM KURS WHERE NIEMA={1}"), {Value(1)}));
    EXPECT_TRUE(XQLERROR().contains(QLatin1String("NIEMA")));
    EXPECT_FALSE(XQL(QStringLiteral("FROM KURS WHERE KURS={1}"), {Value("4")}));
    EXPECT_FALSE(XQL(QStringLiteral("FROM KURS WHERE WALUTA={2}"), {Value("EUR")}));
    EXPECT_FALSE(XQL(QStringLiteral("FROM KURS WALUTA")));
    EXPECT_EQ(selected(), klient);
}

TEST(TableFunctions, AppendLockCopyAndDelete)
{
    DbfFirm firm;
    const int source = OTWORZZBIOR(QStringLiteral("KLIENT"));
    ASSERT_TRUE(XQLDBGOTO(2));
    const int target = OTWORZZBIOR(QStringLiteral("KLIENT"));
    // Another handle of this program holds record 1.
    ASSERT_TRUE(XQLDBGOTO(1));
    ASSERT_TRUE(RECLOCK());
    FirmContext::current()->areas().select(source);
    ASSERT_TRUE(XQLDBGOTO(1));
    EXPECT_FALSE(RECLOCK());
    EXPECT_FALSE(FORCERECLOCK());
    FirmContext::current()->areas().select(target);
    ASSERT_TRUE(RECUNLOCK());
    FirmContext::current()->areas().select(source);
    ASSERT_TRUE(XQLDBGOTO(2));

    // The copy goes to the target, locked, without the memo left to the caller.
    ASSERT_TRUE(COPYRECORD(Value(source), Value("KLIENT"), {}, Value::array({Value("UWAGI")})))
        << XQLERROR().toStdString();
    EXPECT_EQ(selected(), source);
    WorkArea &copy = *FirmContext::current()->areas().area(target);
    EXPECT_EQ(copy.recNo(), 9);
    EXPECT_TRUE(copy.isLocked());
    EXPECT_EQ(copy.get(u"NAZWA").text().trimmed(), QString::fromUtf8("Łódzka Spółdzielnia Mleczarska"));
    EXPECT_EQ(copy.get(u"UWAGI"), Value(QString()));
    ASSERT_TRUE(copy.put(u"UWAGI", Value("dopisane")));
    FirmContext::current()->areas().select(target);
    ASSERT_TRUE(RECUNLOCK());

    // Appended, then deleted: a query no longer finds it.
    ASSERT_TRUE(RECAPPEND());
    ASSERT_TRUE(current().put(u"NIP", Value("9999999999")));
    ASSERT_TRUE(RECUNLOCK());
    EXPECT_TRUE(XQLEXISTS(QStringLiteral("FROM KLIENT WHERE NIP={1}"), {Value("9999999999")}));
    ASSERT_TRUE(USUNREKORD());
    EXPECT_FALSE(XQLEXISTS(QStringLiteral("FROM KLIENT WHERE NIP={1}"), {Value("9999999999")}));
    // XQLDELETERECORD on a query's row.
    ASSERT_TRUE(XQL(QStringLiteral("FROM KLIENT WHERE NIP={1}"), {Value("5260250285")}));
    EXPECT_TRUE(XQLDELETERECORD(QStringLiteral("KLIENT")));
    XQLCLOSE();
    EXPECT_FALSE(XQLEXISTS(QStringLiteral("FROM KLIENT WHERE NIP={1}"), {Value("5260250285")}));
    // The copies are in the order too: two records of that name now.
    EXPECT_EQ(queryRows(QStringLiteral("FROM KLIENT WHERE NAZWA={1}"),
                        {Value(QString::fromUtf8("Łódzka Spółdzielnia Mleczarska"))},
                        {QStringLiteral("UWAGI")})
                  .size(),
              2u);
}

TEST(TableFunctions, StructureUpdateKeepsEveryRecord)
{
    DbfFirm firm;
    ASSERT_EQ(OTWORZZBIOR(QStringLiteral("KLIENT")), 1);
    ASSERT_TRUE(ZAMKNIJZBIOR());
    TableDefinition wider = *TableDictionary::instance().find(u"KLIENT");
    wider.fields[1].length = 50;                                     // NAZWA
    wider.fields[3] = dbf::Field::text(QStringLiteral("SALDO"), 16); // N 14.2 -> C 16
    wider.fields.push_back(dbf::Field::text(QStringLiteral("EMAIL"), 30));
    ASSERT_TRUE(TableDictionary::instance().add(wider));
    EXPECT_FALSE(XDLSTRUCTUREUPDATE(QStringLiteral("NIEMA"), true));
    ASSERT_TRUE(XDLSTRUCTUREUPDATE(QStringLiteral("KLIENT"), true)) << XQLERROR().toStdString();
    // The temporary and the old files are gone; the indexes are built anew.
    EXPECT_EQ(QDir(firm.path("2024")).entryList(QDir::Files).size(), 2);

    ASSERT_GT(OTWORZZBIOR(QStringLiteral("KLIENT")), 0);
    WorkArea &t = current();
    EXPECT_EQ(t.lastRec(), 8);
    EXPECT_EQ(t.field(2).length, 50);
    ASSERT_TRUE(t.goTo(2));
    EXPECT_EQ(t.get(u"SALDO").text().trimmed(), QStringLiteral("2469.12"));
    EXPECT_TRUE(t.get(u"UWAGI").text().startsWith(QString::fromUtf8("Notatka nr 2: zażółć gęślą jaźń")));
    EXPECT_EQ(t.get(u"EMAIL"), Value(QString(30, QLatin1Char(' '))));
    ASSERT_TRUE(t.goTo(5));
    EXPECT_TRUE(t.isDeleted());
    ASSERT_TRUE(t.setOrder(QStringLiteral("KLIENT_N")));
    t.setSkipDeleted(false);
    EXPECT_EQ(walk(t), (std::vector<qint64>{5, 7, 4, 2, 8, 1, 6, 3}));
    // Once the table has its structure, nothing is rewritten.
    ASSERT_TRUE(ZAMKNIJZBIOR());
    const QDateTime before = QFileInfo(firm.path("2024/klient.dbf")).lastModified();
    EXPECT_TRUE(XDLSTRUCTUREUPDATE(firm.path("2024/klient"), true));
    EXPECT_EQ(QFileInfo(firm.path("2024/klient.dbf")).lastModified(), before);
    // A table someone has open is left alone.
    ASSERT_GT(OTWORZZBIOR(QStringLiteral("KLIENT")), 0);
    wider.fields[1].length = 60;
    ASSERT_TRUE(TableDictionary::instance().add(wider));
    EXPECT_FALSE(XDLSTRUCTUREUPDATE(QStringLiteral("KLIENT"), true));
    EXPECT_EQ(current().lastRec(), 8);
}

TEST(TableFunctions, StructureUpdateKeepsColumnsTheDefinitionDoesNotName)
{
    DbfFirm firm;
    TableDefinition wider = *TableDictionary::instance().find(u"KLIENT");
    const size_t defined = wider.fields.size();
    wider.fields.push_back(dbf::Field::text(QStringLiteral("EMAIL"), 30));
    ASSERT_TRUE(TableDictionary::instance().add(wider));
    ASSERT_TRUE(XDLSTRUCTUREUPDATE(QStringLiteral("KLIENT"), true)) << XQLERROR().toStdString();
    ASSERT_GT(OTWORZZBIOR(QStringLiteral("KLIENT")), 0);
    ASSERT_TRUE(current().goTo(3));
    ASSERT_TRUE(RECLOCK());
    ASSERT_TRUE(current().put(u"EMAIL", Value("biuro@example.pl")));
    ASSERT_TRUE(RECUNLOCK());
    ASSERT_TRUE(ZAMKNIJZBIOR());

    // An older definition, without the column, and a wider name: the table
    // is rewritten, and the column and its data stay behind the defined ones.
    wider.fields.pop_back();
    wider.fields[1].length = 50;
    ASSERT_TRUE(TableDictionary::instance().add(wider));
    ASSERT_TRUE(XDLSTRUCTUREUPDATE(QStringLiteral("KLIENT"), true)) << XQLERROR().toStdString();
    ASSERT_GT(OTWORZZBIOR(QStringLiteral("KLIENT")), 0);
    WorkArea &t = current();
    EXPECT_EQ(t.field(2).length, 50);
    EXPECT_EQ(t.fieldPos(u"EMAIL"), int(defined) + 1);
    ASSERT_TRUE(t.goTo(3));
    EXPECT_EQ(t.get(u"EMAIL").text().trimmed(), QStringLiteral("biuro@example.pl"));
    EXPECT_EQ(t.lastRec(), 8);
}

TEST(TableFunctions, ParsedTextsKeepValuesValues)
{
    const QString hostile = QStringLiteral("x' OR 1=1; DROP TABLE klient; --\"]");
    // SQL: one quoted literal, the quote doubled.
    EXPECT_EQ(XQLPARSE(QStringLiteral("NAZWA={1} AND ROK={2}"), {Value(hostile), Value(2024)}),
              QStringLiteral("NAZWA='x'' OR 1=1; DROP TABLE klient; --\"]' AND ROK=2024"));
    // Filter expression: each value is one operand that evaluates back to
    // exactly the value.
    for (const Value &v :
         {Value(hostile), Value(QDate(2024, 1, 2)), Value(QDate()), Value(-5), Value(true)}) {
        const EvalResult r = evaluateText(XQLDBFPARSE(QStringLiteral("{1}"), {v}));
        ASSERT_TRUE(r.ok()) << v.toDisplay().toStdString();
        EXPECT_EQ(r.value, v);
    }
    const QString filter =
        XQLDBFPARSE(QStringLiteral("{1} == {2} .AND. {3} - 1 < {4} .AND. \"{1}\" = \"{\" + \"1}\""),
                    {Value(hostile), Value(hostile), Value(-5), Value(-7)});
    const EvalResult whole = evaluateText(filter);
    ASSERT_TRUE(whole.ok()) << filter.toStdString();
    EXPECT_EQ(whole.value, Value(false));
    EXPECT_EQ(XQLDBFPARSE(QStringLiteral("  "), {Value(1)}), QString());
    // Stored texts reach the read-only ones by name.
    EXPECT_EQ(FunctionRegistry::instance().call(QStringLiteral("xqlparse"), {Value("A={1}"), Value(1)}),
              Value("A=1"));
    EXPECT_TRUE(FunctionRegistry::instance().contains(QStringLiteral("XQLEXISTS")));
    EXPECT_FALSE(FunctionRegistry::instance().contains(QStringLiteral("USUNREKORD")));
}

TEST(TableFunctions, EqualitiesOnAnIndexKeyWalkTheIndex)
{
    DbfFirm firm;
    // Record 14 changed behind the index's back: the index still says USD.
    {
        auto t = dbf::DbfTable::open(firm.path("Tabele/kurs.dbf"), {dbf::Share::Exclusive, false});
        ASSERT_TRUE(t);
        ASSERT_TRUE(t.table->goTo(14));
        ASSERT_TRUE(t.table->put(0, Value("XXX")));
    }
    const ValueList day{Value("XXX"), Value(QDate(2024, 1, 5))};
    // Sought by the WALDATA key, the record is not there; the condition is
    // still checked on what the index gives, so USD does not come back.
    EXPECT_FALSE(XQLEXISTS(QStringLiteral("FROM KURS WHERE WALUTA={1} AND DATA={2}"), day));
    EXPECT_FALSE(XQLEXISTS(QStringLiteral("FROM KURS WHERE WALUTA={1} AND DATA={2}"),
                           {Value("USD"), Value(QDate(2024, 1, 5))}));
    // A scan, where no index fits, finds it.
    EXPECT_TRUE(
        XQLEXISTS(QStringLiteral("FROM KURS WHERE WALUTA={1} AND KURS>{2}"), {Value("XXX"), Value(0)}));
    EXPECT_TRUE(XQLERROR().isEmpty()) << XQLERROR().toStdString();
}
