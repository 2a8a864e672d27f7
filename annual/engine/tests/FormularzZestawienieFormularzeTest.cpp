/*
 * Checks which forms a set creates from its flags and counters, in what order, and how they are
 * found again. Flags choose the returns and counters the number of attachment copies for each
 * person; one call turns them into a list of value stores, and searches then match person, form,
 * copy number and parent return. The settlement type decides whether the spouse's entries are
 * used. Since the first fit in list order answers a search, the creation order matters to the
 * results as well.
 */
#include "TestoweFormularze.h"

#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// Each form as "person:id:copy:parent", absent values empty.
QStringList opis(const std::vector<std::shared_ptr<FormularzDane>> &lista)
{
    QStringList wynik;
    for (const auto &fd : lista)
        wynik << QStringLiteral("%1:%2:%3:%4")
                     .arg(fd->nSklada ? QString::number(*fd->nSklada) : QString(), fd->cFormularz,
                          fd->nZalacznikNr ? QString::number(*fd->nZalacznikNr) : QString(),
                          fd->cZalacznikDo.value_or(QString()));
    return wynik;
}

class Formularze : public ::testing::Test {
protected:
    // Declared before the set on purpose: members are built in this order and destroyed in
    // reverse, so the profile is in place for the set's whole life.
    ProfilTestowy profil;
    FormularzZestawienie z;
};

} // namespace

TEST_F(Formularze, SingleTaxpayerFormsComeInTheFixedOrder)
{
    z.lPit36[1] = true;
    // A counter of 2 gives copies numbered 1 and 2. Attachments follow their own counters: the
    // PIT-28/B below is created although the taxpayer's PIT-28 flag is not set.
    z.nPit36PitO[1] = 2;
    z.nPit36PitB[1] = 1;
    z.lPit2K = z.lPitD = true;
    z.lPit36OrdZU[1] = true;
    z.nPitZG[1] = 1;
    z.lDsf1[1] = true;
    z.lPit36PitIP[1] = true;
    z.nPit28Pit28B[1] = 1;
    z.lPit28[2] = true; // a single taxpayer's set has no spouse forms
    z.StworzFormularze();
    // Set-wide forms come first and have no person. The ORD-ZU has a parent but no copy number,
    // while the PIT-28/B and PIT/ZG have a copy number but no parent.
    EXPECT_EQ(
        opis(z.aFormularzDane),
        (QStringList{":PIT2K::", ":PITD::", "1:PIT36::", "1:PITO:1:PIT36", "1:PITO:2:PIT36", "1:ORDZU::PIT36",
                     "1:PIT28B:1:", "1:PITB:1:PIT36", "1:PITIP:1:PIT36", "1:PITZG:1:", "1:DSF1::"}));
    EXPECT_TRUE(z.Zainicjalizowany());

    z.lPit37[1] = true;
    z.StworzFormularze(); // runs once per emptying
    // The PIT-37 flag set after the first run adds nothing, because the list is already filled.
    EXPECT_EQ(z.aFormularzDane.size(), 11u);
}

TEST_F(Formularze, JointSetKeepsPitOAndJointReturnsForTheTaxpayer)
{
    z.nSklada = 2;
    // In a joint set the spouse's PIT-37 flag and PIT/O counters are ignored, but PIT-28, PIT-36L
    // and the PIT/B of the latter are still created for person 2.
    z.lPit37[1] = z.lPit37[2] = true;
    z.nPit37PitO[2] = 2;
    z.nPit28PitO[2] = 1;
    z.lPit28[2] = true;
    z.nPit36LPitB[2] = 1;
    z.lPit36L[2] = true;
    z.StworzFormularze();
    EXPECT_EQ(opis(z.aFormularzDane),
              (QStringList{"1:PIT37::", "2:PIT28::", "2:PIT36L::", "2:PITB:1:PIT36L"}));
}

