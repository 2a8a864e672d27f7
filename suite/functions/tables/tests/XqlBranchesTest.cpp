// One table of queries run on a firm whose tables are DBF files and on one
// whose tables are on the PostgreSQL server, holding the same rows: both
// must find the same rows, in the same order.

#include "TablesTestSupport.h"

#include "runtime/dbf/DbfTable.h"
#include "runtime/sql/PgConnection.h"
#include "suite/functions/tables/DictionaryFunctions.h"
#include "suite/functions/tables/TableFunctions.h"
#include "testsupport/TestSupport.h"

#include <QRandomGenerator>

using namespace kl;
using namespace kl::test;

namespace {

// The fields both branches hold alike: a row's ID is the server's own.
QStringList fieldsOf(const QString &table)
{
    // KLIENT gives NAZWA, NIP, SALDO, DATA, AKTYWNY and UWAGI; KURS has no ID in its definition
    // and gives all its fields.
    QStringList names;
    for (const dbf::Field &f : TableDictionary::instance().find(table)->fields)
        if (f.name != QLatin1String("ID"))
            names << f.name;
    return names;
}

// Looked up anew on each call, because XQL, XQLCLOSE and a change of firm all change the selected
// area. A firm must be current and an area selected.
WorkArea &current()
{
    return *FirmContext::current()->areas().current();
}

// The fixture rows written into the server through the work area, in record
// order, so that IDs follow record numbers; deleted records are deleted.
void loadIntoServer(const QString &table, const QString &dbfPath)
{
    // Read through DbfTable directly: the SQL firm is current here, so OTWORZZBIOR opens the
    // server's table of that name.
    auto source = dbf::DbfTable::open(dbfPath, {dbf::Share::Shared, true});
    ASSERT_TRUE(source) << source.error.toStdString();
    ASSERT_GT(OTWORZZBIOR(table), 0) << XQLERROR().toStdString();
    EXPECT_TRUE(current().isSql());
    for (int64_t recno = 1; recno <= source.table->recordCount(); ++recno) {
        ASSERT_TRUE(source.table->goTo(recno));
        // The appended row is already locked for this session, so the puts need no RECLOCK;
        // RECUNLOCK ends the pass.
        ASSERT_TRUE(RECAPPEND()) << XQLERROR().toStdString();
        for (int i = 0; i < source.table->fieldCount(); ++i) {
            // Fields are matched by name, so the two tables need not have them at the same
            // positions.
            const QString name = source.table->field(i).name;
            if (name != QLatin1String("ID")) {
                ASSERT_TRUE(current().put(QStringView(name), source.table->get(i)))
                    << current().lastError().toStdString();
            }
        }
        // Record 5 of KLIENT is deleted: eight appends leave seven rows for a query to find.
        if (source.table->isDeleted()) {
            ASSERT_TRUE(USUNREKORD()) << XQLERROR().toStdString();
        }
        ASSERT_TRUE(RECUNLOCK());
    }
    ASSERT_TRUE(ZAMKNIJZBIOR());
}

// A DBF firm and a server firm of the same rows, and which is current.
class Branches {
public:
    Branches()
    {
        // Without a server m_sql stays null, which ready() reports and NEED_SERVER turns into a
        // skip. The DBF firm exists by then and is current.
        const QString server = postgresConnInfo();
        if (server.isEmpty())
            return;
        FirmContext::Settings s;
        s.root = m_sqlRoot.path();
        s.year = 2024;
        // A firm of its own: tests running at once share the server.
        s.firmId = int(QRandomGenerator::global()->bounded(1, 1 << 30));
        s.sqlServer = server;
        s.lockWait = std::chrono::milliseconds(300);
        // Kept so that a test can open a second session on the same firm, or a neighbour differing
        // only in its number.
        m_settings = s;
        m_sql = std::make_unique<FirmContext>(s);
        // The loading goes through OTWORZZBIOR and RECAPPEND, which act on the current firm, so
        // the switch has to come first.
        useSql();
        loadIntoServer(QStringLiteral("KLIENT"), m_dbf.path("2024/klient.dbf"));
        loadIntoServer(QStringLiteral("KURS"), m_dbf.path("Tabele/kurs.dbf"));
        useDbf();
    }
    ~Branches()
    {
        m_sql.reset();
        // The test may have left the SQL firm or none current. m_dbf is still alive here, since
        // members are destroyed after this body.
        FirmContext::setCurrent(&m_dbf.firm());
    }
    bool ready() const { return m_sql != nullptr; }
    void useDbf() { FirmContext::setCurrent(&m_dbf.firm()); }
    void useSql() { FirmContext::setCurrent(m_sql.get()); }
    const FirmContext::Settings &sqlSettings() const { return m_settings; }
    // Runs f once on each branch, the branch's name given.
    template <class F> void onBoth(F f)
    {
        // DBF runs first, and the SQL firm is still current when the loop ends. A failed ASSERT
        // inside f leaves only f, so the other branch still runs.
        for (const char *branch : {"DBF", "SQL"}) {
            SCOPED_TRACE(branch);
            branch[0] == 'D' ? useDbf() : useSql();
            f(QString::fromLatin1(branch));
        }
    }

private:
    // Has to be built before the constructor body runs: it declares the tables that loadIntoServer
    // opens and holds the files it reads.
    DbfFirm m_dbf;
    QTemporaryDir m_sqlRoot;
    FirmContext::Settings m_settings;
    std::unique_ptr<FirmContext> m_sql;
};

// A macro, because GTEST_SKIP returns from the function it stands in and that must be the test
// itself.
#define NEED_SERVER(b)                                                                                       \
    if (!(b).ready())                                                                                        \
    GTEST_SKIP() << "no PostgreSQL test server"

} // namespace

