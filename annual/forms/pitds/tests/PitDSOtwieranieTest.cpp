// Opening a copy of PIT/DS on the form pane: the copy added or found, the
// runtime's variables, the three pages filled from the copy and the copy
// panel, and what fails.
#include "annual/forms/pitds/PitDS.h"
#include "annual/forms/pitds/PitDSStrony.h"
#include "annual/forms/pitds/tests/ZestawPitDS.h"

#include "annual/engine/CPole.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzOtwieranie.h"
#include "annual/engine/FormularzUruchom.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/tests/PanelKopii.h"
#include "annual/engine/tests/PorzadkiFormularza.h"
#include "annual/shell/KLGrupaZakladek.h"
#include "annual/shell/widgets/PrzyciskGrafika.h"
#include "suite/functions/ScriptedDialogs.h"
#include "suite/printer/PrzestrzenPrezentacji.h"
#include "testsupport/Snapshot.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// Members are destroyed in reverse order, the set before the profile and the window. TearDown
// closes the form and the open set before any of them goes, because both are reached through
// global state.
class PitDSOtwieranieTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        przygotujObszarFormularza(okno);
        zestaw = std::make_unique<ZestawPitDS>(3);
        zestaw->z->aDaneOsobowe[1][3] = QStringLiteral("Nowak");
        zestaw->z->aDaneOsobowe[2][3] = QStringLiteral("Nowakowa");
        zestaw->z->cRok = QStringLiteral("2024");
        // Person 2 gets a PIT-36L as main return and person 1 does not. The tests of the second
        // person's copies and of the failing opening rest on that.
        zestaw->glowny(2, "PIT36L");
        oAktywneZestawienie() = zestaw->z;
    }
    void TearDown() override { zamknijFormularzIZestaw(); }

    FormularzZestawienie &z() { return *zestaw->z; }
    // Page and field both count from 1. A form must be open, since F() holds the pages of the one
    // shown.
    static const CPole &pole(int strona, int n) { return *F()[size_t(strona - 1)]->pole(n); }

    ScriptedDialogs dialogi;
    QWidget okno;
    ProfilPitDS profil{2024};
    std::unique_ptr<ZestawPitDS> zestaw;
};

} // namespace

// URUCHOMPITDS counts person, return and copy from zero, while the set's counters and
// ZnajdzFormularz count persons and copies from 1. Asking for index 0 when there is no copy yet
// adds copy 1 and then shows it.
TEST_F(PitDSOtwieranieTest, OpeningTheFirstCopyAddsItAndShowsThreePages)
{
    ASSERT_EQ(z().nPit36PitDS[1], 0);
    ASSERT_TRUE(URUCHOMPITDS(0, 0, 0));
    EXPECT_EQ(z().nPit36PitDS[1], 1);
    const StanFormularzy &s = stanFormularzy();
    EXPECT_TRUE(s.JestFormularz);
    EXPECT_EQ(s.TypFormularza, std::optional<int>(21));
    EXPECT_EQ(s.KtoSklada, 0);
    EXPECT_EQ(s.DoKtoregoSkladaDS, std::optional<int>(0));
    EXPECT_EQ(s.KtorySkladaDS[0], 0);
    const auto kopia = z().ZnajdzFormularz(1, QStringLiteral("PITDS"), 1, QStringLiteral("PIT36"));
    ASSERT_TRUE(kopia);
    EXPECT_EQ(oAktywnyFormularzDane(), kopia);
    ASSERT_EQ(F().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(F()[size_t(i)]);
        EXPECT_EQ(F()[size_t(i)]->ilPole, pitds::PolaStron[i]) << "page " << i + 1;
    }
    EXPECT_TRUE(s.SprawdzFormularz);
    EXPECT_EQ(KLGrupaZakladek::oFormularz()->text(), QStringLiteral("PIT/DS"));
    EXPECT_EQ(KLGrupaZakladek::oDeklaracja()->text(), QStringLiteral("1/1"));
    // Filled from the recomputed copy: the set's person and year, the number.
    EXPECT_EQ(kopia->Pole(4), QStringLiteral("Nowak"));
    EXPECT_EQ(pole(1, 4).tresc, QStringLiteral("Nowak"));
    EXPECT_EQ(pole(1, 2).tresc, QStringLiteral("2024"));
    // Trimmed because the store pads the copy number to two places.
    EXPECT_EQ(pole(1, 3).tresc.trimmed(), QStringLiteral("1"));
    EXPECT_TRUE(dialogi.shown().empty());
}

