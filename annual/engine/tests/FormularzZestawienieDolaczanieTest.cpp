/*
 * Checks how forms are attached to a set and detached from it. The set keeps the same facts twice,
 * as a list of form objects and as flags and counters by person and parent, and both must change
 * together. DodajFormularz either extends both or leaves the list as it was, without raising an
 * error, so the tests compare the whole list. OdlaczFormularz removes a form, numbers the
 * remaining copies again and can take dependent forms along.
 */
#include "TestoweFormularze.h"

#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

class Dolaczanie : public ::testing::Test {
protected:
    void SetUp() override { z.StworzFormularze(); }
    // Gives one entry per form, in list order, as person:form:copy:parent. A missing part stays
    // blank, so an ORD-ZU of person 2 for DSF1 reads "2:ORDZU::DSF1".
    QStringList opis() const
    {
        QStringList wynik;
        for (const auto &fd : z.aFormularzDane)
            wynik << QStringLiteral("%1:%2:%3:%4")
                         .arg(fd->nSklada ? QString::number(*fd->nSklada) : QString(), fd->cFormularz,
                              fd->nZalacznikNr ? QString::number(*fd->nZalacznikNr) : QString(),
                              fd->cZalacznikDo.value_or(QString()));
        return wynik;
    }

    ProfilTestowy profil;
    FormularzZestawienie z;
};

} // namespace

TEST_F(Dolaczanie, SingleFormsAreAttachedOnceAndOnlyWhereAllowed)
{
    z.nSklada = 3;
    z.DodajFormularz(1, QStringLiteral("PIT36"));
    z.DodajFormularz(1, QStringLiteral("PIT36"));
    z.DodajFormularz(1, QStringLiteral("PIT2K"));                          // needs PIT/D
    z.DodajFormularz(2, QStringLiteral("ORDZU"), QStringLiteral("PIT38")); // the spouse has no PIT-38
    z.DodajFormularz(1, QStringLiteral("PITB"), QStringLiteral("PIT37"));  // PIT/B only for PIT-36 or PIT-36L
    z.DodajFormularz(1, QStringLiteral("PITO"), QStringLiteral("PIT39"));
    // Only the first of the six calls has changed the list; the repeated PIT36 is dropped just
    // like the attachments that are not allowed.
    EXPECT_EQ(opis(), QStringList{"1:PIT36::"});
    // PIT/D has to come before PIT/2K, which was refused without it. It is stored without a person
    // although 2 is passed.
    z.DodajFormularz(2, QStringLiteral("PITD"));
    z.DodajFormularz(1, QStringLiteral("PIT2K"));
    z.DodajFormularz(2, QStringLiteral("DSF1"));
    z.DodajFormularz(2, QStringLiteral("ORDZU"), QStringLiteral("DSF1"));
    // Only person 2 has a DSF-1, so this ORD-ZU is refused for person 1.
    z.DodajFormularz(1, QStringLiteral("ORDZU"), QStringLiteral("DSF1"));
    // PIT/IP is accepted although the set holds no PIT-36L; the repeat on the next line adds
    // nothing.
    z.DodajFormularz(1, QStringLiteral("PITIP"), QStringLiteral("PIT36L"));
    z.DodajFormularz(1, QStringLiteral("PITIP"), QStringLiteral("PIT36L"));
    EXPECT_EQ(opis(), (QStringList{"1:PIT36::", ":PITD::", ":PIT2K::", "2:DSF1::", "2:ORDZU::DSF1",
                                   "1:PITIP:1:PIT36L"})); // a single PIT/IP has copy number 1
    EXPECT_TRUE(z.lPitD && z.lPit2K && z.lDsf1[2] && z.lDsf1OrdZU[2] && z.lPit36LPitIP[1]);
    EXPECT_FALSE(z.lDsf1OrdZU[1]);
}

