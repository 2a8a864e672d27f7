// Opening a copy of PIT/MIT on the form pane: the copy added or found, the
// runtime's variables, the page filled from the copy, the copy panel, and
// what fails.
#include "annual/forms/pitmit/PitMIT.h"
#include "annual/forms/pitmit/PitMITStrona.h"
#include "annual/forms/pitmit/tests/ZestawPitMIT.h"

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

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// Runs openings on a real form pane with a real set. The set is held by pointer because it is made
// in SetUp, after the pane has been prepared in the window.
class PitMITOtwieranieTest : public ::testing::Test {
protected:
    // The taxpayer's PESEL is chosen but no birth date is entered, so a date found later must come
    // from the opening. The spouse gets a PIT-36L and the taxpayer none, which the failing case
    // relies on.
    void SetUp() override
    {
        przygotujObszarFormularza(okno);
        zestaw = std::make_unique<ZestawPitMIT>(3);
        DaneOsoby &d = z().aDaneOsobowe[1];
        d[3] = QStringLiteral("Nowak");
        d[14] = QStringLiteral("1");
        d[13] = QStringLiteral("85071512345");
        z().aDaneOsobowe[2][3] = QStringLiteral("Nowakowa");
        z().cRok = QStringLiteral("2024");
        zestaw->glowny(2, "PIT36L");
        oAktywneZestawienie() = zestaw->z;
    }
    void TearDown() override { zamknijFormularzIZestaw(); }

    FormularzZestawienie &z() { return *zestaw->z; }
    // Looks the page up again on every call, because an opening or a panel button can replace it.
    // A reference kept from before such a step may point into the old page.
    static CPole &pole(int n) { return *F()[0]->pole(n); }
    std::shared_ptr<FormularzDane> kopia(int osoba, int nr, const char *glowny)
    {
        return z().ZnajdzFormularz(osoba, QStringLiteral("PITMIT"), nr, QString::fromLatin1(glowny));
    }
    static QString panel() { return KLGrupaZakladek::oDeklaracja()->text(); }
    static bool wlaczony(int n) { return KLGrupaZakladek::aPrzycisk(n)->isEnabled(); }
    static void kliknij(int n) { kliknijPrzyciskPanelu(n); }

    ScriptedDialogs dialogi;
    QWidget okno;
    ProfilPitMIT profil{2024};
    std::unique_ptr<ZestawPitMIT> zestaw;
};

} // namespace

TEST_F(PitMITOtwieranieTest, OpeningTheFirstCopyAddsItAndShowsItsPage)
{
    // Fixes the starting point: no copy exists yet, so the count of 1 after the opening can only
    // come from the opening itself.
    ASSERT_EQ(z().nPit36PitMIT[1], 0);
    // The arguments are person, return and copy, each counted from zero. Person 0 is therefore
    // entry 1 in the set's arrays, and copy 0 is number 1 in the store.
    ASSERT_TRUE(URUCHOMPITMIT(0, 0, 0));
    EXPECT_EQ(z().nPit36PitMIT[1], 1);
    const StanFormularzy &s = stanFormularzy();
    EXPECT_TRUE(s.JestFormularz);
    EXPECT_EQ(s.TypFormularza, std::optional<int>(22));
    EXPECT_EQ(s.KtoSklada, 0);
    EXPECT_EQ(s.DoKtoregoSkladaMIT, std::optional<int>(0));
    EXPECT_EQ(s.KtorySkladaMIT[0], 0);
    const auto k1 = kopia(1, 1, "PIT36");
    ASSERT_TRUE(k1);
    EXPECT_EQ(oAktywnyFormularzDane(), k1);
    ASSERT_EQ(F().size(), 1u);
    ASSERT_TRUE(F()[0]);
    EXPECT_EQ(F()[0]->ilPole, 31);
    EXPECT_TRUE(s.SprawdzFormularz);
    // The runtime's check hook must be set and callable, but it returns nothing for this form.
    EXPECT_TRUE(s.SprawdzFormularz().isUndefined());
    EXPECT_EQ(KLGrupaZakladek::oFormularz()->text(), QStringLiteral("PIT/MIT"));
    EXPECT_EQ(panel(), QStringLiteral("1/1"));
    // One copy: no previous, no next, no detaching; a new one may be added.
    EXPECT_FALSE(wlaczony(5));
    EXPECT_FALSE(wlaczony(6));
    EXPECT_TRUE(wlaczony(7));
    EXPECT_FALSE(wlaczony(8));
    // Filled from the set, and the PESEL chosen there gave the birth date
    // of the page and of the set in the same opening.
    EXPECT_EQ(pole(7).tresc, QStringLiteral("Nowak"));
    EXPECT_EQ(pole(5).tresc, QStringLiteral("2024"));
    EXPECT_EQ(pole(6).tresc, QStringLiteral(" 1"));
    EXPECT_EQ(pole(3).tresc, QStringLiteral("85071512345"));
    // The PESEL 85071512345 reads as year 85, month 07, day 15, which gives 15071985.
    EXPECT_EQ(k1->Pole(8), QStringLiteral("15071985"));
    EXPECT_EQ(z().aDaneOsobowe[1][8], QStringLiteral("15071985"));
    // The chosen identifier's comb is the one shown.
    EXPECT_EQ(pole(2).typ, -2);
    EXPECT_EQ(pole(3).typ, 8);
    EXPECT_TRUE(dialogi.shown().empty());
}

