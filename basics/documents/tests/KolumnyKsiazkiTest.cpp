/*
 * Checks how accounting book columns, database columns and field positions translate into one
 * another for each book kind. All four translations take just a number and find the kind in the
 * current firm's rodzajPKPiR, so a test creates a FirmaKsiegowa first and then changes that
 * setting between calls. One test derives the expected results from small tables, another pins
 * chosen values, and the last runs with no firm set.
 */
#include "basics/documents/FunkcjeKsiegowe.h"
#include "basics/documents/tests/WierszKsiegowy.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

using test::FirmaKsiegowa;

// Every database column 0..18 through all four translations, per book kind;
// -1 marks what the kind does not have.
TEST(KolumnyKsiazki, TabelePrzeliczen)
{
    struct Rodzaj {
        int rodzaj;
        // Pairs of database column first, book column second. In kinds 2 and 3 the numbers shift
        // after 11, so database column 13 is book column 12.
        std::vector<std::pair<int, int>> pary;
        // Database columns in field order, where index 0 is position 1. Columns 9 and 15 appear in
        // pary but have no position here.
        std::vector<int> pozycje;
    };
    // Kinds 4 and 0 have empty tables, so every number must give the fallback results.
    const Rodzaj rodzaje[] = {
        {1,
         {{0, 0},
          {7, 7},
          {8, 8},
          {9, 9},
          {10, 10},
          {11, 11},
          {12, 12},
          {13, 13},
          {14, 14},
          {15, 15},
          {16, 16}},
         {0, 7, 8, 10, 11, 12, 13, 14, 16}},
        {2,
         {{0, 0}, {7, 7}, {8, 8}, {9, 9}, {10, 10}, {11, 11}, {13, 12}, {14, 13}, {15, 14}, {16, 15}},
         {0, 7, 8, 10, 11, 13, 14, 16}},
        {3,
         {{0, 0},
          {7, 7},
          {8, 8},
          {9, 9},
          {10, 10},
          {11, 11},
          {13, 12},
          {14, 13},
          {15, 14},
          {16, 15},
          {17, 16}},
         {0, 7, 8, 10, 11, 13, 14, 16, 17}},
        {4, {}, {}},
        {0, {}, {}},
    };
    FirmaKsiegowa f;
    for (const Rodzaj &r : rodzaje) {
        SCOPED_TRACE(r.rodzaj);
        f.firma().rodzajPKPiR = r.rodzaj;
        for (int n = -1; n <= 18; ++n) {
            SCOPED_TRACE(n);
            // These are the results for a number with no match. Position falls back to 1, not 0,
            // which is also the real position of column 0.
            int ksiazka = 0, bd = 0, pole = 1, zPola = 0;
            for (const auto &[b, k] : r.pary) {
                if (b == n && ksiazka == 0)
                    ksiazka = k;
                if (k == n && bd == 0)
                    bd = b;
            }
            for (size_t i = 0; i < r.pozycje.size(); ++i) {
                if (r.pozycje[i] == n && pole == 1)
                    pole = int(i) + 1;
                if (int(i) + 1 == n)
                    zPola = r.pozycje[i];
            }
            EXPECT_EQ(FunkcjeKsiegowe::kolumnaKsiazki(n), ksiazka);
            EXPECT_EQ(FunkcjeKsiegowe::kolumnaKsiazkiDoBd(n), bd);
            EXPECT_EQ(FunkcjeKsiegowe::kolumnaKsiazkiBd2Pole(n), pole);
            EXPECT_EQ(FunkcjeKsiegowe::kolumnaKsiazkiPole2Bd(n), zPola);
        }
    }
}

// The cases the callers lean on, written out.
TEST(KolumnyKsiazki, PrzypadkiSzczegolne)
{
    FirmaKsiegowa f;
    f.firma().rodzajPKPiR = 2;
    EXPECT_EQ(FunkcjeKsiegowe::kolumnaKsiazki(12), 0);
    EXPECT_EQ(FunkcjeKsiegowe::kolumnaKsiazki(13), 12);
    EXPECT_EQ(FunkcjeKsiegowe::kolumnaKsiazkiDoBd(12), 13);
    // Kind 2 ends at book column 15, so 16 has no database column; kind 3 maps the same 16 to 17.
    EXPECT_EQ(FunkcjeKsiegowe::kolumnaKsiazkiDoBd(16), 0);
    EXPECT_EQ(FunkcjeKsiegowe::kolumnaKsiazki(16), 15);
    EXPECT_EQ(FunkcjeKsiegowe::kolumnaKsiazkiBd2Pole(12), 1);
    EXPECT_EQ(FunkcjeKsiegowe::kolumnaKsiazkiPole2Bd(9), 0);
    f.firma().rodzajPKPiR = 3;
    EXPECT_EQ(FunkcjeKsiegowe::kolumnaKsiazki(17), 16);
    EXPECT_EQ(FunkcjeKsiegowe::kolumnaKsiazkiDoBd(16), 17);
    EXPECT_EQ(FunkcjeKsiegowe::kolumnaKsiazkiPole2Bd(9), 17);
    f.firma().rodzajPKPiR = 1;
    // Kind 1 lists 0, 7, 8, 10, 11, 12, which puts column 12 at position 6. Kind 2 lacks column 12
    // and gives 1 above.
    EXPECT_EQ(FunkcjeKsiegowe::kolumnaKsiazkiBd2Pole(12), 6);
    EXPECT_EQ(FunkcjeKsiegowe::kolumnaKsiazkiPole2Bd(9), 16);
    EXPECT_EQ(FunkcjeKsiegowe::kolumnaKsiazkiBd2Pole(0), 1);
    EXPECT_EQ(FunkcjeKsiegowe::kolumnaKsiazkiPole2Bd(1), 0);
    // A fractional position is no position.
    EXPECT_EQ(FunkcjeKsiegowe::kolumnaKsiazkiPole2Bd(test::kwota("2.5")), 0);
    EXPECT_EQ(FunkcjeKsiegowe::kolumnaKsiazki(test::kwota("7.0")), 7);
}

TEST(KolumnyKsiazki, BezFirmy)
{
    // With no firm there is no book kind to read, and the calls must still return the fallbacks 0
    // and 1.
    setOFirma(nullptr);
    EXPECT_EQ(FunkcjeKsiegowe::kolumnaKsiazki(7), 0);
    EXPECT_EQ(FunkcjeKsiegowe::kolumnaKsiazkiBd2Pole(7), 1);
}

} // namespace
} // namespace kl
