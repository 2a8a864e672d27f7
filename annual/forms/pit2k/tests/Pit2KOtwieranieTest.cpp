// Opening the set's PIT-2K on the form pane: the runtime's variables, the
// page filled from the store, the fill's identifier check, the read-only
// page of a filed return, and what fails.
#include "annual/forms/pit2k/Pit2K.h"
#include "annual/forms/pit2k/tests/ZestawPit2K.h"

#include "annual/engine/CPole.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzOtwieranie.h"
#include "annual/engine/FormularzUruchom.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/tests/PorzadkiFormularza.h"
#include "annual/engine/tests/ZainstalowanyProfil.h"
#include "annual/shell/KLGrupaZakladek.h"
#include "suite/functions/ScriptedDialogs.h"

#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// The members are built before SetUp runs and destroyed after TearDown, so the window and the
// scripted dialogs are still there while the form and the set are being closed.
class Pit2KOtwieranieTest : public ::testing::Test {
protected:
    void SetUp() override { przygotujObszarFormularza(okno); }
    void TearDown() override { zamknijFormularzIZestaw(); }

    // The lookup goes through F() at each call and so reads the page shown at that moment. A
    // reference kept from before a reopening would belong to the earlier page.
    static const CPole &pole(int n) { return *F().at(0)->pole(n); }

    ScriptedDialogs dialogi;
    QWidget okno;
    ZainstalowanyProfil profil{2024};
};

} // namespace

TEST_F(Pit2KOtwieranieTest, TheProgramsOpenerShowsTheOnePageFilledFromTheSet)
{
    // The constructor makes this set the active one, which is how the opener, called without
    // arguments, finds it. By default it is a set of spouses.
    ZestawPit2K zestaw;
    // Through the year profile, as the forms tree and the attaching call it.
    ASSERT_TRUE(URUCHOMPIT2K());
    const StanFormularzy &s = stanFormularzy();
    EXPECT_TRUE(s.JestFormularz);
    EXPECT_EQ(s.TypFormularza, std::optional<int>(7));
    // The store was created with no person (std::nullopt), and the runtime's variable shows this
    // as 0.
    EXPECT_EQ(s.KtoSklada, 0);
    EXPECT_EQ(oAktywnyFormularzDane(), zestaw.z->ZnajdzFormularz(std::nullopt, QStringLiteral("PIT2K")));
    ASSERT_EQ(F().size(), 1u);
    ASSERT_TRUE(F()[0]);
    EXPECT_EQ(F()[0]->ilPole, 23);
    EXPECT_EQ(KLGrupaZakladek::oFormularz()->text(), QStringLiteral("PIT-2K"));
    EXPECT_TRUE(s.SprawdzFormularz);
    // Fields 7 and 11 come from the persons' data, aDaneOsobowe[1][3] and aDaneOsobowe[2][4]. The
    // "1" in field 13 was not set by the test; it is the kind a new store starts with on the page.
    EXPECT_EQ(pole(7).tresc, QStringLiteral("Wiśniewska"));
    EXPECT_EQ(pole(11).tresc, QStringLiteral("Żelisław"));
    EXPECT_EQ(pole(13).tresc, QStringLiteral("1"));
    // The fill set up both identifier groups: NIP for the taxpayer, PESEL
    // for the spouse.
    EXPECT_EQ(pole(2).typ, 2);
    // A negative kind marks a hidden field. Entry 14 of a person's data makes the choice: unset
    // for the taxpayer, so field 3 is hidden, and "1" for the spouse, so field 5 is hidden and
    // field 6 shown.
    EXPECT_EQ(pole(3).typ, -2);
    EXPECT_EQ(pole(5).typ, -2);
    EXPECT_EQ(pole(6).typ, 8);
    for (int n : {4, 5, 6, 10, 11, 12})
        EXPECT_TRUE(pole(n).editable) << n;
    EXPECT_TRUE(dialogi.shown().empty());

    // Opened again, and reopened by its type, the page is built anew.
    const std::shared_ptr<Formularz> pierwsza = F()[0];
    ASSERT_TRUE(URUCHOMPIT2K());
    // The shared pointer keeps the first page alive, so the new page cannot reuse its address and
    // the comparison really tells the two apart.
    EXPECT_NE(F()[0], pierwsza);
    URUCHOMFORMULARZAKTUALNY();
    EXPECT_TRUE(stanFormularzy().JestFormularz);
    EXPECT_EQ(stanFormularzy().TypFormularza, std::optional<int>(7));
    EXPECT_EQ(oAktywnyFormularzDane(), zestaw.z->ZnajdzFormularz(std::nullopt, QStringLiteral("PIT2K")));
}

TEST_F(Pit2KOtwieranieTest, ASinglePersonsSetShowsTheSpouseLocked)
{
    // The set still holds the spouse's names when nSklada is 1. The empty field 11 below therefore
    // shows that the fill leaves them out, not that there was nothing to fill in.
    ZestawPit2K zestaw(1);
    ASSERT_TRUE(rok2024::URUCHOMPIT2K());
    for (int n : {4, 5, 6, 10, 11, 12})
        EXPECT_FALSE(pole(n).editable) << n;
    EXPECT_EQ(pole(11).tresc, QString());
}

