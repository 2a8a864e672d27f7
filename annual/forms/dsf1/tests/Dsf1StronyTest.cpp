/*
 * Tests the DSF-1 pages on a live set of two spouses: opening and computing, the identifier check,
 * and the attachment shown for a correction. The fixture creates a form for each spouse and makes
 * the set active, and the tests then work through the global pages and data as the program does.
 */
#include "annual/forms/dsf1/Dsf1Strony.h"
#include "annual/document/Serializator.h"
#include "annual/engine/CPole.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzOtwieranie.h"
#include "annual/engine/FormularzUruchom.h"
#include "annual/engine/FormularzWydruk.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/shell/KLGrupaZakladek.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/tests/PorzadkiFormularza.h"
#include "annual/shell/tree/MenuFormularzy.h"
#include "suite/core/widgets/tree/ElementDrzewa.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/functions/ScriptedDialogs.h"
#include "testsupport/Snapshot.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// The main window's drawing area and a set of spouses, each with a DSF-1.
class Dsf1StronyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kl::test::przygotujObszarFormularza(okno);
        z = std::make_shared<FormularzZestawienie>();
        // The joint mode and the flags are set before StworzFormularze, which creates the forms
        // from them.
        z->nSklada = 2;
        z->lDsf1[1] = true;
        z->lDsf1[2] = true;
        // Element 3 is the surname mirrored in position 8, page field 11.
        z->aDaneOsobowe[1][3] = QStringLiteral("Wiśniewska");
        // Only person 1 gets a NIP, so the check can be seen to complain about the spouse.
        z->aDaneOsobowe[1][1] = QStringLiteral("1234563218");
        z->aDaneOsobowe[2][3] = QStringLiteral("Wiśniewski");
        z->StworzFormularze();
        oAktywneZestawienie() = z;
    }
    void TearDown() override
    {
        kl::test::zamknijFormularzIZestaw();
    }

    ScriptedDialogs dialogi;
    QWidget okno;
    std::shared_ptr<FormularzZestawienie> z;
};

} // namespace

TEST_F(Dsf1StronyTest, OpensTwoPagesWithTheirFieldsFilledFromTheData)
{
    ASSERT_TRUE(URUCHOMDSF1(0));
    ASSERT_TRUE(URUCHOMDSF1(0)); // opening again builds the pages anew
    ASSERT_EQ(F().size(), 2u);
    Formularz &s1 = *F()[0];
    EXPECT_EQ(s1.ilPole, 31);
    EXPECT_EQ(F()[1]->ilPole, 0);
    EXPECT_EQ(stanFormularzy().TypFormularza, std::optional<int>(23));
    // Typing is refused in the office-use, year and computed fields only.
    for (int n : {4, 5, 6, 26, 27, 28, 30})
        EXPECT_FALSE(s1.pole(n)->editable) << n;
    for (int n : {7, 11, 23, 24, 25, 29, 31})
        EXPECT_TRUE(s1.pole(n)->editable) << n;
    // The office-use boxes keep their shading under the two fields.
    EXPECT_FALSE(s1.pole(4)->kolorTla);
    EXPECT_FALSE(s1.pole(5)->kolorTla);
    EXPECT_EQ(s1.pole(7)->kolorTla, 0);
    EXPECT_EQ(s1.pole(11)->trescwpisana(), QStringLiteral("Wiśniewska"));
    // Position 4 is the profile year plus one, so 2025 goes with a 2024 profile.
    EXPECT_EQ(s1.pole(6)->trescwpisana(), QStringLiteral("2025"));
    kl::test::saveSnapshot(&okno, QStringLiteral("dsf1-strona1"));

    // An income typed on the page is taken over and the levy computed.
    s1.pole(23)->tresc = QStringLiteral("1234567.89");
    // Setting tresc alone computes nothing; the change call moves field 23 to position 20 and runs
    // the rules.
    ZMIANADSF1(1, 23);
    EXPECT_EQ(oAktywnyFormularzDane()->Pole(20), QStringLiteral("1234567.89"));
    // The 234567.89 above the threshold rounds to 234568; 4% of it is 9382.72, rounded to 9383.
    EXPECT_EQ(s1.pole(30)->trescwpisana(), QStringLiteral("9383.00"));

    // The spouse's declaration of a joint settlement is the spouse's.
    ASSERT_TRUE(URUCHOMDSF1(1));
    // Read through F() again, because opening replaced the pages and s1 belongs to the earlier
    // ones.
    EXPECT_EQ(F()[0]->pole(11)->trescwpisana(), QStringLiteral("Wiśniewski"));
}

TEST_F(Dsf1StronyTest, CheckAsksForAnIdentifierOnlyWhenBothAreEmpty)
{
    ASSERT_TRUE(URUCHOMDSF1(0));
    FormularzPoprawny().clear();
    SPRAWDZFORMULARZDSF1();
    // One entry, the form's name, means no complaint.
    ASSERT_EQ(FormularzPoprawny().size(), 1u);
    EXPECT_EQ(FormularzPoprawny()[0].first, QStringLiteral("DSF-1"));

    ASSERT_TRUE(URUCHOMDSF1(1)); // the spouse has neither NIP nor PESEL
    FormularzPoprawny().clear();
    SPRAWDZFORMULARZDSF1();
    ASSERT_EQ(FormularzPoprawny().size(), 2u);
    EXPECT_EQ(FormularzPoprawny()[1], (WpisSprawdzenia{QStringLiteral("w poz.1"), false}));

    // No DSF-1 for the person: nothing opens.
    z->OdlaczFormularz(2, QStringLiteral("DSF1"));
    EXPECT_FALSE(URUCHOMDSF1(1));
}

TEST_F(Dsf1StronyTest, ChoosingACorrectionShowsItsJustificationInTheFormsTree)
{
    MenuFormularzy drzewo(&okno);
    GOkno().oMenu = &drzewo;
    oSerializator().stworzMenu();
    const auto podpisy = [&drzewo] {
        QStringList p;
        // A std::function, since a plain lambda cannot call itself by name; the captions are
        // collected anew on each call and so show the rebuilt tree.
        std::function<void(QTreeWidgetItem *)> zbierz = [&](QTreeWidgetItem *w) {
            for (ElementDrzewa *e : DrzewoSkalowalne::dzieci(w)) {
                p << e->caption();
                zbierz(e);
            }
        };
        zbierz(drzewo.rootItem());
        return p;
    };
    EXPECT_FALSE(podpisy().contains(QStringLiteral("Ord-ZU")));
    const auto fd = z->ZnajdzFormularz(1, QStringLiteral("DSF1"));
    ASSERT_TRUE(fd);
    fd->TSub(6, 1, QStringLiteral("2"));
    // TSub only stores the purpose; Oblicz for position 6 runs the rules that add the attachment
    // and rebuild the tree.
    fd->Oblicz(6);
    EXPECT_TRUE(podpisy().contains(QStringLiteral("Ord-ZU"))) << podpisy().join(' ').toStdString();
    fd->TSub(6, 1, QStringLiteral("1"));
    fd->Oblicz(6);
    EXPECT_FALSE(podpisy().contains(QStringLiteral("Ord-ZU")));
    // The tree is local, so the global pointer is cleared before it is destroyed.
    GOkno().oMenu = nullptr;
}