TEST_F(PitDSOtwieranieTest, AnExistingSecondCopyIsShownWithoutAddingOne)
{
    zestaw->kopia(2, "PIT36L");
    FormularzDane &druga = zestaw->kopia(2, "PIT36L");
    druga.TSub(7, 1, QStringLiteral("Zgorzelec"));
    ASSERT_TRUE(URUCHOMPITDS(1, 1, 1));
    EXPECT_EQ(z().nPit36LPitDS[2], 2);
    // The shown store must be the very object made above, not another copy with the same data.
    EXPECT_EQ(oAktywnyFormularzDane().get(), &druga);
    const StanFormularzy &s = stanFormularzy();
    EXPECT_EQ(s.KtoSklada, 1);
    EXPECT_EQ(s.DoKtoregoSkladaDS, std::optional<int>(1));
    EXPECT_EQ(s.KtorySkladaDS[1], 1);
    EXPECT_EQ(KLGrupaZakladek::oDeklaracja()->text(), QStringLiteral("2/2"));
    EXPECT_EQ(pole(1, 7).tresc, QStringLiteral("Zgorzelec"));
    EXPECT_EQ(pole(1, 4).tresc, QStringLiteral("Nowakowa"));
    EXPECT_EQ(pole(1, 3).tresc.trimmed(), QStringLiteral("2"));

    // Reopening the shown form by its type shows this copy again.
    URUCHOMFORMULARZAKTUALNY();
    EXPECT_EQ(oAktywnyFormularzDane().get(), &druga);
    EXPECT_EQ(z().nPit36LPitDS[2], 2);
    EXPECT_EQ(stanFormularzy().TypFormularza, std::optional<int>(21));
}

TEST_F(PitDSOtwieranieTest, WithoutTheMainReturnTheCopyIsAddedButNotShown)
{
    // The taxpayer has no PIT-36L.
    ASSERT_TRUE(URUCHOMPITDS(0, 0, 0));
    // The copy is added before the lack of a main return stops the opening, so a false result
    // still leaves a new copy in the set. The form shown until then is gone as well, which is why
    // one is opened first.
    EXPECT_FALSE(URUCHOMPITDS(0, 1, 0));
    EXPECT_EQ(z().nPit36LPitDS[1], 1);
    EXPECT_FALSE(stanFormularzy().JestFormularz);
    EXPECT_FALSE(oAktywnyFormularzDane());

    // Nor does an uninitialised set open anything, or add a copy.
    z().lInicjalizacja = true;
    // Copy index 0 exists and 5 does not, yet both are refused, and the count below shows that
    // nothing was added on the way.
    EXPECT_FALSE(URUCHOMPITDS(0, 0, 0));
    EXPECT_FALSE(URUCHOMPITDS(0, 0, 5));
    EXPECT_EQ(z().nPit36PitDS[1], 1);
}

TEST_F(PitDSOtwieranieTest, TheCopyPanelMovesBetweenCopiesAndAddsANewOne)
{
    ASSERT_TRUE(URUCHOMPITDS(0, 0, 0));
    const auto kliknij = kliknijPrzyciskPanelu;
    // The new-copy button asks for the copy at the count, which is added.
    kliknij(7);
    EXPECT_EQ(z().nPit36PitDS[1], 2);
    EXPECT_EQ(KLGrupaZakladek::oDeklaracja()->text(), QStringLiteral("2/2"));
    EXPECT_EQ(oAktywnyFormularzDane(),
              z().ZnajdzFormularz(1, QStringLiteral("PITDS"), 2, QStringLiteral("PIT36")));
    EXPECT_EQ(stanFormularzy().KtorySkladaDS[0], 1);
    // Button 5 goes back one copy and button 6 forward one; neither changes the number of copies.
    kliknij(5);
    EXPECT_EQ(KLGrupaZakladek::oDeklaracja()->text(), QStringLiteral("1/2"));
    EXPECT_EQ(oAktywnyFormularzDane(),
              z().ZnajdzFormularz(1, QStringLiteral("PITDS"), 1, QStringLiteral("PIT36")));
    kliknij(6);
    EXPECT_EQ(KLGrupaZakladek::oDeklaracja()->text(), QStringLiteral("2/2"));
    EXPECT_EQ(z().nPit36PitDS[1], 2);

    // An index well past the count adds one copy, and the reopening by type
    // then shows that copy rather than adding another.
    ASSERT_TRUE(URUCHOMPITDS(0, 0, 7));
    EXPECT_EQ(z().nPit36PitDS[1], 3);
    // The state keeps the index of the copy really added, 2, and not the 7 asked for. With 7 kept,
    // the reopening below would again point past the last copy and add a fourth.
    EXPECT_EQ(stanFormularzy().KtorySkladaDS[0], 2);
    URUCHOMFORMULARZAKTUALNY();
    EXPECT_EQ(z().nPit36PitDS[1], 3);
    EXPECT_EQ(KLGrupaZakladek::oDeklaracja()->text(), QStringLiteral("3/3"));
}