TEST_F(Pit2KOtwieranieTest, AFaultyStoredNipIsReportedDuringTheFillOutsideExpertMode)
{
    ZestawPit2K zestaw;
    // This is the valid 1234563218 with its last digit changed. The weighted sum of the first nine
    // digits is 118, and 118 mod 11 is 8, so a check digit of 9 fails.
    zestaw.z->aDaneOsobowe[1][1] = QStringLiteral("1234563219");
    ASSERT_TRUE(rok2024::URUCHOMPIT2K());
    ASSERT_EQ(dialogi.shown().size(), 1u);
    EXPECT_EQ(
        dialogi.shown()[0].text,
        QStringLiteral("Wprowadzony numer NIP jest nieprawidłowy.\r\n\r\nNieprawidłowa suma kontrolna."));
    // The report does not hold the number back: the page shows it as stored.
    EXPECT_EQ(pole(2).tresc, QStringLiteral("1234563219"));

    // The first recorder already holds the report from the opening above, so the expert run is
    // checked on one of its own.
    ScriptedDialogs ekspert;
    zestaw.z->lTrybEksperta = true;
    ASSERT_TRUE(rok2024::URUCHOMPIT2K());
    EXPECT_TRUE(ekspert.shown().empty());
}

TEST_F(Pit2KOtwieranieTest, AFiledReturnCarryingThePitDMakesThePageReadOnly)
{
    ZestawPit2K zestaw;
    FormularzZestawienie &z = *zestaw.z;
    z.lPit37[1] = true;
    z.StworzFormularz(1, QStringLiteral("PIT37"));
    // The value 3 binds the PIT/D to a PIT-37, the same value the PIT-37 e-declaration tests
    // before it attaches the PIT/D.
    z.nPitDGdzie = 3;
    const auto pit37 = z.ZnajdzFormularz(1, QStringLiteral("PIT37"));
    ASSERT_TRUE(pit37);
    ASSERT_TRUE(rok2024::URUCHOMPIT2K());
    EXPECT_TRUE(pole(13).editable);
    // Position 3 is where the e-declaration writes the reference number once a return is sent. The
    // page is opened again after each change, so it is the opening that applies the lock.
    pit37->T(3, QStringLiteral("a1b2c3d4"));
    ASSERT_TRUE(rok2024::URUCHOMPIT2K());
    for (int n : {1, 7, 13, 17, 23})
        EXPECT_FALSE(pole(n).editable) << n;
    // The reference number of a return that does not carry the PIT/D counts
    // for nothing.
    z.nPitDGdzie = 2;
    ASSERT_TRUE(rok2024::URUCHOMPIT2K());
    EXPECT_TRUE(pole(13).editable);
}

TEST_F(Pit2KOtwieranieTest, NothingOpensWithoutAnInitialisedSetOrWithoutTheAttachment)
{
    ZestawPit2K zestaw;
    ASSERT_TRUE(rok2024::URUCHOMPIT2K());
    // The successful opening just before matters: the refusal must also take away a page that was
    // already shown.
    zestaw.z->lInicjalizacja = true;
    EXPECT_FALSE(rok2024::URUCHOMPIT2K());
    // The form shown before was closed.
    EXPECT_FALSE(stanFormularzy().JestFormularz);

    // This set is initialised but has no PIT-2K store and no lPit2K flag, so the opener has
    // nothing to show and must leave no active store behind.
    auto bez = std::make_shared<FormularzZestawienie>();
    bez->nSklada = 2;
    bez->lInicjalizacja = false;
    oAktywneZestawienie() = bez;
    EXPECT_FALSE(rok2024::URUCHOMPIT2K());
    EXPECT_FALSE(stanFormularzy().JestFormularz);
    EXPECT_FALSE(oAktywnyFormularzDane());

    oAktywneZestawienie().reset();
    EXPECT_FALSE(rok2024::URUCHOMPIT2K());
    EXPECT_TRUE(dialogi.shown().empty());
}

TEST_F(Pit2KOtwieranieTest, TheOldestProgramsHaveNoOpenerOfThisModel)
{
    // For 2018 and 2019 the PIT-2K can still be initialised, calculated and made into an
    // e-declaration; just the opener is absent. From 2020 on all four are present.
    for (int rok : {2018, 2019, 2020, 2024}) {
        const auto p = YearProfile::dlaRoku(rok);
        const FormularzRoku *f = p->formularz(QStringLiteral("PIT2K"));
        ASSERT_TRUE(f) << rok;
        EXPECT_TRUE(f->inicjalizuj) << rok;
        EXPECT_TRUE(f->oblicz) << rok;
        EXPECT_EQ(bool(f->uruchom), rok >= 2020) << rok;
        EXPECT_TRUE(p->fabrykaEDeklaracji(QStringLiteral("EDeklaracjaPit2K"))) << rok;
    }
}