TEST_F(Formularze, SeparateSettlementRunsLoopAForBothBeforeLoopB)
{
    z.nSklada = 3;
    for (int o = 1; o <= 2; ++o) {
        z.lPit36[o] = true;
        z.nPit36PitO[o] = 1;
    }
    z.lPit28[1] = true;
    z.StworzFormularze();
    // Both persons' PIT-36 with attachments come before the taxpayer's PIT-28, so the list is not
    // grouped by person.
    EXPECT_EQ(opis(z.aFormularzDane),
              (QStringList{"1:PIT36::", "1:PITO:1:PIT36", "2:PIT36::", "2:PITO:1:PIT36", "1:PIT28::"}));
}

TEST_F(Formularze, FindingFollowsTheMatchRuleAndNeedsTheParentReturn)
{
    z.nSklada = 2;
    z.lPit37[1] = true;
    z.nPit37PitO[1] = 1;
    z.lPitD = true;
    z.nPit36PitO[1] = 2;
    z.StworzFormularze();
    // Added by hand, since a joint set creates no PIT/O for the spouse from the counters.
    z.StworzFormularz(2, QStringLiteral("PITO"), 1, QStringLiteral("PIT37"));
    // The joint PIT-37 is the taxpayer's: the spouse's PIT/O is found while it is in the set.
    const auto pito = z.ZnajdzFormularz(2, QStringLiteral("PITO"), 1, QStringLiteral("PIT37"));
    ASSERT_TRUE(pito);
    EXPECT_EQ(pito, z.aFormularzDane.back());
    const auto pit37 = z.aFormularzDane[1];
    ASSERT_EQ(pit37->cFormularz, QStringLiteral("PIT37"));
    // The local pointer keeps the store alive while it is out of the list. It goes back to the
    // same index because the last check of this test relies on positions.
    z.aFormularzDane.erase(z.aFormularzDane.begin() + 1);
    EXPECT_FALSE(z.ZnajdzFormularz(2, QStringLiteral("PITO"), 1, QStringLiteral("PIT37")));
    z.aFormularzDane.insert(z.aFormularzDane.begin() + 1, pit37);
    // No PIT-36 in the set: its PIT/O copies are not found.
    EXPECT_FALSE(z.ZnajdzFormularz(1, QStringLiteral("PITO"), 1, QStringLiteral("PIT36")));
    // Adding the return is enough to make its waiting PIT/O copies visible. Copies 1 and 2 exist,
    // so 3 is still not found.
    z.StworzFormularz(1, QStringLiteral("PIT36"));
    EXPECT_TRUE(z.ZnajdzFormularz(1, QStringLiteral("PITO"), 2, QStringLiteral("PIT36")));
    EXPECT_FALSE(z.ZnajdzFormularz(1, QStringLiteral("PITO"), 3, QStringLiteral("PIT36")));
    // The set-wide PIT/D fits any person.
    const auto pitd = z.ZnajdzFormularz(2, QStringLiteral("PITD"));
    ASSERT_TRUE(pitd);
    EXPECT_EQ(pitd->nSklada, std::nullopt);
    // The empty text is a parent value: the check runs and finds no form "".
    EXPECT_FALSE(z.ZnajdzFormularz(1, QStringLiteral("PIT36"), 1, QString()));
    // Criteria of the wrong kind find nothing.
    EXPECT_FALSE(z.ZnajdzFormularz(KryteriaFormularza{Value("1"), Value("PIT36"), Value(), Value()}));
    EXPECT_FALSE(z.ZnajdzFormularz(KryteriaFormularza{Value(1), Value(36), Value(), Value()}));
    EXPECT_TRUE(z.ZnajdzFormularz(KryteriaFormularza{Value(1), Value("PIT36"), Value(), Value()}));
    // Without the parent the first PIT/O in list order answers.
    EXPECT_EQ(z.ZnajdzFormularz(std::nullopt, QStringLiteral("PITO")), z.aFormularzDane[2]);
}