TEST_F(PitMITOtwieranieTest, AnExistingCopyIsShownWithoutAddingOneAndReopenedByItsType)
{
    zestaw->kopia(2, "PIT36L");
    // The second copy is kept by reference so that its address can be compared. Showing an equal
    // copy is not enough: the form must work on the very one in the set.
    FormularzDane &druga = zestaw->kopia(2, "PIT36L");
    druga.TSub(9, 2, QStringLiteral("Tokarka"));
    ASSERT_TRUE(URUCHOMPITMIT(1, 1, 1));
    // The count stays at the two copies made above. The opening adds one only when the index asked
    // for does not exist yet.
    EXPECT_EQ(z().nPit36LPitMIT[2], 2);
    EXPECT_EQ(oAktywnyFormularzDane().get(), &druga);
    const StanFormularzy &s = stanFormularzy();
    EXPECT_EQ(s.KtoSklada, 1);
    EXPECT_EQ(s.DoKtoregoSkladaMIT, std::optional<int>(1));
    EXPECT_EQ(s.KtorySkladaMIT[1], 1);
    EXPECT_EQ(panel(), QStringLiteral("2/2"));
    EXPECT_TRUE(wlaczony(5));
    EXPECT_FALSE(wlaczony(6));
    EXPECT_TRUE(wlaczony(8));
    // Row 2 of position 9 is page field 8 + 2 * 2 = 12.
    EXPECT_EQ(pole(12).tresc, QStringLiteral("Tokarka"));
    EXPECT_EQ(pole(6).tresc, QStringLiteral(" 2"));

    // Takes no arguments: it reopens from the person, return and copy index that the last opening
    // left in the runtime's variables.
    URUCHOMFORMULARZAKTUALNY();
    EXPECT_EQ(oAktywnyFormularzDane().get(), &druga);
    EXPECT_EQ(z().nPit36LPitMIT[2], 2);
    EXPECT_EQ(stanFormularzy().TypFormularza, std::optional<int>(22));
}

TEST_F(PitMITOtwieranieTest, WithoutTheSetOrItsReturnNothingIsShown)
{
    // The taxpayer has no PIT-36L: the copy is added but cannot be shown.
    ASSERT_TRUE(URUCHOMPITMIT(0, 0, 0));
    EXPECT_FALSE(URUCHOMPITMIT(0, 1, 0));
    // The copy is added before its return is looked for, so the count rises even though the
    // opening fails.
    EXPECT_EQ(z().nPit36LPitMIT[1], 1);
    EXPECT_FALSE(stanFormularzy().JestFormularz);
    EXPECT_FALSE(oAktywnyFormularzDane());

    // An uninitialised set opens nothing and adds no copy.
    ASSERT_TRUE(URUCHOMPITMIT(0, 0, 0));
    // While this flag is set the set counts as not initialised, and the opening gives up before it
    // touches the copies.
    z().lInicjalizacja = true;
    EXPECT_FALSE(URUCHOMPITMIT(0, 0, 0));
    // An index past the count would normally add a copy. The refusal must come first, so the count
    // checked below is still 1.
    EXPECT_FALSE(URUCHOMPITMIT(0, 0, 5));
    EXPECT_FALSE(stanFormularzy().JestFormularz);
    EXPECT_EQ(z().nPit36PitMIT[1], 1);

    // No set at all.
    oAktywneZestawienie().reset();
    EXPECT_FALSE(URUCHOMPITMIT(0, 0, 0));
    EXPECT_TRUE(dialogi.shown().empty());
}

TEST_F(PitMITOtwieranieTest, TheCopyPanelStepsThroughTheSpousesCopiesAndAddsANewOne)
{
    ASSERT_TRUE(URUCHOMPITMIT(1, 1, 0));
    // The new copy goes to the person and return on show, here the spouse's PIT-36L. The
    // taxpayer's own PIT-36L counter must stay at 0.
    kliknij(7);
    EXPECT_EQ(z().nPit36LPitMIT[2], 2);
    EXPECT_EQ(z().nPit36LPitMIT[1], 0);
    EXPECT_EQ(panel(), QStringLiteral("2/2"));
    EXPECT_EQ(oAktywnyFormularzDane(), kopia(2, 2, "PIT36L"));
    EXPECT_EQ(stanFormularzy().KtoSklada, 1);
    kliknij(5);
    EXPECT_EQ(panel(), QStringLiteral("1/2"));
    EXPECT_EQ(oAktywnyFormularzDane(), kopia(2, 1, "PIT36L"));
    kliknij(6);
    EXPECT_EQ(panel(), QStringLiteral("2/2"));
    EXPECT_EQ(z().nPit36LPitMIT[2], 2);

    // An index well past the count adds one copy and shows it as the last;
    // the runtime keeps the copy shown, so reopening by the type shows it
    // again and adds nothing.
    ASSERT_TRUE(URUCHOMPITMIT(1, 1, 7));
    EXPECT_EQ(z().nPit36LPitMIT[2], 3);
    EXPECT_EQ(panel(), QStringLiteral("3/3"));
    EXPECT_EQ(oAktywnyFormularzDane(), kopia(2, 3, "PIT36L"));
    EXPECT_EQ(stanFormularzy().KtorySkladaMIT[1], 2);
    URUCHOMFORMULARZAKTUALNY();
    EXPECT_EQ(z().nPit36LPitMIT[2], 3);
    EXPECT_EQ(panel(), QStringLiteral("3/3"));
    EXPECT_EQ(oAktywnyFormularzDane(), kopia(2, 3, "PIT36L"));
}

