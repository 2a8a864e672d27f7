/*
 * Checks account lookups in KONTA and the matching of a journal row against a column, register and
 * invoice type. The fixture leaves a DZIENNIK row on account 201 current, and calls without an
 * account number take the account from that row. The rental and article-letter answers are cached,
 * so tests that edit KONTA must clear an entry before they can see the new data. A separate test
 * covers the expiry and removal of entries in Cache itself.
 */
#include "basics/documents/KontoKsiegowe.h"
#include "basics/documents/tests/KontaKsiegowe.h"
#include "basics/tax/Ryczalt.h"
#include "suite/functions/Cache.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

using dbf::Field;
using test::FirmaKsiegowa;
using test::konto;
using test::Wiersz;

// A firm of 2024 with accounts of 2024 and 2023 and one journal row on
// account 201, current.
class KontoKsiegoweTest : public testing::Test, public FirmaKsiegowa {
protected:
    KontoKsiegoweTest()
    {
        tabela(QStringLiteral("KONTA"), test::polaKont());
        // Account 201 is a private rental of type 1 with structure 3. Accounts 202 and 203 carry
        // the article letters B and A in their names, in different letter case, and 204 has rental
        // data but belongs to 2023.
        dopisz(QStringLiteral("KONTA"), {konto(2024, 201, "Najem lokalu", true, 1, 3),
                                         konto(2024, 202, "Sprzedaż art. 24 ust. 1 pkt 1 lit. B)"),
                                         konto(2024, 203, "Przychody ART. 24 UST. 1 PKT 1 LIT. A"),
                                         konto(2023, 204, "Zeszłoroczne", true, 2)});
        tabelaDokumentow(QStringLiteral("DZIENNIK"), {Field::number(QStringLiteral("KONTO"), 4),
                                                      Field::number(QStringLiteral("KSIEGA"), 2),
                                                      Field::number(QStringLiteral("REJESTR"), 2),
                                                      Field::number(QStringLiteral("TYP_FAKT"), 2)});
        dopisz(QStringLiteral("DZIENNIK"), {{{QStringLiteral("KONTO"), 201},
                                             {QStringLiteral("KSIEGA"), 13},
                                             {QStringLiteral("REJESTR"), 2},
                                             {QStringLiteral("TYP_FAKT"), 5}}});
        // Opened last so that DZIENNIK, not KONTA, is the current table when a test starts.
        otworz(QStringLiteral("DZIENNIK"));
        // Kind 2 makes the row's KSIEGA 13 book column 12, which the matching tests depend on.
        firma().rodzajPKPiR = 2;
    }
    // The lump-sum hook lives outside the fixture, so it is cleared here; otherwise the one set in
    // Odpowiada would leak into later tests.
    ~KontoKsiegoweTest() override { ustawRyczalt({}); }
};

TEST_F(KontoKsiegoweTest, StrukturaINazwa)
{
    // No account is passed, so 201 comes from the current journal row.
    EXPECT_EQ(KontoKsiegowe::struktura(), Value(3));
    EXPECT_EQ(KontoKsiegowe::nazwa().trimmed(), QStringLiteral("Najem lokalu"));
    EXPECT_EQ(KontoKsiegowe::nazwa(202).trimmed(), QStringLiteral("Sprzedaż art. 24 ust. 1 pkt 1 lit. B)"));
    // An account of another year is not this year's account.
    EXPECT_EQ(KontoKsiegowe::struktura(204), Value(false));
    EXPECT_EQ(KontoKsiegowe::nazwa(999), QString());
    // The lookups leave the row the caller stands on.
    EXPECT_EQ(biezacy().tableName().toUpper(), QStringLiteral("DZIENNIK"));
}

TEST_F(KontoKsiegoweTest, Odpowiada)
{
    // KSIEGA 13 is book column 12 of a kind-2 book.
    EXPECT_TRUE(KontoKsiegowe::odpowiada(12, 2, 5));
    // 13 is the database number of the column, while the argument is compared as a book column, so
    // it does not match. The value -1 leaves a criterion out.
    EXPECT_FALSE(KontoKsiegowe::odpowiada(13, -1, -1));
    // Column 0 asks for a row without a book column, and this row has one.
    EXPECT_FALSE(KontoKsiegowe::odpowiada(0, -1, -1));
    EXPECT_TRUE(KontoKsiegowe::odpowiada(-1, -1, -1));
    EXPECT_TRUE(KontoKsiegowe::odpowiada());
    EXPECT_FALSE(KontoKsiegowe::odpowiada(-1, 1, -1));
    EXPECT_FALSE(KontoKsiegowe::odpowiada(-1, -1, 4));
    EXPECT_TRUE(KontoKsiegowe::odpowiada(-1, 2, 5));
    ustawRyczalt([] { return true; });
    // Under lump-sum tax column 0 is accepted although KSIEGA is 13. The register is still
    // compared, so 3 fails against the row's 2 in the next check.
    EXPECT_TRUE(KontoKsiegowe::odpowiada(0, 2, 5));
    EXPECT_FALSE(KontoKsiegowe::odpowiada(0, 3, 5));
}

TEST_F(KontoKsiegoweTest, OdpowiadaBezKolumny)
{
    test::zmienPole(*this, QStringLiteral("DZIENNIK"), 1, QStringLiteral("KSIEGA"), 0);
    // The helper opens, edits and closes the table on its own, so the current area is put back on
    // record 1 before the row is matched.
    biezacy().goTo(1);
    // With KSIEGA 0 the row has no book column, so 0 matches even without lump-sum tax and 7 does
    // not.
    EXPECT_TRUE(KontoKsiegowe::odpowiada(0, -1, -1));
    EXPECT_FALSE(KontoKsiegowe::odpowiada(7, -1, -1));
}

