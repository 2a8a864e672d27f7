/*
 * Checks how the relief for children is computed: the table of children goes in, and each row
 * comes back with limits, each spouse's share and the part that tax covers, while a second table
 * receives the refund amounts. The fixture installs a 2024 profile whose forms all have 300
 * positions and makes its set the active one. Tests pick the settlement type, add returns with a
 * given tax, fill the rows and then run the computation, which reads all three. Rows are filled
 * afresh or reused between runs, so results of an earlier run can be compared with the next.
 */
#include "TestoweFormularze.h"

#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

Decimal d(const char *t)
{
    return *Decimal::parse(std::string_view(t));
}

// Elements are counted from 1 here, so el(w, 5) reads index 4. The Value comes back by copy, but
// an array's copy shares its storage, which is why the tests can write through el(...).items().
Value el(const Value &a, int e)
{
    return a.items()[static_cast<size_t>(e - 1)];
}

// A store with positions up to 300, for the main returns' tax and PIT/O.
void duzyFormularz(FormularzDane &fd)
{
    fd.UstalLiczbePol(300);
    for (int p = 1; p <= 300; ++p)
        fd.DodajPole(p, 1, p);
}

class Dzieci : public ::testing::Test {
protected:
    // Hooks must be set before the profile is frozen, and the profile installed before the set is
    // created, so that its forms get the 300 positions.
    void SetUp() override
    {
        auto p = YearProfile::dlaRoku(2024);
        for (const FormularzRoku &f : p->formularze())
            p->zmienFormularz(f.cFormularz).inicjalizuj = duzyFormularz;
        p->zamroz();
        m_poprzedni = zainstalujProfil(p);
        z = std::make_shared<FormularzZestawienie>();
        oAktywneZestawienie() = z;
    }
    void TearDown() override
    {
        oAktywneZestawienie().reset();
        zainstalujProfil(m_poprzedni);
    }
    // A PIT-37 with its PIT/O for the person, the return's tax given.
    void pit37(int osoba, const char *podatek)
    {
        z->lPit37[osoba] = true;
        z->StworzFormularz(osoba, QStringLiteral("PIT37"));
        // back() is still the return here; once the PIT/O is appended it would be the attachment.
        // Each call therefore adds two stores, return first.
        z->aFormularzDane.back()->P(130, d(podatek));
        z->StworzFormularz(osoba, QStringLiteral("PITO"), 1, QStringLiteral("PIT37"));
    }
    Value dziecko(int miesiace1 = 12, int miesiace2 = 12)
    {
        Value w = FormularzZestawienie::PustyWierszDzieci();
        for (int m = 1; m <= 12; ++m) {
            // Column 5 holds the taxpayer's months and column 6 the spouse's. With 7, January to
            // July are marked and the rest cleared.
            el(w, 5).items()[static_cast<size_t>(m - 1)] = Value(m <= miesiace1);
            el(w, 6).items()[static_cast<size_t>(m - 1)] = Value(m <= miesiace2);
        }
        return w;
    }

    std::shared_ptr<FormularzZestawienie> z;

private:
    std::shared_ptr<const YearProfile> m_poprzedni;
};

} // namespace

TEST_F(Dzieci, EmptyRowAndSizingOfTheTable)
{
    const Value w = FormularzZestawienie::PustyWierszDzieci();
    ASSERT_EQ(w.size(), 14u);
    EXPECT_EQ(el(w, 5).size(), 12u);
    EXPECT_EQ(el(el(w, 6), 12), Value(true));
    EXPECT_EQ(el(el(w, 7), 1), Value(0));
    EXPECT_TRUE(el(el(w, 9), 2).isUndefined());
    EXPECT_EQ(el(w, 14), Value(false));
    // Two calls must not share the month arrays, or marking a month for one child would mark it
    // for another.
    EXPECT_NE(el(w, 5).arrayRef(), el(FormularzZestawienie::PustyWierszDzieci(), 5).arrayRef());

    z->UstalLiczbeDzieci(3);
    z->aDzieci[0].items()[0] = Value("Ala");
    // Shrinking cuts rows from the end, so the first child keeps its data; growing again adds an
    // empty row, not the one cut before.
    z->UstalLiczbeDzieci(1);
    ASSERT_EQ(z->aDzieci.size(), 1u);
    EXPECT_EQ(el(z->aDzieci[0], 1), Value("Ala"));
    z->UstalLiczbeDzieci(2);
    EXPECT_EQ(el(z->aDzieci[1], 1), Value(""));
}

