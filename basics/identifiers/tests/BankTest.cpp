/*
 * Checks the lookup of bank names, first with typed account numbers, then with numbers derived
 * from a NIP.
 */
#include "basics/identifiers/Bank.h"
#include "basics/identifiers/MikroRachunek.h"
#include "basics/identifiers/NRS.h"

#include <gtest/gtest.h>

using namespace kl;

TEST(Bank, NazwaFromTheBankNumber)
{
    // Short numbers such as "00 2910" are enough, because only the first six digits matter. Bank
    // number 1000 has no row and gives the empty text.
    const std::pair<const char *, const char *> cases[] = {
        {"10 1020 0000 0000 0000 0000 0000", "PKO BP"},
        {"PL10 1020 0000 0000 0000 0000 0000", "PKO BP"},
        {"xx-10 1050 0000", "ING Bank Śląski"},
        {"00 1930 1234", "Bank Polskiej Spółdzielczości"},
        {"00 2910", "Aion Bank"},
        {"00 1540 0000", "BOŚ Bank"},
        {"00 1000 0000", ""},
        {"10-1020-0000", ""}, // the hyphen stays among the first six
        {"10102", ""},        // three digits read, every bank has four
        {"", ""},
        {"PLNIEMA", ""},
    };
    for (const auto &[account, name] : cases)
        EXPECT_EQ(Bank::nazwa(QString(account)), QString(name)) << account;
}

TEST(Bank, DerivedAccountsNameTheirBank)
{
    EXPECT_EQ(Bank::nazwa(MikroRachunek::generuj(QString("5260250274"))), QString("Narodowy Bank Polski"));
    EXPECT_EQ(Bank::nazwa(MikroRachunek::generuj(QString("0000000000"))), QString("Narodowy Bank Polski"));
    // The contribution account carries 6000 in the place of the bank number, which the table does
    // not list.
    EXPECT_EQ(Bank::nazwa(NRS::generuj(QString("5260250274"))), QString());
}