TEST_F(Formularze, WybierzWszystkieListsEveryFitInListOrder)
{
    z.nSklada = 3;
    z.lPit36[1] = z.lPit36L[2] = true;
    z.nPit36PitB[1] = 2;
    z.nPit36LPitB[1] = 1;
    z.nPit36PitB[2] = 1;
    z.StworzFormularze();
    // Criteria left out fit anything. The PIT/B of the PIT-36L comes before those of the PIT-36
    // for the same person, as in the list itself.
    EXPECT_EQ(opis(z.WybierzWszystkie(std::nullopt, QStringLiteral("PITB"))),
              (QStringList{"1:PITB:1:PIT36L", "1:PITB:1:PIT36", "1:PITB:2:PIT36", "2:PITB:1:PIT36"}));
    EXPECT_EQ(opis(z.WybierzWszystkie(1, QStringLiteral("PITB"), std::nullopt, QStringLiteral("PIT36"))),
              (QStringList{"1:PITB:1:PIT36", "1:PITB:2:PIT36"}));
    // No parent check: the PIT/B of a PIT-36L the taxpayer does not have is listed.
    EXPECT_EQ(z.WybierzWszystkie(1, QStringLiteral("PITB"), std::nullopt, QStringLiteral("PIT36L")).size(),
              1u);
    EXPECT_TRUE(z.WybierzWszystkie(1, QStringLiteral("PIT99")).empty());
}

TEST_F(Formularze, AktywizujFormularzSetsTheShownStoreOrNone)
{
    z.lPit37[1] = true;
    z.StworzFormularze();
    z.AktywizujFormularz(1, QStringLiteral("PIT37"));
    EXPECT_EQ(oAktywnyFormularzDane(), z.aFormularzDane[0]);
    z.AktywizujFormularz(1, QStringLiteral("PIT36"));
    // A failed search clears the active store; keeping the previous one would leave the PIT-37
    // active.
    EXPECT_EQ(oAktywnyFormularzDane(), nullptr);
}

TEST_F(Formularze, AttachmentOwnerFollowsTheSettlementType)
{
    // Person 2 is asked for each time. A single set answers 1, a joint one keeps the spouse only
    // for PIT-36L out of the two returns tried, and a separate one takes the person as given.
    EXPECT_EQ(z.UstalKtoSkladaDlaZalacznika(2, QStringLiteral("PIT36L")), 1);
    z.nSklada = 2;
    EXPECT_EQ(z.UstalKtoSkladaDlaZalacznika(2, QStringLiteral("PIT28")), 1);
    EXPECT_EQ(z.UstalKtoSkladaDlaZalacznika(2, QStringLiteral("PIT36L")), 2);
    z.nSklada = 3;
    EXPECT_EQ(z.UstalKtoSkladaDlaZalacznika(2, QStringLiteral("PIT37")), 2);
}

TEST_F(Formularze, StworzFormularzUsesDefaultsAndKeepsAnUnknownForm)
{
    // Called without arguments it uses person 1 and an empty identifier. No such form is in the
    // profile, so the store is still added to the list but has no positions.
    z.StworzFormularz();
    ASSERT_EQ(z.aFormularzDane.size(), 1u);
    EXPECT_EQ(z.aFormularzDane[0]->cFormularz, QString());
    EXPECT_EQ(z.aFormularzDane[0]->nSklada, 1);
    EXPECT_TRUE(z.aFormularzDane[0]->aPole.empty());
}

TEST(FormularzeStarszychLat, OlderYearsFindWithoutTheParentCheck)
{
    // Both years accept an attachment whose return is absent, which the 2024 search refuses.
    for (int rok : {2023, 2021}) {
        SCOPED_TRACE(rok);
        ProfilTestowy profil(rok);
        FormularzZestawienie z;
        z.nPit36PitO[1] = 1; // a PIT/O whose PIT-36 is not in the set
        z.StworzFormularze();
        EXPECT_TRUE(z.ZnajdzFormularz(1, QStringLiteral("PITO"), 1, QStringLiteral("PIT36")));
        // A criterion of another kind never equals a member, checked or not.
        EXPECT_FALSE(z.ZnajdzFormularz(KryteriaFormularza{Value("1"), Value(), Value(), Value()}));
    }
}