// Runs each query on the DBF firm and then on the server firm, checks the count against the table
// and compares the two results cell by cell.
TEST(XqlBranches, TheSameRowsOnBothBranches)
{
    Branches b;
    NEED_SERVER(b);
    // A failed ASSERT in loadIntoServer leaves only that function and the constructor goes on, so
    // a half-loaded server has to be caught here.
    ASSERT_FALSE(HasFatalFailure());
    const QString hostile = QStringLiteral("O'Brien'); DROP TABLE klient; --");
    struct Case {
        const char *query;
        ValueList values;
        size_t rows;
    };
    // Trailing spaces in a value do not matter, but a beginning is no match: "Źródło" does not
    // find "Źródło Ąę". ROK is not a declared field, yet 2024, the firm's year, finds a row and
    // 2023 none. An empty date equals no row's date here and sorts below the real ones, so DATA
    // from there to 3 January gives 8 rows, 4 of them on the last day. Decimals are given as
    // digits and scale: 42 and 1 make 4.2.
    const Case cases[] = {
        {"FROM KLIENT WHERE NIP={1}", {Value("5260250318")}, 1},
        {"FROM KLIENT WHERE NIP={1} AND AKTYWNY={2}", {Value("5260250307"), Value(true)}, 1},
        {"FROM KLIENT WHERE NIP={1} AND AKTYWNY={2}", {Value("5260250307"), Value(false)}, 0},
        {"FROM KLIENT WHERE NAZWA={1}", {Value(QString::fromUtf8("Ćma Świetlik     "))}, 1},
        {"FROM KLIENT WHERE NAZWA={1}", {Value(QString::fromUtf8("Źródło Ąę"))}, 1},
        {"FROM KLIENT WHERE NAZWA={1}", {Value(QString::fromUtf8("Źródło"))}, 0},
        {"FROM KLIENT WHERE NAZWA={1}", {Value(hostile)}, 0},
        {"FROM KLIENT WHERE NIP={1}", {Value("5260250329")}, 0}, // the deleted record
        {"FROM KLIENT WHERE NIP={1}", {Value("0000000000")}, 0},
        {"FROM KLIENT WHERE DATA>={1} ORDER BY DATA DESC", {Value(QDate(2024, 6, 1))}, 3},
        {"FROM KLIENT WHERE SALDO<{1} ORDER BY SALDO", {Value(0)}, 2},
        {"FROM KLIENT WHERE SALDO>=1234.56 AND SALDO<>{1}", {Value(Decimal::fromParts(864192, 2))}, 4},
        {"FROM KLIENT ORDER BY NAZWA", {}, 7},
        {"FROM KLIENT WHERE AKTYWNY=.T. ORDER BY NAZWA DESC", {}, 3},
        {"FROM KLIENT WHERE ROK={1} AND NIP={2}", {Value(2024), Value("5260250285")}, 1},
        {"FROM KLIENT WHERE ROK={1}", {Value(2023)}, 0},
        {"FROM KURS WHERE WALUTA={1} AND DATA={2}", {Value("USD"), Value(QDate(2024, 1, 5))}, 1},
        {"FROM KURS WHERE WALUTA={1} ORDER BY DATA DESC", {Value("EUR")}, 10},
        {"FROM KURS WHERE DATA={1}", {Value(QDate(2024, 1, 3))}, 4},
        {"FROM KURS WHERE DATA={1}", {Value(QDate())}, 0},
        {"FROM KURS WHERE DATA>{1} AND DATA<={2}", {Value(QDate()), Value(QDate(2024, 1, 3))}, 8},
        {"FROM KURS WHERE WALUTA='GBP' AND KURS>{1} ORDER BY TABELA DESC",
         {Value(Decimal::fromParts(42, 1))},
         6},
        {"FROM KURS WHERE WALUTA <> 'EUR' AND WALUTA < 'GBP' ORDER BY WALUTA, DATA DESC", {}, 10},
        {"FROM KURS ORDER BY DATA", {}, 40},
    };
    for (const Case &c : cases) {
        const QString query = QString::fromUtf8(c.query);
        SCOPED_TRACE(c.query);
        // The second word of the text, so each case has to begin with FROM and the table name.
        const QString table = query.section(QLatin1Char(' '), 1, 1);
        b.useDbf();
        const std::vector<ValueList> dbfRows = queryRows(query, c.values, fieldsOf(table));
        // A refused query also gives no rows, so without this check the cases expecting 0 would
        // pass on an error.
        EXPECT_TRUE(XQLERROR().isEmpty()) << XQLERROR().toStdString();
        b.useSql();
        const std::vector<ValueList> sqlRows = queryRows(query, c.values, fieldsOf(table));
        EXPECT_TRUE(XQLERROR().isEmpty()) << XQLERROR().toStdString();
        EXPECT_EQ(dbfRows.size(), c.rows);
        // Must stop the test on a difference, since the loops below index sqlRows by the size of
        // dbfRows.
        ASSERT_EQ(dbfRows.size(), sqlRows.size());
        // Rows are compared by position, so ties count too: ORDER BY DATA on KURS has several rows
        // for one day, and both branches must give them in the same order.
        for (size_t i = 0; i < dbfRows.size(); ++i)
            for (size_t k = 0; k < dbfRows[i].size(); ++k)
                EXPECT_EQ(dbfRows[i][k], sqlRows[i][k])
                    << "row " << i << " field " << fieldsOf(table)[qsizetype(k)].toStdString() << ": "
                    << dbfRows[i][k].toDisplay().toStdString() << " / "
                    << sqlRows[i][k].toDisplay().toStdString();
    }
    // The hostile text was a value only: the table is all there.
    EXPECT_EQ(queryRows(QStringLiteral("FROM KLIENT"), {}, {QStringLiteral("NIP")}).size(), 7u);
}