TEST_F(PitDSOtwieranieTest, OpeningCopyOneCollectsTheTotalsOfEveryCopy)
{
    FormularzDane &k1 = zestaw->kopia(1, "PIT36");
    FormularzDane &k2 = zestaw->kopia(1, "PIT36");
    k1.TSub(11, 1, QStringLiteral("100.00"));
    k2.TSub(11, 2, QStringLiteral("50.00"));
    k2.TSub(12, 2, QStringLiteral("200.00"));
    ASSERT_TRUE(URUCHOMPITDS(0, 0, 0));
    // Opening computes copy one over both copies: revenue 100 + 50 against costs of 200 leaves a
    // loss of 50. Page 2 shows positions 26 and 28 in fields 35 and 37.
    EXPECT_EQ(k1.Pole(25), QStringLiteral("150.00"));
    EXPECT_EQ(k1.Pole(28), QStringLiteral("50.00"));
    EXPECT_EQ(pole(2, 35).tresc, QStringLiteral("200.00"));
    EXPECT_EQ(pole(2, 37).tresc, QStringLiteral("50.00"));
    EXPECT_EQ(pole(1, 13).tresc, QStringLiteral("100.00"));

    // An edit on the page goes through the store's rules.
    F()[0]->pole(12)->tresc = QStringLiteral("130.00");
    // Setting the text alone does not reach the store; this call, given page and field, carries it
    // over and refreshes the pages. Costs become 130 + 200 = 330 and the loss 330 - 150 = 180, so
    // an edit on page 1 also changes page 2.
    ZMIANAPITDS(1, 12);
    EXPECT_EQ(k1.Pole(12), QStringLiteral("130.00"));
    EXPECT_EQ(k1.Pole(13), QStringLiteral("-30.00"));
    EXPECT_EQ(pole(1, 13).tresc, QStringLiteral("-30.00"));
    EXPECT_EQ(pole(2, 35).tresc, QStringLiteral("330.00"));
    EXPECT_EQ(pole(2, 37).tresc, QStringLiteral("180.00"));

    StanFormularzy &s = stanFormularzy();
    // The sheet is cleared first so that the picture holds only this drawing of page 1.
    s.oForm->wyczysc();
    F()[0]->Rysuj(s.oForm.get(), nullptr, false, true, {0, 0}, {0, 0}, true, false);
    EXPECT_FALSE(
        saveSnapshot(s.oForm->obraz()->copy(), QStringLiteral("forms/pitds-otwarta-strona1")).isEmpty());
}

TEST_F(PitDSOtwieranieTest, ASentReturnMakesTheCopysFieldsReadOnly)
{
    const auto pit36 = z().ZnajdzFormularz(1, QStringLiteral("PIT36"));
    ASSERT_TRUE(pit36);
    ASSERT_TRUE(URUCHOMPITDS(0, 0, 0));
    EXPECT_TRUE(pole(1, 7).editable);
    // Text in position 3 of the main return marks it as sent. The copy is then opened again, and
    // the pages built by that opening carry the lock.
    pit36->T(3, QStringLiteral("a1b2c3"));
    ASSERT_TRUE(URUCHOMPITDS(0, 0, 0));
    // Samples from the identification and from row 1 here, and from the rows of part C on page 2,
    // where 33 is the result of row 3.
    for (int n : {1, 4, 7, 11})
        EXPECT_FALSE(pole(1, n).editable) << n;
    for (int n : {1, 18, 33})
        EXPECT_FALSE(pole(2, n).editable) << n;
}