TEST_F(Dzieci, NoChildrenResetsOnlyTheRefundTable)
{
    // Non-zero values everywhere show which elements get reset: 1, 3, 4 and 6 to zeros, 2 and 5 to
    // undefined, while 7 is left alone.
    z->aDzieciUZ =
        Value::array({Value::array({Value(5), Value(5)}), Value::array({Value(1), Value(1)}),
                      Value::array({Value(5), Value(5)}), Value::array({Value(5), Value(5)}),
                      Value::array({Value(1), Value(1)}), Value::array({Value(5), Value(5)}), Value(7)});
    z->ObliczOdliczeniaDzieci();
    for (int e : {1, 3, 4, 6})
        EXPECT_EQ(el(el(z->aDzieciUZ, e), 2), Value(0)) << e;
    EXPECT_TRUE(el(el(z->aDzieciUZ, 2), 1).isUndefined());
    EXPECT_TRUE(el(el(z->aDzieciUZ, 5), 2).isUndefined());
    EXPECT_EQ(el(z->aDzieciUZ, 7), Value(7));

    ValueList brak;
    z->ObliczOdliczeniaDzieci(brak, nullptr); // nothing to change, nothing to fail
    EXPECT_TRUE(brak.empty());
}

TEST_F(Dzieci, SingleParentWithoutTaxGetsTheWholeReliefAsRefund)
{
    z->aDzieci = {dziecko()};
    z->ObliczOdliczeniaDzieci();
    const Value &w = z->aDzieci[0];
    // Twelve months at 92.67 give 1112.04. With no return in the set there is no tax to deduct
    // from, so column 12 stays 0 and the full amount reaches the refund table.
    EXPECT_EQ(el(el(w, 7), 1), Value(d("1112.04")));
    EXPECT_EQ(el(el(w, 8), 1), Value(d("1112.04")));
    EXPECT_EQ(el(w, 10), Value(d("1112.04")));
    EXPECT_EQ(el(w, 12), Value(0));
    EXPECT_EQ(el(el(z->aDzieciUZ, 3), 1), Value(d("1112.04")));
    EXPECT_EQ(el(el(z->aDzieciUZ, 6), 1), Value(d("1112.04")));
}

TEST_F(Dzieci, PlacesInTheTablePriceTheMonths)
{
    // The rate depends on the row's place, not on how many children have months. The third row
    // gets 7 × 166.67 = 1166.69, and from the fourth on a month is worth 225.
    z->aDzieci = {dziecko(0), dziecko(), dziecko(7), dziecko(), dziecko(1)};
    z->ObliczOdliczeniaDzieci();
    EXPECT_EQ(el(el(z->aDzieci[0], 8), 1), Value(0)); // no month marked, still the first place
    EXPECT_EQ(el(el(z->aDzieci[1], 8), 1), Value(d("1112.04")));
    EXPECT_EQ(el(el(z->aDzieci[2], 8), 1), Value(d("1166.69")));
    EXPECT_EQ(el(el(z->aDzieci[3], 8), 1), Value(d("2700.00")));
    EXPECT_EQ(el(el(z->aDzieci[4], 8), 1), Value(d("225.00")));
}

TEST_F(Dzieci, EnteredLimitReplacesTheProposedOne)
{
    z->aDzieci = {dziecko(), dziecko()};
    // The second element of column 8 is the entered limit. Zero counts as entered, so the share
    // drops to 0 while the proposal beside it stays.
    el(z->aDzieci[0], 8).items()[1] = Value(0);
    z->ObliczOdliczeniaDzieci();
    EXPECT_EQ(el(z->aDzieci[0], 10), Value(0));
    EXPECT_EQ(el(el(z->aDzieci[0], 8), 1), Value(d("1112.04")));
    EXPECT_EQ(el(z->aDzieci[1], 10), Value(d("1112.04")));
}

