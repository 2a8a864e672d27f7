/*
 * Checks how StawkiVAT picks the set of rates in force on a date, whether that set opens a
 * transition period, and how a code is carried from one date to another. The sets are state shared
 * by the whole class: a firm's rows replace the built-in ones, and the fixture calls initClass
 * around each test so that one test's sets do not reach the next.
 */
#include "FirmaVat.h"

#include "runtime/Conversions.h"
#include "suite/functions/ScriptedDialogs.h"

using namespace kl;
using namespace kl::test;

namespace {

class StawkiVATOkresyTest : public ::testing::Test {
protected:
    void SetUp() override { StawkiVAT::initClass(); }
    // Runs after the test body, when a firm declared there is already destroyed.
    void TearDown() override { StawkiVAT::initClass(); }
};

TEST_F(StawkiVATOkresyTest, AllCodesIsTheClassesOwnList)
{
    // The technical code 99 is not in this list, while the transitional codes 81 to 84 are.
    const std::vector<Decimal> kody = {22, 7, 12, 3, 0, -1, -2, 81, 82, 83, 84};
    EXPECT_EQ(StawkiVAT::wszystkieStawki(), kody);
    // Equal addresses show that both calls return a reference to one list.
    EXPECT_EQ(&StawkiVAT::wszystkieStawki(), &StawkiVAT::wszystkieStawki());
}

TEST_F(StawkiVATOkresyTest, TransitionFlagOfTheChosenSet)
{
    // The built-in sets open no transition period.
    for (const QDate &dzien : {QDate(1980, 1, 1), QDate(2010, 12, 31), QDate(2011, 1, 1), QDate()})
        for (int przesuniecie : {0, -1, -2}) {
            EXPECT_FALSE(StawkiVAT::okresPrzejsciowy(dzien, przesuniecie)) << przesuniecie;
        }

    FirmaVat firma;
    firma.zestawy1993i2011();
    EXPECT_TRUE(StawkiVAT::okresPrzejsciowy(QDate(2011, 3, 1)));
    EXPECT_TRUE(StawkiVAT::okresPrzejsciowy(QDate(2011, 1, 1)));
    EXPECT_TRUE(StawkiVAT::okresPrzejsciowy());
    // The set starts on its first day: 1 January 2011 has the flag, the day before still belongs
    // to the 1993 set. An offset of -1 steps one set back, and from the first set it stays there.
    EXPECT_FALSE(StawkiVAT::okresPrzejsciowy(QDate(2010, 12, 31)));
    EXPECT_FALSE(StawkiVAT::okresPrzejsciowy(QDate(2011, 3, 1), -1));
    EXPECT_FALSE(StawkiVAT::okresPrzejsciowy(QDate(2010, 3, 1)));
    EXPECT_FALSE(StawkiVAT::okresPrzejsciowy(QDate(2010, 3, 1), -1));
}

TEST_F(StawkiVATOkresyTest, FirstSetsFlagBeforeEverySet)
{
    FirmaVat firma;
    // With true the 1993 row has the flag as well, so dates before it and offsets past it also
    // read true.
    firma.zestawy1993i2011(true);
    EXPECT_TRUE(StawkiVAT::okresPrzejsciowy(QDate(1990, 1, 1)));
    EXPECT_TRUE(StawkiVAT::okresPrzejsciowy(QDate(2020, 1, 1), -5));
}

TEST_F(StawkiVATOkresyTest, CodeOnAnotherDate)
{
    ScriptedDialogs dialogi;
    const QDate grudzien2010(2010, 12, 31), styczen2011(2011, 1, 15);
    // Negative codes come back unchanged, even -3, which wszystkieStawki does not list.
    for (int kod : {-1, -2, -3})
        EXPECT_EQ(StawkiVAT::wDacie(kod, grudzien2010, styczen2011), Decimal(kod));
    EXPECT_EQ(StawkiVAT::wDacie(22, grudzien2010, grudzien2010), Decimal(22));
    // Both dates fall in the 2011 set, so nothing needs converting. Code 0 below crosses sets but
    // means 0% in both.
    EXPECT_EQ(StawkiVAT::wDacie(22, styczen2011, QDate(2011, 1, 20)), Decimal(22));
    EXPECT_EQ(StawkiVAT::wDacie(0, grudzien2010, styczen2011), Decimal(0));
    EXPECT_TRUE(dialogi.shown().empty());

    // 22% is gone in 2011: the user is told and the amount goes to not subject.
    EXPECT_EQ(StawkiVAT::wDacie(22, grudzien2010, styczen2011), Decimal(-2));
    const QString komunikat =
        QStringLiteral("Nie można było zamapować stawki VAT 22% z dnia ") + dtoc(grudzien2010) +
        QStringLiteral(" na stawkę w dniu ") + dtoc(styczen2011) +
        QStringLiteral(". Stawka automatycznie zostanie zamieniona na \"Nie podlega\". Sprawdź "
                       "czy daty są datami z sąsiednich okresów stawek VAT oraz czy "
                       "następujący okres jest okresem przejściowym.");
    EXPECT_EQ(dialogi.texts(DialogKind::Notice), QStringList{komunikat});

    // A transition period offers the old percentages under their own codes.
    FirmaVat firma;
    firma.zestawy1993i2011();
    // The old percentage decides the new code: 22% was slot A in 2010 and is carried into 2011 as
    // 81, 12% as 82 and 7% as 83.
    EXPECT_EQ(StawkiVAT::wDacie(22, grudzien2010, styczen2011), Decimal(81));
    EXPECT_EQ(StawkiVAT::wDacie(7, grudzien2010, styczen2011), Decimal(83));
    EXPECT_EQ(StawkiVAT::wDacie(12, grudzien2010, styczen2011), Decimal(82));
    // Still the one notice from before: conversions that succeed tell the user nothing.
    EXPECT_EQ(dialogi.shown().size(), 1u);
}

} // namespace