TEST(XqlBranches, NestedQueriesAndWritesThroughTheQueryArea)
{
    Branches b;
    NEED_SERVER(b);
    ASSERT_FALSE(HasFatalFailure());
    b.onBoth([&](const QString &branch) {
        // Opened first, so that the queries have an area to give the selection back to when they
        // close.
        const int kurs = OTWORZZBIOR(QStringLiteral("KURS"));
        ASSERT_GT(kurs, 0) << XQLERROR().toStdString();
        EXPECT_EQ(XDLISSQLTABLE(), branch == QLatin1String("SQL"));
        EXPECT_EQ(ISSQL(), branch == QLatin1String("SQL"));
        // The loop rewrites NAZWA, which neither this condition nor this order uses, so the rows
        // still to come do not move.
        ASSERT_TRUE(XQL(QStringLiteral("FROM KLIENT WHERE AKTYWNY={1} ORDER BY NIP"), {Value(true)}));
        const int outer = FirmContext::current()->areas().selected();
        QStringList seen;
        while (XQLNEXT()) {
            // A NIP here fills all 10 characters of its field, so the text carries no padding to
            // trim.
            const QString nip = current().get(u"NIP").text();
            seen << nip;
            // A row of the outer query written under its lock...
            ASSERT_TRUE(RECLOCK()) << XQLERROR().toStdString();
            ASSERT_TRUE(current().put(u"NAZWA", Value(QStringLiteral("Nowa ") + nip)));
            ASSERT_TRUE(RECUNLOCK());
            // ...is what an inner query finds by its new name.
            ASSERT_TRUE(
                XQL(QStringLiteral("FROM KLIENT WHERE NAZWA={1}"), {Value(QStringLiteral("Nowa ") + nip)}));
            // XQL already stands on the first row it found, so the row can be read without a call
            // to XQLNEXT.
            EXPECT_EQ(current().get(u"NIP").text(), nip);
            EXPECT_NE(FirmContext::current()->areas().selected(), outer);
            // Finds nothing and so opens nothing: the XQLCLOSE that follows closes the query by
            // NAZWA, not this one.
            EXPECT_FALSE(XQL(QStringLiteral("FROM KURS WHERE WALUTA={1}"), {Value("JPY")}));
            XQLCLOSE();
            EXPECT_EQ(FirmContext::current()->areas().selected(), outer);
        }
        EXPECT_EQ(seen, (QStringList{"5260250285", "5260250307", "5260250351"}));
        XQLCLOSE();
        // With KURS selected again, the RECAPPEND that follows adds its row there.
        EXPECT_EQ(FirmContext::current()->areas().selected(), kurs);
        // An appended row is found by a new query; one deleted is not.
        ASSERT_TRUE(RECAPPEND());
        // On the server the new row's ID is known at once.
        if (current().isSql())
            EXPECT_EQ(current().get(u"ID"), Value(current().recNo()));
        ASSERT_TRUE(current().put(u"WALUTA", Value("JPY")));
        ASSERT_TRUE(current().put(u"DATA", Value(QDate(2024, 2, 1))));
        // 27 with three decimals is 0.027, which fits the six decimals of the field.
        ASSERT_TRUE(current().put(u"KURS", Value(Decimal::fromParts(27, 3))));
        ASSERT_TRUE(RECUNLOCK());
        // Taken while the KURS area is still selected; the next XQL selects an area of its own.
        const qint64 appended = current().recNo();
        ASSERT_TRUE(XQL(QStringLiteral("FROM KURS WHERE WALUTA={1} AND DATA={2}"),
                        {Value("JPY"), Value(QDate(2024, 2, 1))}));
        EXPECT_EQ(current().recNo(), appended);
        EXPECT_EQ(current().get(u"KURS"), Value(Decimal::fromParts(27, 3)));
        EXPECT_TRUE(XQLDELETERECORD(QStringLiteral("KURS")));
        XQLCLOSE();
        EXPECT_FALSE(XQLEXISTS(QStringLiteral("FROM KURS WHERE WALUTA={1}"), {Value("JPY")}));
        // A record found again by its number.
        ASSERT_TRUE(XQL(QStringLiteral("FROM KURS WHERE TABELA={1}"), {Value("014/A/NBP/2024")}));
        // The number has to be kept before XQLCLOSE, which selects the KURS area again; XQLDBGOTO
        // then moves that area to the same record.
        const qint64 n = current().recNo();
        XQLCLOSE();
        ASSERT_TRUE(XQLDBGOTO(n)) << XQLERROR().toStdString();
        // The text has 14 characters in a field of 20, so it is trimmed before the comparison.
        EXPECT_EQ(current().get(u"TABELA").text().trimmed(), QStringLiteral("014/A/NBP/2024"));
        ASSERT_TRUE(ZAMKNIJZBIOR());
    });
}

