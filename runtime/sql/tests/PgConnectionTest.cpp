/*
 * Exercises the PostgreSQL connection against a real server: bound parameters, typed results,
 * NULLs and error messages. Each test opens its own connection and skips itself when it gets none.
 * The first test builds the table pgt, replacing one left by an earlier run, and leaves it in
 * place at the end.
 */
#include "runtime/sql/PgConnection.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::sql;

namespace {
// An empty connection string means that no server is set up, and the tests skip quietly. A string
// that fails to connect is recorded as a failure here before the null goes back.
std::unique_ptr<PgConnection> open()
{
    QString info = kl::test::postgresConnInfo();
    if (info.isEmpty())
        return nullptr;
    QString error;
    auto c = PgConnection::connect(info, &error);
    EXPECT_TRUE(c) << error.toStdString();
    return c;
}
} // namespace

TEST(PgConnection, ValuesTravelAsParametersAndComeBackTyped)
{
    auto c = open();
    if (!c)
        GTEST_SKIP() << "no PostgreSQL test server";
    ASSERT_TRUE(c->exec(QStringLiteral("DROP TABLE IF EXISTS pgt")).ok);
    ASSERT_TRUE(c->exec(QStringLiteral("CREATE TABLE pgt (nazwa char(10), kwota numeric(14,2), data date, "
                                       "aktywny boolean, uwagi text)"))
                    .ok);
    // A text that would break a spliced statement is only a value here.
    const QString hostile = QStringLiteral("O'Brien'); DROP TABLE pgt; --");
    auto ins = c->exec(QStringLiteral("INSERT INTO pgt VALUES ($1, $2, $3, $4, $5)"),
                       {Value(QStringLiteral("Łódź")), Value(Decimal::fromParts(-123456, 2)),
                        Value(QDate(2024, 2, 29)), Value(true), Value(hostile)});
    ASSERT_TRUE(ins.ok) << ins.error.toStdString();
    EXPECT_EQ(ins.affected, 1);
    // The empty date is bound as $2 and must arrive as NULL, while the other columns take a
    // literal NULL. The last query of this test reads both sorts back.
    ASSERT_TRUE(c->exec(QStringLiteral("INSERT INTO pgt VALUES ($1, NULL, $2, NULL, NULL)"),
                        {Value("pusty"), Value(QDate())})
                    .ok);

    auto r = c->exec(QStringLiteral("SELECT * FROM pgt WHERE nazwa = $1"), {Value(QStringLiteral("Łódź"))});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.columns, (QStringList{"nazwa", "kwota", "data", "aktywny", "uwagi"}));
    // Four letters plus six blanks fill char(10); the width counts characters, not UTF-8 bytes.
    EXPECT_EQ(r.rows[0][0], Value(QStringLiteral("Łódź      "))); // CHAR keeps its blanks
    EXPECT_EQ(r.rows[0][1], Value(Decimal::fromParts(-123456, 2)));
    EXPECT_EQ(r.rows[0][2], Value(QDate(2024, 2, 29)));
    EXPECT_EQ(r.rows[0][3], Value(true));
    EXPECT_EQ(r.rows[0][4], Value(hostile));

    // Trailing blanks do not matter to a CHAR comparison, as in the DBF tables.
    auto padded = c->exec(QStringLiteral("SELECT kwota, data, aktywny FROM pgt WHERE nazwa = $1"),
                          {Value("pusty     ")});
    ASSERT_EQ(padded.rows.size(), 1u);
    // NULLs read as the kind's empty value.
    EXPECT_EQ(padded.rows[0][0], Value(0));
    EXPECT_EQ(padded.rows[0][1], Value(QDate()));
    EXPECT_EQ(padded.rows[0][2], Value(false));
}

TEST(PgConnection, ErrorsAreReportedNotThrown)
{
    auto c = open();
    if (!c)
        GTEST_SKIP() << "no PostgreSQL test server";
    auto r = c->exec(QStringLiteral("SELECT * FROM nie_ma_takiej_tabeli"));
    EXPECT_FALSE(r.ok);
    // Looks only for the table name, so the language and wording of the server's message do not
    // matter.
    EXPECT_TRUE(r.error.contains(QStringLiteral("nie_ma_takiej_tabeli"))) << r.error.toStdString();
    QString error;
    // libpq takes a host that starts with a slash as a socket directory, so this fails without any
    // network traffic.
    EXPECT_FALSE(PgConnection::connect(QStringLiteral("host=/nonexistent user=kl password=tajne"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(error.contains(QStringLiteral("tajne")));
}