TEST_F(Dzieci, JointSpousesShareTheChildLimitAndTheTaxCapsEachPart)
{
    z->nSklada = 2;
    pit37(1, "10000");
    z->aDzieci = {dziecko()};
    z->ObliczOdliczeniaDzieci();
    // 1112.04 halves into 556.02 each. Columns 10 and 11 are the shares, 12 and 13 the parts
    // covered by tax.
    for (int e = 10; e <= 13; ++e)
        EXPECT_EQ(el(z->aDzieci[0], e), Value(d("556.02"))) << e;
    EXPECT_EQ(el(el(z->aDzieciUZ, 6), 2), Value(d("556.02")));

    // A joint tax of 100 is deducted once: the two parts together take 100.
    z->aFormularzDane[0]->P(130, Decimal(100));
    z->ObliczOdliczeniaDzieci();
    EXPECT_EQ(el(z->aDzieci[0], 12), Value(100));
    EXPECT_EQ(el(z->aDzieci[0], 13), Value(0));
    EXPECT_EQ(el(z->aDzieci[0], 10), Value(d("556.02")));
    EXPECT_EQ(el(z->aDzieci[0], 11), Value(d("556.02")));
}

TEST_F(Dzieci, AnOddGroszOfTheChildLimitGoesToTheSpouse)
{
    z->nSklada = 2;
    pit37(1, "0");
    z->aDzieci = {dziecko(12, 12)};
    // The child's limit is entered in column 7. As 1000.01 has no even half, column 10 takes
    // 500.01 and column 11 takes 500, and the sum is kept.
    el(z->aDzieci[0], 7).items()[1] = Value(d("1000.01"));
    z->ObliczOdliczeniaDzieci();
    EXPECT_EQ(el(z->aDzieci[0], 10), Value(d("500.01")));
    EXPECT_EQ(el(z->aDzieci[0], 11), Value(d("500")));
}

TEST_F(Dzieci, DeductedReliefComesOffTheRefundAndPitOCapsAreRewritten)
{
    pit37(1, "300");
    const auto pito = z->aFormularzDane[1];
    pito->P(44, Decimal(50));
    pito->P(50, Decimal(200));
    z->aDzieci = {dziecko()};
    z->ObliczOdliczeniaDzieci();
    // aPole counts from 0, so index 43 is position 44. Its cap is the whole tax of 300; position
    // 45 is capped at 300 - 50 = 250.
    EXPECT_EQ(pito->aPole[43][0].cOgraniczenie, QStringLiteral("300.00"));
    EXPECT_EQ(pito->aPole[44][0].cOgraniczenie, QStringLiteral("250.00"));
    EXPECT_EQ(el(z->aDzieci[0], 12), Value(250)); // the tax left after position 44
    // The refund is reduced by the 200 entered in position 50, not by the 250 just computed:
    // 1112.04 - 200 = 912.04.
    EXPECT_EQ(el(el(z->aDzieciUZ, 3), 1), Value(d("912.04")));
    EXPECT_EQ(el(el(z->aDzieciUZ, 1), 1), Value(0));
}

TEST_F(Dzieci, SeparateSpousesDeductFromTheirOwnTax)
{
    z->nSklada = 3;
    pit37(1, "2000");
    pit37(2, "100");
    z->aDzieci = {dziecko(12, 0)};
    z->ObliczOdliczeniaDzieci();
    // The taxpayer alone is entitled: the relief is his and his tax covers it.
    EXPECT_EQ(el(z->aDzieci[0], 10), Value(d("1112.04")));
    EXPECT_EQ(el(z->aDzieci[0], 11), Value(0));
    EXPECT_EQ(el(z->aDzieci[0], 12), Value(d("1112.04")));
    // Position 50 of the PIT/O is empty, so nothing is taken off here even though the tax covers
    // the whole relief.
    EXPECT_EQ(el(el(z->aDzieciUZ, 3), 1), Value(d("1112.04")));

    // The spouse alone is entitled and her tax covers 100: the rest is due
    // to her as a refund, in both passes alike.
    z->aDzieci = {dziecko(0, 12)};
    z->ObliczOdliczeniaDzieci();
    EXPECT_EQ(el(z->aDzieci[0], 10), Value(0));
    EXPECT_EQ(el(z->aDzieci[0], 11), Value(d("1112.04")));
    EXPECT_EQ(el(z->aDzieci[0], 12), Value(0));
    EXPECT_EQ(el(z->aDzieci[0], 13), Value(100));
    EXPECT_EQ(el(el(z->aDzieciUZ, 3), 2), Value(d("1112.04")));
    EXPECT_EQ(el(el(z->aDzieciUZ, 6), 2), Value(d("1112.04")));

    // Without a refund table the list alone is computed.
    ValueList kopia{dziecko()};
    // The rows are updated in place in the caller's list; the set's own table is not involved.
    z->ObliczOdliczeniaDzieci(kopia, nullptr);
    EXPECT_EQ(el(el(kopia[0], 9), 1), Value(d("1112.04")));
}
