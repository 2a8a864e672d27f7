// What the forms tree of a set holds in each layout, and what its items open.
#include "SrodowiskoMenu.h"

#include "annual/document/Serializator.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

class StrukturaMenuTest : public ::testing::Test {
protected:
    SrodowiskoMenu s;

    QString otwiera(const QString &sciezka)
    {
        MenuFormularzyFormularz *e = s.element(sciezka);
        // A missing item gets its own text, because an empty string already means that the item
        // exists and opens nothing.
        if (!e)
            return QStringLiteral("(brak elementu)");
        // Calls left over from earlier clicks are dropped, so the result belongs to this click
        // alone.
        s.wywolania();
        s.kliknij(e);
        return s.wywolania().join(QLatin1Char(' '));
    }
};

TEST_F(StrukturaMenuTest, NiezainicjalizowanyZestawDajePusteDrzewo)
{
    FormularzZestawienie &z = s.zestaw(1);
    z.lPit37[1] = true;
    // The flag for PIT-37 is set, yet the tree stays empty until StworzFormularze() has run on the
    // set.
    oSerializator().stworzMenu();
    EXPECT_EQ(s.zrzut(), "");
    z.StworzFormularze();
    oSerializator().stworzMenu();
    // A return without attachments is a single leaf with image 4, not a group. Its info is the
    // form code followed by the person counted from 0, so the taxpayer's PIT37 reads "PIT370".
    EXPECT_EQ(s.zrzut(), "Pit-37 [4] PIT370");
    EXPECT_EQ(otwiera("Pit-37"), "PIT37(0)");
}

TEST_F(StrukturaMenuTest, UkladPojedynczy)
{
    FormularzZestawienie &z = s.zestaw(1);
    z.lPit36[1] = z.lPit37[1] = true; // PIT-36 wins
    // Three copies still give one Pit/B row in the tree below, and its info and call are those of
    // copy 0.
    z.nPit36PitB[1] = 3;
    z.nPit36PitO[1] = 1;
    z.lPit38[1] = true;
    z.lPit38OrdZU[1] = true;
    z.lDsf1[1] = z.lDsf1OrdZU[1] = true;
    z.lPit36L[1] = z.lPit28[1] = true; // PIT-36L wins
    z.nPit36LPitO[1] = 1;
    z.lPit36LPitIP[1] = true;
    z.lPitD = z.lPit2K = true;
    z.nPitZG[1] = 2;
    z.lPitM[1] = true;
    s.stworz();
    // The number in brackets is the image. In this layout 3 marks a group, 4 a return or a form
    // standing at the top level, and 5 an attachment under its return. A return with attachments
    // appears twice: as the group and as the group's first child, which is the one that opens it.
    EXPECT_EQ(s.zrzut(), "Pit-36 [3]\n"
                         "  Pit-36 [4] PIT360\n"
                         "  Pit/B [5] PITB000\n"
                         "  Pit/O [5] PITO01\n"
                         "Pit-38 [3]\n"
                         "  Pit-38 [4] PIT380\n"
                         "  Ord-ZU [5] ORDZU0_38\n"
                         "Dsf-1 [3]\n"
                         "  Dsf-1 [4] DSF10\n"
                         "  Ord-ZU [5] ORDZU0_DSF1\n"
                         "Pit-36L [3]\n"
                         "  Pit-36L [4] PIT36L0\n"
                         "  Pit/O [5] PITO010\n"
                         "  Pit/IP [5] PITIP010\n"
                         "Pit/D [4] PITD0\n"
                         "Pit-2K [4] PIT2K0\n"
                         "Pit/ZG [4] PITZG00\n"
                         "Pit/M [4] PITM0");
    // One entry per kind, opening the first copy.
    EXPECT_EQ(otwiera("Pit-36/Pit/B"), "PITB(0,0,0)");
    // The same kind of attachment opens differently depending on its return: the second argument
    // of PITO is 1 under PIT-36 and 4 under PIT-36L.
    EXPECT_EQ(otwiera("Pit-36/Pit/O"), "PITO(0,1,0)");
    EXPECT_EQ(otwiera("Pit-36L/Pit/O"), "PITO(0,4,0)");
    EXPECT_EQ(otwiera("Pit-36L/Pit/IP"), "PITIP(0,4)");
    EXPECT_EQ(otwiera("Dsf-1/Ord-ZU"), "ORDZU(0,7)");
    EXPECT_EQ(otwiera("Pit/D"), "PITD()");
    EXPECT_EQ(otwiera("Pit-2K"), "PIT2K()");
    EXPECT_EQ(otwiera("Pit/ZG"), "PITZG(0,0)");
    // A group node opens nothing.
    EXPECT_EQ(otwiera("Pit-36"), "");
}