TEST(XqlBranches, RowLocksBetweenTwoSessions)
{
    Branches b;
    NEED_SERVER(b);
    ASSERT_FALSE(HasFatalFailure());
    // The same settings give the same firm and rows, but the locks of this context are apart from
    // those of the one in b.
    FirmContext other(b.sqlSettings());
    // Run once under each context, so that each has its own query area standing on the same row.
    auto find = [] {
        ASSERT_TRUE(XQL(QStringLiteral("FROM KLIENT WHERE NIP={1}"), {Value("5260250296")}))
            << XQLERROR().toStdString();
    };
    b.useSql();
    find();
    ASSERT_TRUE(RECLOCK()) << XQLERROR().toStdString();
    FirmContext::setCurrent(&other);
    find();
    EXPECT_FALSE(RECLOCK());
    EXPECT_TRUE(XQLERROR().contains(QLatin1String("locked"))) << XQLERROR().toStdString();
    // Waiting gives up after the firm's lock wait.
    EXPECT_FALSE(FORCERECLOCK());
    // A write needs the lock: with RECLOCK refused, put fails too.
    EXPECT_FALSE(current().put(u"NAZWA", Value("bez blokady")));
    // RECUNLOCK acts on the selected area of the current firm, so the holder has to be current to
    // let its lock go.
    b.useSql();
    ASSERT_TRUE(RECUNLOCK());
    FirmContext::setCurrent(&other);
    EXPECT_TRUE(FORCERECLOCK()) << XQLERROR().toStdString();
    ASSERT_TRUE(current().put(u"NAZWA", Value("Druga sesja")));
    ASSERT_TRUE(RECUNLOCK());
    // Each context closes the query it opened itself, hence the switch between the two calls.
    XQLCLOSE();
    b.useSql();
    XQLCLOSE();
    EXPECT_TRUE(XQLEXISTS(QStringLiteral("FROM KLIENT WHERE NAZWA={1}"), {Value("Druga sesja")}));
    // Leaves neither SQL context current when other is destroyed, ahead of b.
    FirmContext::setCurrent(nullptr);
}

