// The lookups of documents and accounts on a firm whose tables are on the
// SQL server: the same cases as on DBF tables.

#include "basics/documents/KontoKsiegowe.h"
#include "basics/documents/tests/FirmaTestowa.h"
#include "basics/documents/tests/KontaKsiegowe.h"
#include "basics/documents/tests/WyszukiwanieDokumentow.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

using test::Wiersz;

// The firm with its tables on the private SQL server.
class FirmaNaSerwerze : public test::FirmaTestowa {
public:
    FirmaNaSerwerze() : FirmaTestowa(QStringLiteral("documents")) {}
};

TEST(DokumentKsiegowySql, XqlDokumentuKsiegowego)
{
    FirmaNaSerwerze f;
    if (!f.gotowa())
        GTEST_SKIP() << "no PostgreSQL test server";
    test::sprawdzWyszukiwanieDokumentow(
        [&f](const QString &tabela, const std::vector<Wiersz> &wiersze) { f.dopisz(tabela, wiersze); });
}

TEST(DokumentKsiegowySql, KontoKsiegowe)
{
    FirmaNaSerwerze f;
    if (!f.gotowa())
        GTEST_SKIP() << "no PostgreSQL test server";
    test::FirmaKsiegowa::tabela(QStringLiteral("KONTA"), test::polaKont());
    f.dopisz(QStringLiteral("KONTA"),
             {test::konto(2024, 201, "Najem art. 24 ust. 1 pkt 1 lit. c", true, 1, 3),
              test::konto(2023, 202, "Zeszłoroczne", true, 1)});
    EXPECT_EQ(KontoKsiegowe::nazwa(201).trimmed(), QStringLiteral("Najem art. 24 ust. 1 pkt 1 lit. c"));
    EXPECT_EQ(KontoKsiegowe::struktura(201), Value(3));
    EXPECT_EQ(KontoKsiegowe::struktura(202), Value(false));
    EXPECT_EQ(KontoKsiegowe::najem(201), true);
    EXPECT_EQ(KontoKsiegowe::najemPrywatny(202), false);
    EXPECT_EQ(KontoKsiegowe::przychodyOKtorychMowaWArt24Ust1Pkt1Lit(201, QStringLiteral("C")), true);
}

} // namespace
} // namespace kl