TEST_F(StrukturaMenuTest, UkladPojedynczyPit28)
{
    FormularzZestawienie &z = s.zestaw(1);
    z.lPit37[1] = true;
    z.lPit37OrdZU[1] = true;
    // PIT-36L is not set here, so PIT-28 gets its place in the tree, unlike in the test above
    // where both were set.
    z.lPit28[1] = true;
    z.nPit28Pit28B[1] = 1;
    z.nPit28PitO[1] = 2;
    z.lPit28OrdZU[1] = true;
    s.stworz();
    // Ord-ZU has image 4 under Pit-28 and 5 under Pit-37, so the image cannot be derived from the
    // kind of form alone.
    EXPECT_EQ(s.zrzut(), "Pit-37 [3]\n"
                         "  Pit-37 [4] PIT370\n"
                         "  Ord-ZU [5] ORDZU0_37\n"
                         "Pit-28 [3]\n"
                         "  Pit-28 [4] PIT280\n"
                         "  Pit-28/B [5] PIT28B00\n"
                         "  Pit/O [5] PITO03\n"
                         "  Ord-ZU [4] ORDZU0_28");
    EXPECT_EQ(otwiera("Pit-28/Pit-28/B"), "PIT28B(0,0)");
    EXPECT_EQ(otwiera("Pit-28/Pit/O"), "PITO(0,3,0)");
    EXPECT_EQ(otwiera("Pit-28/Ord-ZU"), "ORDZU(0,1)");
}

TEST_F(StrukturaMenuTest, UkladWspolnyZalacznikiPit36NaOsobe)
{
    FormularzZestawienie &z = s.zestaw(2);
    // The joint return is stored under index 1, while its attachments are counted for each person
    // separately.
    z.lPit36[1] = true;
    z.nPit36PitB[2] = 1;
    z.lPit36PitIP[2] = true;
    z.nPit36PitDS[1] = z.nPit36PitDS[2] = 1;
    z.lPit36OrdZU[1] = true;
    s.stworz();
    // An attachment kind becomes a group holding just the persons who have it, so Pit/B has a
    // Małżonek row and no Podatnik row. Ord-ZU belongs to the return itself and gets no person
    // level.
    EXPECT_EQ(s.zrzut(), "Pit-36 [3]\n"
                         "  Pit-36 [4] PIT360\n"
                         "  Pit/B [3]\n"
                         "    Małżonek [7] PITB100\n"
                         "  Pit/IP [3]\n"
                         "    Małżonek [7] PITIP100\n"
                         "  Pit/DS [3]\n"
                         "    Podatnik [6] PITDS000\n"
                         "    Małżonek [7] PITDS100\n"
                         "  Ord-ZU [5] ORDZU0_36");
    EXPECT_EQ(otwiera("Pit-36/Pit/B/Małżonek"), "PITB(1,0,0)");
    // The second argument is 0 because the set is joint; the separate layout gives 1 for the same
    // attachment to PIT-36.
    EXPECT_EQ(otwiera("Pit-36/Pit/IP/Małżonek"), "PITIP(1,0)");
    EXPECT_EQ(otwiera("Pit-36/Pit/DS/Podatnik"), "PITDS(0,0,0)");
}

