#include "suite/functions/xql/SqlDialect.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::xql;

TEST(SqlDialect, TranslatesTheOtherServersFormsToPostgres)
{
    struct Case {
        const char *in;
        ValueList values;
        const char *out;
        size_t params;
    } cases[] = {
        {"SELECT * FROM OBROTYT WHERE MAGAZYN={1} AND [INDEX]={2} ORDER BY DATA_DOK ASC",
         {Value("01"), Value("ABC")},
         "SELECT * FROM OBROTYT WHERE MAGAZYN=$1 AND \"index\"=$2 ORDER BY DATA_DOK ASC", 2},
        {"SELECT * FROM T WITH (INDEX(0)) WHERE ID = 0", {}, "SELECT * FROM T WHERE ID = 0", 0},
        {"SELECT * FROM OBROTYD WHERE FAKTURA LIKE '%'+{2}+'%' AND ROK={1}",
         {Value(2024), Value("FV/1")},
         "SELECT * FROM OBROTYD WHERE FAKTURA LIKE '%'||$1||'%' AND ROK=$2", 2},
        {"SELECT TOP 1 A.CENA FROM A WHERE A.[INDEX]={1} ORDER BY A.ID DESC",
         {Value("X")},
         "SELECT A.CENA FROM A WHERE A.\"index\"=$1 ORDER BY A.ID DESC LIMIT 1", 1},
        {"SELECT ISNULL(KWOTA, 0), LEN(NAZWA) FROM T WHERE A!='' AND B<>{1}",
         {Value(1)},
         "SELECT COALESCE(KWOTA, 0), LENGTH(NAZWA) FROM T WHERE A!='' AND B<>$1", 1},
        // numbers still add; a marker used twice is two parameters
        {"SELECT * FROM T WHERE ROK+1={1} OR ROK={1}", {Value(2025)},
         "SELECT * FROM T WHERE ROK+1=$1 OR ROK=$2", 2},
        // nothing inside a text literal is touched
        {"SELECT * FROM T WHERE A='{1} [X] TOP 2 + x'", {Value(1)},
         "SELECT * FROM T WHERE A='{1} [X] TOP 2 + x'", 0},
    };
    for (const auto &c : cases) {
        PgStatement s = toPostgres(QString::fromUtf8(c.in), c.values);
        EXPECT_TRUE(s.error.isEmpty()) << c.in << ": " << s.error.toStdString();
        EXPECT_EQ(s.text, QString::fromUtf8(c.out)) << c.in;
        EXPECT_EQ(s.params.size(), c.params) << c.in;
    }
    PgStatement twice = toPostgres(QStringLiteral("SELECT * FROM T WHERE A={2} AND B={1}"),
                                   {Value("b"), Value("a")});
    ASSERT_EQ(twice.params.size(), 2u);
    EXPECT_EQ(twice.params[0], Value("a"));
    EXPECT_EQ(twice.params[1], Value("b"));
}

TEST(SqlDialect, RefusesBrokenStatements)
{
    for (const char *bad : {"SELECT * FROM T WHERE A={3}", "SELECT 'open", "SELECT [open", "SELECT {x}"})
        EXPECT_FALSE(toPostgres(QString::fromUtf8(bad), {Value(1)}).error.isEmpty()) << bad;
}

TEST(SqlDialect, LiteralsCannotChangeTheStatement)
{
    EXPECT_EQ(sqlLiteral(Value("O'Brien'); DROP TABLE T; --")), QStringLiteral("'O''Brien''); DROP TABLE T; --'"));
    EXPECT_EQ(sqlLiteral(Value(Decimal::fromParts(-12345, 2))), QStringLiteral("-123.45"));
    EXPECT_EQ(sqlLiteral(Value(QDate(2024, 1, 2))), QStringLiteral("DATE '2024-01-02'"));
    EXPECT_EQ(sqlLiteral(Value(QDate())), QStringLiteral("NULL"));
    EXPECT_EQ(sqlLiteral(Value(true)), QStringLiteral("TRUE"));
    EXPECT_EQ(sqlLiteral(Value()), QStringLiteral("NULL"));
    EXPECT_EQ(withLiterals(QStringLiteral("SELECT * FROM T WHERE A={1} AND [INDEX]={2}"),
                           {Value("x'y"), Value(5)}),
              QStringLiteral("SELECT * FROM T WHERE A='x''y' AND [INDEX]=5"));
}