TEST_F(Dolaczanie, CopiesAreCountedAndNumberedAgainAfterADetach)
{
    z.DodajFormularz(1, QStringLiteral("PIT36"));
    for (int i = 0; i < 3; ++i)
        z.DodajFormularz(1, QStringLiteral("PITO"), QStringLiteral("PIT36"));
    // Copies are counted separately for each parent, so this one starts again at 1.
    z.DodajFormularz(1, QStringLiteral("PITO"), QStringLiteral("PIT28"));
    // Index 3 is the third copy for PIT36. The text marks it so that it can be recognised under
    // its new number.
    z.aFormularzDane[3]->T(1, QStringLiteral("trzecia"));
    EXPECT_EQ(z.nPit36PitO[1], 3);
    // With copy 2 gone, the third copy moves up to number 2 and keeps its content. The PIT/O of
    // PIT28 keeps its number and its count.
    z.OdlaczFormularz(1, QStringLiteral("PITO"), 2, QStringLiteral("PIT36"));
    EXPECT_EQ(opis(), (QStringList{"1:PIT36::", "1:PITO:1:PIT36", "1:PITO:2:PIT36", "1:PITO:1:PIT28"}));
    EXPECT_EQ(z.nPit36PitO[1], 2);
    EXPECT_EQ(z.nPit28PitO[1], 1);
    EXPECT_EQ(z.aFormularzDane[2]->Pole(1), QStringLiteral("trzecia"));

    // These two have no parent, yet they are numbered from 1 as well.
    z.DodajFormularz(1, QStringLiteral("PITZG"));
    z.DodajFormularz(1, QStringLiteral("PIT28B"));
    EXPECT_EQ(opis().mid(4), (QStringList{"1:PITZG:1:", "1:PIT28B:1:"}));
    // Here the form is given as an object instead of by person, name and copy; its counter must
    // fall all the same.
    z.OdlaczFormularzWskazany(z.aFormularzDane[4]);
    EXPECT_EQ(z.nPitZG[1], 0);
    EXPECT_EQ(z.aFormularzDane.size(), 5u);
}

TEST_F(Dolaczanie, LastPitBOfAReturnClearsItsPitBRCount)
{
    z.nSklada = 3;
    z.DodajFormularz(2, QStringLiteral("PIT36L"));
    z.DodajFormularz(2, QStringLiteral("PITB"), QStringLiteral("PIT36L"));
    z.DodajFormularz(2, QStringLiteral("PITBR"), QStringLiteral("PIT36L"));
    // This was the only PIT/B of the return, so the PIT/BR goes too: its counter falls to zero and
    // its form leaves the list.
    z.OdlaczFormularz(2, QStringLiteral("PITB"), 1, QStringLiteral("PIT36L"));
    EXPECT_EQ(z.nPit36LPitB[2], 0);
    EXPECT_EQ(z.nPit36LPitBR[2], 0);
    EXPECT_EQ(opis(), (QStringList{"2:PIT36L::"}));
}

TEST_F(Dolaczanie, DetachingPitDTakesPit2KWithIt)
{
    z.DodajFormularz(1, QStringLiteral("PITD"));
    z.DodajFormularz(1, QStringLiteral("PIT2K"));
    // PIT/D is stored without a person, so none is given here.
    z.OdlaczFormularz(std::nullopt, QStringLiteral("PITD"));
    EXPECT_TRUE(z.aFormularzDane.empty());
    EXPECT_FALSE(z.lPitD);
    EXPECT_FALSE(z.lPit2K);
}

TEST_F(Dolaczanie, DetachedReturnLeavesItsAttachmentsToBeFoundAgain)
{
    z.DodajFormularz(1, QStringLiteral("PIT36"));
    z.DodajFormularz(1, QStringLiteral("PITO"), QStringLiteral("PIT36"));
    z.DodajFormularz(1, QStringLiteral("PITIP"), QStringLiteral("PIT36"));
    z.aFormularzDane[1]->T(2, QStringLiteral("ulga"));
    // Only the return itself goes. Its PIT/O and PIT/IP stay in the list and the PIT/O count stays
    // at 1.
    z.OdlaczFormularz(1, QStringLiteral("PIT36"));
    EXPECT_FALSE(z.lPit36[1]);
    EXPECT_EQ(z.nPit36PitO[1], 1);
    // Without its return a PIT/O is not found, so it cannot be detached.
    z.OdlaczFormularz(1, QStringLiteral("PITO"), 1, QStringLiteral("PIT36"));
    EXPECT_EQ(z.aFormularzDane.size(), 2u);
    // The return is appended again behind its old attachments. The PIT/O can be found once more,
    // with the text it had before.
    z.DodajFormularz(1, QStringLiteral("PIT36"));
    const auto pito = z.ZnajdzFormularz(1, QStringLiteral("PITO"), 1, QStringLiteral("PIT36"));
    ASSERT_TRUE(pito);
    EXPECT_EQ(pito->PoleWszystkie(2), QStringLiteral("ulga"));

    // PIT/IP can be detached without its copy number, although it carries number 1 in the list.
    z.OdlaczFormularz(1, QStringLiteral("PITIP"), std::nullopt, QStringLiteral("PIT36"));
    EXPECT_FALSE(z.lPit36PitIP[1]);
    EXPECT_EQ(opis(), (QStringList{"1:PITO:1:PIT36", "1:PIT36::"}));
    z.DodajFormularz(1, QStringLiteral("DSF1"));
    z.OdlaczFormularz(1, QStringLiteral("DSF1"));
    EXPECT_FALSE(z.lDsf1[1]);
    EXPECT_EQ(z.aFormularzDane.size(), 2u);
}