TEST_F(StrukturaMenuTest, UkladWspolnyZwrotyOsob)
{
    FormularzZestawienie &z = s.zestaw(2);
    z.lPit37[1] = true;
    z.lPit38[1] = z.lPit38[2] = true;
    z.lPit38OrdZU[2] = true;
    z.lPit39[2] = true;
    z.nPitZG[2] = 1;
    z.lPitM[1] = true;
    z.lPit28[1] = true;
    s.stworz();
    // The person level takes two shapes. The spouse's Ord-ZU makes both persons under Pit-38
    // groups, while under Pit-39, which has no attachments, the Małżonek row is the form itself.
    // The taxpayer's PIT-28 stands at the top without a person level, but Pit/M keeps one even for
    // a single person.
    EXPECT_EQ(s.zrzut(), "Pit-37 [4] PIT370\n"
                         "Pit-38 [3]\n"
                         "  Podatnik [3]\n"
                         "    Pit-38 [6] PIT380\n"
                         "  Małżonek [3]\n"
                         "    Pit-38 [7] PIT381\n"
                         "    Ord-ZU [5] ORDZU1_38\n"
                         "Pit-39 [3]\n"
                         "  Małżonek [7] PIT391\n"
                         "Pit-28 [4] PIT280\n"
                         "Pit/ZG [3]\n"
                         "  Małżonek [7] PITZG10\n"
                         "Pit/M [3]\n"
                         "  Podatnik [6] PITM0");
    EXPECT_EQ(otwiera("Pit-38/Małżonek/Ord-ZU"), "ORDZU(1,5)");
    // The path ends at the person, because that row carries the form and opens it.
    EXPECT_EQ(otwiera("Pit-39/Małżonek"), "PIT39(1)");
    EXPECT_EQ(otwiera("Pit/ZG/Małżonek"), "PITZG(1,0)");
}

TEST_F(StrukturaMenuTest, UkladWspolnyPit36LIPit28KazdegoZMalzonkow)
{
    FormularzZestawienie &z = s.zestaw(2);
    z.lPit37[1] = true;
    z.lPit36L[1] = z.lPit36L[2] = true;
    z.nPit36LPitB[2] = 1;
    z.nPit36LPitO[1] = z.nPit36LPitO[2] = 1; // a joint set has the taxpayer's only
    s.stworz();
    // Both spouses file PIT-36L, so it is split by person. The PIT/O set for the spouse above
    // leaves no row.
    EXPECT_EQ(s.zrzut(), "Pit-37 [4] PIT370\n"
                         "Pit-36L [3]\n"
                         "  Podatnik [3]\n"
                         "    Pit-36L [6] PIT36L0\n"
                         "    Pit/O [5] PITO010\n"
                         "  Małżonek [3]\n"
                         "    Pit-36L [7] PIT36L1\n"
                         "    Pit/B [5] PITB110");
    EXPECT_EQ(otwiera("Pit-36L/Małżonek/Pit-36L"), "PIT36L(1)");
    EXPECT_EQ(otwiera("Pit-36L/Małżonek/Pit/B"), "PITB(1,1,0)");

    // This opens a new set, so z must not be used from here on.
    FormularzZestawienie &m = s.zestaw(2);
    m.lPit36L[1] = true;
    m.lPit28[2] = true;
    s.stworz();
    // The taxpayer's PIT-36L alone is a plain leaf, but the spouse's PIT-28 alone keeps the person
    // level, which shows whose form it is.
    EXPECT_EQ(s.zrzut(), "Pit-36L [4] PIT36L0\n"
                         "Pit-28 [3]\n"
                         "  Małżonek [7] PIT281");
    EXPECT_EQ(otwiera("Pit-28/Małżonek"), "PIT28(1)");
}

TEST_F(StrukturaMenuTest, UkladOddzielny)
{
    FormularzZestawienie &z = s.zestaw(3);
    z.lPit36[1] = true;
    z.lPit36PitIP[1] = true;
    z.nPit36PitO[1] = 1;
    z.lPit36OrdZU[1] = true;
    z.lPitD = z.lPit2K = true;
    // With the value 2, PIT/D and PIT-2K are placed under the spouse.
    z.nPitDKogo = 2;
    s.stworz();
    // Here the person is the outer level and the returns lie beneath it. Pit/IP and Pit/O under
    // Pit-36 have image 4, while under Pit-36L in the next test they have 5. The info of Pit/D and
    // Pit-2K carries no person digit, unlike "PITD0" in the single layout.
    EXPECT_EQ(s.zrzut(), "Podatnik [3]\n"
                         "  Pit-36 [3]\n"
                         "    Pit-36 [4] PIT360\n"
                         "    Pit/IP [4] PITIP000\n"
                         "    Pit/O [4] PITO01\n"
                         "    Ord-ZU [5] ORDZU0_36\n"
                         "Małżonek [3]\n"
                         "  Pit/D [4] PITD\n"
                         "  Pit-2K [4] PIT2K");
    EXPECT_EQ(otwiera("Podatnik/Pit-36/Pit/IP"), "PITIP(0,1)");

    // A spouse who files nothing still has a node; 0 is the separate layout too.
    FormularzZestawienie &zero = s.zestaw(0);
    zero.lPit39[1] = true;
    s.stworz();
    EXPECT_EQ(s.zrzut(), "Podatnik [3]\n"
                         "  Pit-39 [4] PIT390\n"
                         "Małżonek [3]");
}