TEST_F(PitMITOtwieranieTest, EditsOnThePageReachTheCopyAndASentReturnLocksIt)
{
    ASSERT_TRUE(URUCHOMPITMIT(0, 0, 0));
    const auto k1 = kopia(1, 1, "PIT36");
    // Sets the field's text and then calls the page's change hook, as typing would. Field 16 is
    // the name in row 4, so it must land in sub-field 4 of position 9.
    pole(16).tresc = QStringLiteral("Koparka");
    F()[0]->Zmiana(1, 16, nullptr, nullptr);
    EXPECT_EQ(k1->Pole(9, 4), QStringLiteral("Koparka"));
    EXPECT_TRUE(F()[0]->przerysuj);
    // The choice back to the NIP shows the NIP comb.
    pole(1).tresc = QStringLiteral("0");
    F()[0]->Zmiana(1, 1, nullptr, nullptr);
    EXPECT_EQ(z().aDaneOsobowe[1][14], QStringLiteral("0"));
    // The types swap signs when the choice changes: the NIP field returns to 2 and the PESEL field
    // goes to -2, so just one of them is visible.
    EXPECT_EQ(pole(2).typ, 2);
    EXPECT_EQ(pole(3).typ, -2);
    EXPECT_TRUE(pole(7).editable);

    const auto pit36 = z().ZnajdzFormularz(1, QStringLiteral("PIT36"));
    ASSERT_TRUE(pit36);
    pit36->T(3, QStringLiteral("a1b2c3"));
    // The page is opened again because writing position 3 of the PIT-36 does not by itself touch
    // the page of the copy. The opening recalculates the copy and locks the fields.
    ASSERT_TRUE(URUCHOMPITMIT(0, 0, 0));
    for (int n : {1, 2, 6, 7, 10, 19, 20, 31})
        EXPECT_FALSE(pole(n).editable) << n;
}

TEST_F(PitMITOtwieranieTest, OnlyTheYearsFromTwentyTwentyOpenItThroughTheProfile)
{
    // Older years still list the form with its set-up and calculation functions, so copies can be
    // held and calculated there. Only the opening function is empty.
    for (int rok : {2024, 2023, 2020, 2019, 2018}) {
        const auto p = YearProfile::dlaRoku(rok);
        const FormularzRoku *f = p->formularz(QStringLiteral("PITMIT"));
        ASSERT_TRUE(f);
        EXPECT_EQ(bool(f->uruchom), rok >= 2020) << rok;
        EXPECT_TRUE(f->inicjalizuj) << rok;
        EXPECT_TRUE(f->oblicz) << rok;
        EXPECT_EQ(f->typFormularza, 22);
    }
}

TEST_F(PitMITOtwieranieTest, TheProfilesOpenerTakesAMissingCopyIndexAsTheFirst)
{
    // Two copies make the default visible: the first one must be shown, not the last, and no third
    // may be added.
    zestaw->kopia(1, "PIT36");
    zestaw->kopia(1, "PIT36");
    ASSERT_TRUE(uruchomZProfilu(QStringLiteral("PITMIT"), {Value(0), Value(0)}));
    EXPECT_EQ(oAktywnyFormularzDane(), kopia(1, 1, "PIT36"));
    EXPECT_EQ(panel(), QStringLiteral("1/2"));
    // An argument that is present but undefined must act like one left out, so this call has to
    // end at copy 1 as well.
    ASSERT_TRUE(uruchomZProfilu(QStringLiteral("PITMIT"), {Value(0), Value(0), Value()}));
    EXPECT_EQ(oAktywnyFormularzDane(), kopia(1, 1, "PIT36"));
    // The copy's own open hook shows that copy.
    kopia(1, 2, "PIT36")->Uruchom();
    EXPECT_EQ(oAktywnyFormularzDane(), kopia(1, 2, "PIT36"));
    EXPECT_EQ(panel(), QStringLiteral("2/2"));
    EXPECT_EQ(z().nPit36PitMIT[1], 2);
}