TEST(XqlBranches, FullSqlTextsOnTheServerOnly)
{
    Branches b;
    NEED_SERVER(b);
    ASSERT_FALSE(HasFatalFailure());
    const QString hostile = QStringLiteral("x'; DELETE FROM klient; --");
    b.useSql();
    // A value spliced by XQLPARSE is still only a literal.
    EXPECT_FALSE(XQL(QStringLiteral("#SELECT * FROM KLIENT WHERE NAZWA=") +
                     XQLPARSE(QStringLiteral("{1}"), {Value(hostile)})));
    EXPECT_TRUE(XQLERROR().isEmpty()) << XQLERROR().toStdString();
    ASSERT_TRUE(
        XQL(QStringLiteral("#SELECT * FROM KLIENT WHERE [NIP]={1} ORDER BY [ID]"), {Value("5260250340")}));
    // The digits -740736 with two decimals make -7407.36.
    EXPECT_EQ(current().get(u"SALDO"), Value(Decimal::fromParts(-740736, 2)));
    // Its rows are the table's: they can be written.
    ASSERT_TRUE(RECLOCK());
    ASSERT_TRUE(current().put(u"SALDO", Value(1)));
    ASSERT_TRUE(RECUNLOCK());
    XQLCLOSE();
    // Reads back the 1 just written, this time through a text marked with an exclamation mark.
    EXPECT_TRUE(XQLEXISTS(QStringLiteral("!SELECT ID FROM KLIENT WHERE SALDO=1")));
    // Another firm on the same server sees none of these rows, whatever
    // the text says.
    {
        FirmContext::Settings s = b.sqlSettings();
        // The number was drawn below 2 to the power 30, so adding one cannot overflow.
        s.firmId += 1;
        FirmContext neighbour(s);
        FirmContext::setCurrent(&neighbour);
        EXPECT_FALSE(XQL(QStringLiteral("#SELECT * FROM KLIENT WHERE NIP={1} OR 1=1"), {Value("x")}));
        // The rows of the first firm are left out silently: the result is empty, not refused.
        EXPECT_TRUE(XQLERROR().isEmpty()) << XQLERROR().toStdString();
        EXPECT_FALSE(XQL(QStringLiteral("#UPDATE KLIENT SET SALDO=2 RETURNING ID")));
        // The neighbour is destroyed at the closing brace, so it must not stay current.
        b.useSql();
    }
    EXPECT_EQ(queryRows(QStringLiteral("FROM KLIENT"), {}, {QStringLiteral("NIP")}).size(), 7u);
    // The structure update adds what the server table lacks.
    TableDefinition wider = *TableDictionary::instance().find(u"KURS");
    wider.fields.push_back(dbf::Field::number(QStringLiteral("SPREAD"), 8, 4));
    // Both firms share the dictionary, so the DBF firm's KURS is now defined with SPREAD as well,
    // though its file has no such column.
    ASSERT_TRUE(TableDictionary::instance().add(wider));
    ASSERT_TRUE(XDLSTRUCTUREUPDATE(QStringLiteral("KURS"), true)) << XQLERROR().toStdString();
    // Rows loaded before the column existed are found by 0, so the update gave them a value that
    // compares as zero.
    ASSERT_TRUE(XQL(QStringLiteral("FROM KURS WHERE SPREAD={1}"), {Value(0)}));
    EXPECT_EQ(current().get(u"SPREAD"), Value(0));
    XQLCLOSE();
    b.useDbf();
    // The same kind of text that ran on the server is refused here, with an error that names DBF.
    EXPECT_FALSE(XQL(QStringLiteral("#SELECT * FROM KLIENT")));
    EXPECT_TRUE(XQLERROR().contains(QLatin1String("DBF"))) << XQLERROR().toStdString();
}