TEST_F(StrukturaMenuTest, UkladOddzielnyPit36LZPitOIPitIP)
{
    FormularzZestawienie &z = s.zestaw(3);
    z.lPit36L[2] = true;
    z.nPit36LPitB[2] = 1;
    z.nPit36LPitO[2] = 1;
    z.lPit36LPitIP[2] = true;
    z.lPit36LPitZ[2] = true;
    z.lPit36LOrdZU[2] = true;
    s.stworz();
    // The digits of "PITB110" match the arguments of PITB(1,1,0): the spouse, a PIT-36L parent and
    // the first copy.
    EXPECT_EQ(s.zrzut(), "Podatnik [3]\n"
                         "Małżonek [3]\n"
                         "  Pit-36L [3]\n"
                         "    Pit-36L [4] PIT36L1\n"
                         "    Pit/B [5] PITB110\n"
                         "    Pit/O [5] PITO110\n"
                         "    Pit/IP [5] PITIP110\n"
                         "    Pit/Z [5] PITZ11\n"
                         "    Ord-ZU [5] ORDZU1_36L");
    // The spouse's PIT/O under PIT-36L appears and opens here, whereas the joint layout leaves it
    // out.
    EXPECT_EQ(otwiera("Małżonek/Pit-36L/Pit/O"), "PITO(1,4,0)");
    EXPECT_EQ(otwiera("Małżonek/Pit-36L/Pit/IP"), "PITIP(1,4)");
    EXPECT_EQ(otwiera("Małżonek/Pit-36L/Pit/Z"), "PITZ(1,1)");
    EXPECT_EQ(otwiera("Małżonek/Pit-36L/Ord-ZU"), "ORDZU(1,3)");
}

TEST_F(StrukturaMenuTest, ZamknietaBramkaKontroleraNicNieOtwiera)
{
    FormularzZestawienie &z = s.zestaw(1);
    z.lPit37[1] = true;
    s.stworz();
    // This closes the controller's gate after the tree was built; the items stay in place and can
    // still be found.
    oSerializator().wlacz(false);
    MenuFormularzyFormularz *e = s.element("Pit-37");
    ASSERT_NE(e, nullptr);
    s.kliknij(e);
    EXPECT_TRUE(s.wywolania().isEmpty());
    // Calling the action directly goes round the tree's own click handling, so the refusal comes
    // from the action, which returns 1 instead of true.
    EXPECT_EQ(e->onClick(), Value(1));
    oSerializator().wlacz(true);
    // The same item works again once the gate is open, without a rebuild. The single call checked
    // next also shows that the refused one above recorded nothing.
    EXPECT_EQ(e->onClick(), Value(true));
    EXPECT_EQ(s.wywolania(), QStringList{"PIT37(0)"});
}

TEST_F(StrukturaMenuTest, PrzebudowaZostawiaBramkiJakZastala)
{
    FormularzZestawienie &z = s.zestaw(1);
    z.lPit37[1] = true;
    z.StworzFormularze();
    oSerializator().wlacz(true);
    // The two gates start out different, controller open and tree closed, so the checks can tell
    // them apart. After a rebuild the tree's own gate is open even though it was closed before.
    s.menu->wlacz(false);
    oSerializator().stworzMenu();
    EXPECT_TRUE(oSerializator().AktywneMenu());
    EXPECT_TRUE(s.menu->wlaczony());
    // The controller's flag is put back, not forced on.
    oSerializator().wlacz(false);
    oSerializator().stworzMenu();
    EXPECT_FALSE(oSerializator().AktywneMenu());
    EXPECT_TRUE(s.menu->wlaczony());
}

} // namespace
} // namespace kl::test
