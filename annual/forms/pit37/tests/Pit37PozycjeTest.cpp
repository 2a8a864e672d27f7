/*
 * Checks how the numbered positions of the PIT37 form are bound to boxes on its pages and to lines
 * of its summators. Each test builds a fresh form for a given nSklada, flattens the sub-fields of
 * a position into tuples and compares them, in order, with a literal list or a generated one.
 * Summator 0 marks a box on a page, a positive number a line of that summator, and -1 a value kept
 * off the pages. The order of sub-fields counts, since the summator tests address them by index.
 */
#include "annual/forms/pit37/Pit37.h"

#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

using namespace kl;

namespace {

// (page, field, summator) of every sub-field of a position.
using Wiazanie = std::vector<std::tuple<int, int, int>>;

const std::vector<FormularzDanePole> &pozycja(const FormularzDane &fd, int n)
{
    // Positions are numbered from 1. at() throws for a number outside the table, so a wrong
    // position fails the test instead of reading past the end.
    return fd.aPole.at(std::size_t(n - 1));
}

Wiazanie wiazanie(const FormularzDane &fd, int n)
{
    Wiazanie w;
    for (const FormularzDanePole &p : pozycja(fd, n))
        w.emplace_back(p.nStrona, p.nPole, p.nSumator);
    return w;
}

std::shared_ptr<FormularzDane> nowyPit37(int nSklada)
{
    // The form is given a raw pointer, so the static keeps the set alive after this function
    // returns. Each call replaces the set, so finish with one form before asking for the next.
    static std::shared_ptr<FormularzZestawienie> z;
    z = std::make_shared<FormularzZestawienie>();
    z->nSklada = nSklada;
    return std::make_shared<FormularzDane>(z.get(), 1, QStringLiteral("PIT37"));
}

// Expected binding of a column: its page box first, then ten summator lines starting at od and
// krok apart, where krok is the number of columns. linie(2, 25, 11, 2, 2) gives {2, 25, 0}, then
// {1, 2, 11}, {1, 4, 11} and so on up to {1, 20, 11}.
Wiazanie linie(int strona, int pole, int sumator, int od, int krok)
{
    Wiazanie w{{strona, pole, 0}};
    for (int n = 0; n < 10; ++n)
        w.emplace_back(1, od + n * krok, sumator);
    return w;
}

} // namespace

TEST(Pit37Pozycje, EveryPageFieldIsBoundOnceInPageOrder)
{
    for (int nSklada : {1, 2}) {
        const auto fd = nowyPit37(nSklada);
        ASSERT_EQ(fd->aPole.size(), std::size_t(pit37::LiczbaPozycji));
        std::map<int, std::vector<int>> pola; // page -> its field numbers in declaration order
        for (int n = 1; n <= pit37::LiczbaPozycji; ++n)
            for (const FormularzDanePole &p : pozycja(*fd, n)) {
                EXPECT_EQ(p.nIlMPPrzecinku, 2) << n;
                // Summator lines and kept values carry page 1 with numbers of their own, so
                // counting them here would break the sequence of real boxes.
                if (p.nSumator == 0)
                    pola[p.nStrona].push_back(p.nPole);
            }
        for (int strona = 1; strona <= 5; ++strona) {
            // The expected list is 1, 2, 3 up to the page's box count. Comparing whole vectors
            // catches a missing box, a box bound twice and a wrong order alike.
            std::vector<int> oczekiwane(std::size_t(pit37::PolaStron[strona - 1]));
            for (std::size_t i = 0; i < oczekiwane.size(); ++i)
                oczekiwane[i] = int(i) + 1;
            EXPECT_EQ(pola[strona], oczekiwane) << "page " << strona;
        }
        EXPECT_TRUE(pozycja(*fd, 166).empty());
        EXPECT_TRUE(pozycja(*fd, 167).empty());
    }
}

