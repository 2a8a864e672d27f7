/*
 * Checks the lookups between a stored code and its percentage, factors and texts, in both
 * directions. Each lookup searches the list in force for the date, offset, transition flag,
 * document kind and country, so the same code can give another value when one of them changes. The
 * first matching entry wins, which makes the order of the list matter.
 */
#include "FirmaVat.h"

using namespace kl;
using namespace kl::test;

namespace {

// The literal must parse; decimals keep the factors such as 1.055 exact.
Decimal d(const char *t)
{
    return *Decimal::parse(std::string_view(t));
}

class StawkiVATWartosciTest : public ::testing::Test {
protected:
    void SetUp() override { StawkiVAT::initClass(); }
    void TearDown() override { StawkiVAT::initClass(); }
};

TEST_F(StawkiVATWartosciTest, ValuesAndTextsOfCodesInTheBuiltInSets)
{
    const QDate grudzien2010(2010, 12, 31), styczen2011(2011, 1, 1);
    struct Przypadek {
        int kod;
        QDate data;
        const char *wartosc, *brutto, *vat, *opis, *krotki;
    };
    // The gross factor is 1 + value / 100 and the VAT factor value / 100: code 7 in 2011 is 8%, so
    // 1.08 and 0.08. A code not in the list counts as 0%, with factors 1 and 0 and the text
    // "Brak", instead of failing.
    const Przypadek przypadki[] = {
        {22, grudzien2010, "22", "1.22", "0.22", "22%", "22%"},
        {22, styczen2011, "23", "1.23", "0.23", "23%", "23%"},
        {7, styczen2011, "8", "1.08", "0.08", "8%", "8%"},
        {3, styczen2011, "5", "1.05", "0.05", "5%", "5%"},
        {12, styczen2011, "4", "1.04", "0.04", "4%", "4%"},
        {-1, styczen2011, "0", "1", "0", "Zwolnione", "ZW"},
        {-2, styczen2011, "0", "1", "0", "Nie podlega", "NP"},
        // The technical code and a transitional code outside a transition
        // period are in no list in force.
        {99, styczen2011, "0", "1", "0", "Brak", "Brak"},
        {81, styczen2011, "0", "1", "0", "Brak", "Brak"},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.kod);
        EXPECT_EQ(StawkiVAT::wartosc(p.kod, p.data), d(p.wartosc));
        EXPECT_EQ(StawkiVAT::wartoscBrutto(p.kod, p.data), d(p.brutto));
        EXPECT_EQ(StawkiVAT::wartoscVAT(p.kod, p.data), d(p.vat));
        EXPECT_EQ(StawkiVAT::opis(p.kod, p.data), QString::fromUtf8(p.opis));
        EXPECT_EQ(StawkiVAT::opisKrotki(p.kod, p.data), QString::fromUtf8(p.krotki));
    }
    // No date is today, in the 2011 set.
    EXPECT_EQ(StawkiVAT::wartosc(22), StawkiVAT::wartosc(22, QDate::currentDate()));
    // A null date given explicitly works like a missing one.
    EXPECT_EQ(StawkiVAT::opis(7, QDate()), QStringLiteral("8%"));
}

TEST_F(StawkiVATWartosciTest, StoredCodeOfAPercentage)
{
    const QDate marzec2011(2011, 3, 1);
    // The reverse direction: the percentage 23 is stored as 22, the code of slot A.
    EXPECT_EQ(StawkiVAT::StawkaWBazieDanych(23, marzec2011), Decimal(22));
    EXPECT_EQ(StawkiVAT::StawkaWBazieDanych(8, marzec2011), Decimal(7));
    EXPECT_EQ(StawkiVAT::StawkaWBazieDanych(5, marzec2011), Decimal(3));
    // Slot E comes before the exempt and not-subject entries.
    EXPECT_EQ(StawkiVAT::StawkaWBazieDanych(0, marzec2011), Decimal(0));
    // -1 finds the exempt entry by its code, since the value of that entry is 0.
    EXPECT_EQ(StawkiVAT::StawkaWBazieDanych(-1, marzec2011), Decimal(-1));
    // 22 is a code in the 2011 set but not one of its percentages, so there is no result.
    EXPECT_EQ(StawkiVAT::StawkaWBazieDanych(22, marzec2011), std::nullopt);

    FirmaVat firma;
    firma.zestawy1993i2011();
    // Transitional entries come first.
    EXPECT_EQ(StawkiVAT::StawkaWBazieDanych(22, marzec2011), Decimal(81));
    EXPECT_EQ(StawkiVAT::StawkaWBazieDanych(12, marzec2011), Decimal(82));
    // Without the transitional entries neither 22% nor 12% exists in 2011, and code 81 has no
    // entry to take a value from.
    EXPECT_EQ(StawkiVAT::StawkaWBazieDanych(22, marzec2011, 0, false), std::nullopt);
    EXPECT_EQ(StawkiVAT::StawkaWBazieDanych(12, marzec2011, 0, false), std::nullopt);
    EXPECT_EQ(StawkiVAT::wartosc(81, marzec2011), Decimal(22));
    EXPECT_EQ(StawkiVAT::wartosc(81, marzec2011, 0, false), Decimal(0));
}

TEST_F(StawkiVATWartosciTest, OneStopShopCodesAddressTheCountrysRates)
{
    FirmaVat firma(2025);
    const QString fr = QStringLiteral("FR");
    // The codes stand for positions in the country's list: for FR 20, 10, 5.5 and 2.1 answer to
    // 22, 7, 12 and 3.
    EXPECT_EQ(StawkiVAT::wartosc(12, {}, 0, true, 21, fr), d("5.5"));
    EXPECT_EQ(StawkiVAT::wartosc(3, {}, 0, true, 21, fr), d("2.1"));
    // A country list has no entry with code 0, so the value is the 0 of a code not found, as the
    // text "Brak" shows.
    EXPECT_EQ(StawkiVAT::wartosc(0, {}, 0, true, 21, fr), Decimal(0));
    EXPECT_EQ(StawkiVAT::opis(0, {}, 0, true, 21, fr), QStringLiteral("Brak"));
    EXPECT_EQ(StawkiVAT::StawkaWBazieDanych(10, {}, 0, true, 21, fr), Decimal(7));
    // 1 + 5.5 / 100 = 1.055; the factor is not rounded to two places.
    EXPECT_EQ(StawkiVAT::wartoscBrutto(12, {}, 0, true, 21, fr), d("1.055"));
}

} // namespace