TEST_F(KontoKsiegoweTest, FlagiNajmuILiter)
{
    EXPECT_EQ(KontoKsiegowe::najemPrywatny(), true);
    EXPECT_EQ(KontoKsiegowe::najem(), true);
    EXPECT_EQ(KontoKsiegowe::najemPrywatny(202), false);
    EXPECT_EQ(KontoKsiegowe::najem(202), false);
    EXPECT_EQ(KontoKsiegowe::najemPrywatny(204), false); // another year's account
    EXPECT_EQ(KontoKsiegowe::najem(999), false);

    // The letter is compared without regard to case, both in the argument and in the account name.
    EXPECT_EQ(KontoKsiegowe::przychodyOKtorychMowaWArt24Ust1Pkt1Lit(202, QStringLiteral("b")), true);
    EXPECT_EQ(KontoKsiegowe::przychodyOKtorychMowaWArt24Ust1Pkt1Lit(202, QStringLiteral("B")), true);
    EXPECT_EQ(KontoKsiegowe::przychodyOKtorychMowaWArt24Ust1Pkt1Lit(202, QStringLiteral("a")), false);
    // With the letter left out, an account marked B fails and one marked A passes.
    EXPECT_EQ(KontoKsiegowe::przychodyOKtorychMowaWArt24Ust1Pkt1Lit(202), false);
    EXPECT_EQ(KontoKsiegowe::przychodyOKtorychMowaWArt24Ust1Pkt1Lit(203), true);
    EXPECT_EQ(KontoKsiegowe::przychodyOKtorychMowaWArt24Ust1Pkt1Lit(999, QStringLiteral("a")), false);
}

// An answer is kept until it is cleared; the next call reads KONTA again.
TEST_F(KontoKsiegoweTest, PamiecFlag)
{
    // These three calls fill the caches before the records beneath them change.
    EXPECT_EQ(KontoKsiegowe::najem(201), true);
    EXPECT_EQ(KontoKsiegowe::najemPrywatny(201), true);
    EXPECT_EQ(KontoKsiegowe::przychodyOKtorychMowaWArt24Ust1Pkt1Lit(202, QStringLiteral("b")), true);
    test::zmienPole(*this, QStringLiteral("KONTA"), 1, QStringLiteral("NAJEM_TYP"), 0);
    test::zmienPole(*this, QStringLiteral("KONTA"), 1, QStringLiteral("NAJEM_PRYW"), false);
    test::zmienPole(*this, QStringLiteral("KONTA"), 2, QStringLiteral("NAZWA"), QStringLiteral("Sprzedaż"));
    // KONTA now says otherwise, so a true here can only come from the cache.
    EXPECT_EQ(KontoKsiegowe::najem(201), true);
    EXPECT_EQ(KontoKsiegowe::najemPrywatny(201), true);
    EXPECT_EQ(KontoKsiegowe::przychodyOKtorychMowaWArt24Ust1Pkt1Lit(202, QStringLiteral("b")), true);

    // A true last argument only drops the stored answer and returns nullopt; the following call
    // reads NAJEM_TYP 0 and gives false.
    EXPECT_EQ(KontoKsiegowe::najem(201, true), std::nullopt);
    EXPECT_EQ(KontoKsiegowe::najem(201), false);
    // Each method has its own cache; a letter is part of the key.
    EXPECT_EQ(KontoKsiegowe::najemPrywatny(201), true);
    EXPECT_EQ(KontoKsiegowe::przychodyOKtorychMowaWArt24Ust1Pkt1Lit(202, QStringLiteral("a"), true),
              std::nullopt);
    // Clearing letter a must leave the entry for b, which still holds the answer from the old
    // name.
    EXPECT_EQ(KontoKsiegowe::przychodyOKtorychMowaWArt24Ust1Pkt1Lit(202, QStringLiteral("b")), true);
    EXPECT_EQ(KontoKsiegowe::przychodyOKtorychMowaWArt24Ust1Pkt1Lit(202, QStringLiteral("b"), true),
              std::nullopt);
    EXPECT_EQ(KontoKsiegowe::przychodyOKtorychMowaWArt24Ust1Pkt1Lit(202, QStringLiteral("b")), false);
    // Clearing works without an account too. The next call takes 201 from the row and reads the
    // changed NAJEM_PRYW.
    EXPECT_EQ(KontoKsiegowe::najemPrywatny(Value(), true), std::nullopt);
    EXPECT_EQ(KontoKsiegowe::najemPrywatny(), false);
}

TEST(CacheRdzenia, WpisyWygasajaIZnikaja)
{
    // With a lifetime of 0 an entry has already expired when it is read back, and a missing entry
    // reads as undefined.
    Cache natychmiast(0);
    natychmiast.setItem(QStringLiteral("k"), Value(true));
    EXPECT_TRUE(natychmiast.getItem(QStringLiteral("k")).isUndefined());
    Cache c(60);
    c.setItem(QStringLiteral("k"), Value(true));
    EXPECT_EQ(c.getItem(QStringLiteral("k")), Value(true));
    // Removal takes effect at once, well before the lifetime of 60 runs out.
    c.removeItem(QStringLiteral("k"));
    EXPECT_TRUE(c.getItem(QStringLiteral("k")).isUndefined());
}

} // namespace
} // namespace kl