TEST(Pit37Pozycje, HeaderPurposeAndIncomeRowsCarryTheirSubFields)
{
    const auto fd = nowyPit37(1);
    EXPECT_EQ(wiazanie(*fd, 1), (Wiazanie{{1, 1, 0}, {1, 2, 0}, {1, 3, 0}}));
    EXPECT_EQ(wiazanie(*fd, 9).size(), 6u);
    EXPECT_EQ(wiazanie(*fd, 168), (Wiazanie{{5, 5, 0}}));
    EXPECT_EQ(wiazanie(*fd, 163), (Wiazanie{{5, 1, 0}, {5, 2, 0}}));
    EXPECT_EQ(wiazanie(*fd, 162), (Wiazanie{{4, 27, 0}, {4, 28, 0}}));

    // The purpose's two boxes, then the nine lines of a correction's
    // justification, kept with the form only.
    const Wiazanie cel = wiazanie(*fd, 7);
    ASSERT_EQ(cel.size(), 11u);
    EXPECT_EQ(cel[0], std::make_tuple(1, 11, 0));
    EXPECT_EQ(cel[1], std::make_tuple(1, 12, 0));
    for (std::size_t i = 2; i < cel.size(); ++i)
        EXPECT_EQ(cel[i], std::make_tuple(1, 1, -1));

    // Income rows: the column's form field, then lines 1 to 10 of its
    // summator; the spouse's lie 35 positions and 10 summators further.
    EXPECT_EQ(wiazanie(*fd, 52), linie(2, 19, 10, 1, 5));
    EXPECT_EQ(wiazanie(*fd, 58), linie(2, 25, 11, 2, 2));
    EXPECT_EQ(wiazanie(*fd, 61), linie(2, 28, 12, 3, 3));
    EXPECT_EQ(wiazanie(*fd, 80), linie(2, 47, 16, 5, 5));
    EXPECT_EQ(wiazanie(*fd, 87), linie(3, 1, 20, 1, 5));
    EXPECT_EQ(wiazanie(*fd, 110), linie(3, 24, 25, 2, 2));
    EXPECT_EQ(wiazanie(*fd, 67), (Wiazanie{{2, 34, 0}}));
    EXPECT_EQ(wiazanie(*fd, 148), (Wiazanie{{4, 12, 0}, {1, 1, -1}}));
    EXPECT_EQ(wiazanie(*fd, 140), (Wiazanie{{4, 4, 0}, {1, 1, -1}}));
}

TEST(Pit37Pozycje, ContributionSummatorsHaveAColumnPerSpouseOnlyWhenFiledJointly)
{
    const Wiazanie dwaZapamietane{{1, 1, -1}, {1, 1, -1}};
    auto zKoncem = [](Wiazanie w, const Wiazanie &koniec) {
        w.insert(w.end(), koniec.begin(), koniec.end());
        return w;
    };

    const auto sam = nowyPit37(1);
    // Sub-field 1 is the box, 2 to 11 are the ten lines, and the two kept values follow as 12 and
    // 13.
    EXPECT_EQ(wiazanie(*sam, 122), zKoncem(linie(3, 36, 1, 1, 1), dwaZapamietane));
    EXPECT_EQ(wiazanie(*sam, 124), linie(3, 38, 3, 1, 1));
    EXPECT_EQ(wiazanie(*sam, 123), zKoncem({{3, 37, 0}}, dwaZapamietane));
    EXPECT_EQ(wiazanie(*sam, 125), (Wiazanie{{3, 39, 0}}));

    const auto razem = nowyPit37(2);
    EXPECT_EQ(wiazanie(*razem, 122), zKoncem(linie(3, 36, 1, 1, 2), dwaZapamietane));
    EXPECT_EQ(wiazanie(*razem, 123), zKoncem(linie(3, 37, 1, 2, 2), dwaZapamietane));
    EXPECT_EQ(wiazanie(*razem, 125), linie(3, 39, 3, 2, 2));
}
