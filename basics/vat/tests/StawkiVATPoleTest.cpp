/*
 * Checks the link between rate codes and the lines of a drop-down field, and the two ways of
 * working back from amounts to rates. Lines are numbered from 1 in display order, which differs
 * from the slot order of the sets. Filling a field and converting its line must use the same date,
 * offset, transition flag and document kind, or a line number points at another code.
 */
#include "FirmaVat.h"

using namespace kl;
using namespace kl::test;

namespace {

// Takes a literal that must parse as a decimal, which keeps amounts such as 8.04 exact.
Decimal d(const char *t)
{
    return *Decimal::parse(std::string_view(t));
}

const QDate kMarzec2011(2011, 3, 1);

// A field as the rule sees it: lines appended one by one.
struct Linie {
    QStringList linie;
    // The one operation wypelnijPole needs from a field, so this list can stand in for a real
    // widget.
    void addItem(const QString &t) { linie << t; }
};

class StawkiVATPoleTest : public ::testing::Test {
protected:
    void SetUp() override { StawkiVAT::initClass(); }
    void TearDown() override { StawkiVAT::initClass(); }
};

TEST_F(StawkiVATPoleTest, FieldLinesInDisplayOrder)
{
    // Rates run from high to low, so 5% (code 3) stands before 4% (code 12), although its slot
    // comes later.
    const QStringList siedem = {"23%", "8%", "5%", "4%", "0%", "Zwolnione", "Nie podlega"};
    Linie pole;
    StawkiVAT::wypelnijPole(pole, kMarzec2011);
    EXPECT_EQ(pole.linie, siedem);
    EXPECT_EQ(StawkiVAT::liniePola(kMarzec2011, true, 0, {}, true), siedem + QStringList{"0% techniczne"});

    // Reverse charge names the not-subject line; the line still converts to -2.
    for (int rodzaj : {2, 9}) {
        // value(6) counts from 0 and zPolaZwijanego from 1, so both address the seventh line.
        const QStringList linie = StawkiVAT::liniePola(kMarzec2011, true, rodzaj);
        EXPECT_EQ(linie.value(6), QStringLiteral("Odwrotne obciążenie")) << rodzaj;
        EXPECT_EQ(StawkiVAT::zPolaZwijanego(7, kMarzec2011, 0, true, rodzaj), Decimal(-2));
    }
    EXPECT_EQ(StawkiVAT::liniePola(kMarzec2011, true, 3).value(6), QStringLiteral("Nie podlega"));
}

TEST_F(StawkiVATPoleTest, CodesAndLinesAgree)
{
    const std::pair<int, int> kodLinia[] = {{22, 1}, {7, 2}, {3, 3}, {12, 4}, {0, 5}, {-1, 6}, {-2, 7}};
    for (const auto &[kod, linia] : kodLinia) {
        EXPECT_EQ(StawkiVAT::wPoluZwijanym(kod, kMarzec2011), linia) << kod;
        EXPECT_EQ(StawkiVAT::zPolaZwijanego(linia, kMarzec2011), Decimal(kod)) << linia;
    }
    EXPECT_EQ(StawkiVAT::wPoluZwijanym(99, kMarzec2011), 1);
    EXPECT_EQ(StawkiVAT::zPolaZwijanego(0, kMarzec2011), Decimal(22));
    EXPECT_EQ(StawkiVAT::zPolaZwijanego(), Decimal(22));
    // The technical line right after the rates, and nothing beyond it.
    EXPECT_EQ(StawkiVAT::zPolaZwijanego(8, kMarzec2011), Decimal(99));
    EXPECT_EQ(StawkiVAT::zPolaZwijanego(9, kMarzec2011), Decimal(22));

    FirmaVat firma;
    firma.zestawy1993i2011();
    // In a transition period the carried 22% sorts between 23% and 12%.
    EXPECT_EQ(StawkiVAT::wPoluZwijanym(81, kMarzec2011), 2);
    EXPECT_EQ(StawkiVAT::zPolaZwijanego(2, kMarzec2011), Decimal(81));
    // Without the transitional entries 81 has no line, so the first one is chosen again.
    EXPECT_EQ(StawkiVAT::wPoluZwijanym(81, kMarzec2011, 0, false), 1);
}

TEST_F(StawkiVATPoleTest, RateFromNetAndVat)
{
    struct Przypadek {
        const char *netto, *vat, *tolerancja;
        std::optional<int> stawka;
    };
    // The second argument is the VAT amount, and the result is a percentage, not a stored code:
    // 23, not 22. On a net of 100, VAT of 8.04 is 0.04 away from 8% and fits a tolerance of 0.05;
    // 8.06 is 0.06 away and needs 0.1. A zero net matches no rate here.
    const Przypadek przypadki[] = {
        {"100.00", "23.00", "0.05", 23},
        {"100.00", "8.04", "0.05", 8},
        {"100.00", "8.06", "0.05", std::nullopt},
        {"100.00", "8.06", "0.1", 8},
        {"555.55", "0", "0.05", 0},
        {"100.00", "5.00", "0.05", 5},
        {"0", "1.00", "0.05", std::nullopt},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(std::string(p.netto) + " " + p.vat);
        const auto wynik = StawkiVAT::naPodstawieNettoIBrutto(d(p.netto), d(p.vat), kMarzec2011, 0, true, 0,
                                                              {}, d(p.tolerancja));
        if (p.stawka)
            EXPECT_EQ(wynik, Decimal(*p.stawka));
        else
            EXPECT_EQ(wynik, std::nullopt);
    }
    EXPECT_EQ(StawkiVAT::naPodstawieNettoIBrutto(d("100"), d("8.04"), kMarzec2011), Decimal(8));

    // Equal differences: the earlier entry, a transitional one, wins.
    FirmaVat firma;
    firma.zestawy1993i2011();
    // VAT of 22.5 on 100 is 0.5 away from both 22% and 23%. The transitional 22% stands first in
    // the unsorted list.
    EXPECT_EQ(StawkiVAT::naPodstawieNettoIBrutto(d("100"), d("22.5"), kMarzec2011, 0, true, 0, {}, d("1")),
              Decimal(22));
}

TEST_F(StawkiVATPoleTest, SplitBetweenTheFirstTwoRates)
{
    using C = StawkiVAT::Czesc;
    struct Przypadek {
        const char *netto, *vat;
        std::optional<std::array<C, 2>> podzial;
    };
    // The first part is (VAT - net * r2) / (r1 - r2): for 200 and 31 that is (31 - 16) / 0.15 =
    // 100, and the second part is the rest. VAT above the higher rate makes the second part
    // negative. For 5.55 and 0.46 the rounded parts are 0.11 and 5.44 with VAT 0.03 + 0.44 = 0.47,
    // which misses 0.46, so there is no split.
    const Przypadek przypadki[] = {
        {"200.00", "31.00", std::array<C, 2>{C{d("100"), d("23"), 23}, C{d("100"), d("8"), 8}}},
        {"100.00", "23.00", std::array<C, 2>{C{d("100"), d("23"), 23}, C{0, 0, 8}}},
        {"100.00", "30.00", std::array<C, 2>{C{d("146.67"), d("33.73"), 23}, C{d("-46.67"), d("-3.73"), 8}}},
        {"100.00", "8.03", std::array<C, 2>{C{d("0.20"), d("0.05"), 23}, C{d("99.80"), d("7.98"), 8}}},
        {"5.55", "0.46", std::nullopt},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(std::string(p.netto) + " " + p.vat);
        const auto wynik = StawkiVAT::jakoKombinacjaStawek(d(p.netto), d(p.vat), kMarzec2011);
        ASSERT_EQ(wynik.has_value(), p.podzial.has_value());
        if (wynik) {
            EXPECT_EQ(*wynik, *p.podzial);
        }
    }

    // A list of one rate, or two equal rates, cannot split.
    FirmaVat firma(2025);
    EXPECT_EQ(StawkiVAT::jakoKombinacjaStawek(d("100"), d("25"), {}, 0, true, 21, QStringLiteral("US")),
              std::nullopt);
    firma.dopisz(QStringLiteral("STVAT"), {FirmaVat::zestaw(QDate(2011, 1, 1), false, "23", "23", "4", "5")});
    // The appended row takes effect once the sets are loaded again.
    StawkiVAT::wczytaj();
    EXPECT_EQ(StawkiVAT::jakoKombinacjaStawek(d("100"), d("23"), kMarzec2011), std::nullopt);
    // A country's first two rates.
    const auto de = StawkiVAT::jakoKombinacjaStawek(d("200"), d("26"), {}, 0, true, 21, QStringLiteral("DE"));
    // With 19% and 7%, (26 - 14) / 0.12 = 100, so the net of 200 splits evenly.
    ASSERT_TRUE(de);
    EXPECT_EQ((*de)[0], (C{d("100"), d("19"), 19}));
    EXPECT_EQ((*de)[1], (C{d("100"), d("7"), 7}));
}

} // namespace
