/*
 * Checks how values travel between a form's store and the pages open on screen, and between the
 * store and the summator page. An accepted edit goes from the page field into the store, through
 * the rule handed to KorzystajZ, and from the store back to the pages; ZmianaWFormularzu runs that
 * whole path, while ZFormularza and DoFormularza each do one direction. The pages sit in F(), the
 * summator page in FSum() and the shown store in oAktywnyFormularzDane(), all global. The rule
 * logs its calls in obliczenia, so a test can tell whether and for which position a recompute ran.
 */
#include "TestoweFormularze.h"

#include "suite/core/Diagnostyka.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "suite/functions/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// The default range of -1 sets no limit in these tests: 21.5 is accepted with it, while 500 is
// refused in a field with a range of 100.
std::shared_ptr<CPole> kwota(const QString &tresc = {}, const Decimal &zakres = Decimal(-1))
{
    return std::make_shared<CPole>(QPoint(), QSize(), QPoint(), QSize(), tresc, 3, zakres, false, true, 0);
}

// The test form open on screen: page 1 with fields 1-12 as the store maps
// them and an unmapped field 13, page 2 with field 1 of position 10, which
// belongs to summator 5. Its rule writes twice position 1 into position 9.
class Wymiana : public ::testing::Test {
protected:
    void SetUp() override
    {
        fd = std::make_shared<FormularzDane>(&z, 1, QStringLiteral("PIT37"), 1, QString());
        fd->aPole[9][0].nSumator = 0; // position 10 shown on page 2 for these tests
        // The rule uses this fixture through the captured pointer, so it must not run once the
        // test is over. It logs the flag as it stands during the recompute, since it is down again
        // afterwards.
        fd->KorzystajZ(
            [this](FormularzDane &d, int poz, int sub, bool) {
                obliczenia.push_back({poz, sub});
                uaktualniany.push_back(d.lUaktualniany);
                // Position 9 is field 12 of page 1, so 21.5 typed into field 1 comes back there as
                // "43.00".
                d.P(9, d.W(1) * Decimal(2));
            },
            {});
        auto s1 = std::make_shared<Formularz>(1);
        for (int i = 0; i < 13; ++i)
            s1->Pole.push_back(kwota());
        auto s2 = std::make_shared<Formularz>(2);
        s2->Pole.push_back(kwota());
        F() = {s1, s2};
        oAktywnyFormularzDane() = fd;
    }
    void TearDown() override
    {
        // The store points to z, a member of this fixture, so it must not stay behind in the
        // global.
        F().clear();
        FSum().reset();
        oAktywnyFormularzDane().reset();
        DIAGNOSTYKA().wlacz(false);
        DIAGNOSTYKA().wyczysc();
    }
    // Pages and fields count from 1. Both must exist, because the result is dereferenced without a
    // check.
    CPole &pole(int strona, int nr) { return *F()[static_cast<size_t>(strona - 1)]->pole(nr); }

    ProfilTestowy profil;
    FormularzZestawienie z;
    std::shared_ptr<FormularzDane> fd;
    std::vector<std::pair<int, int>> obliczenia;
    std::vector<bool> uaktualniany;
};

} // namespace

TEST_F(Wymiana, AcceptedEditIsTakenRecomputedAndShownEverywhere)
{
    pole(1, 1).tresc = QStringLiteral("21.5");
    // poptresc is the text from before the edit; its difference from tresc makes this a real
    // change.
    pole(1, 1).poptresc = QString();
    pole(2, 1).tresc = QStringLiteral("strona 2"); // not taken: only position 1 is
    EXPECT_TRUE(fd->ZmianaWFormularzu(1, 1));
    EXPECT_EQ(fd->Pole(1), QStringLiteral("21.5"));
    EXPECT_EQ(fd->Pole(10), QString());
    EXPECT_EQ(obliczenia, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(pole(1, 12).tresc, QStringLiteral("43.00"));
    EXPECT_EQ(pole(2, 1).tresc, QString()); // every page refreshed from the store
    EXPECT_FALSE(F()[0]->przerysuj);
}

TEST_F(Wymiana, UnchangedEditAnswersFalseButAStaleStoreIsUpdated)
{
    fd->T(2, QStringLiteral("5"));
    fd->DoFormularza();
    // Page, store and earlier text now all say "5", so there is nothing to take over or recompute.
    pole(1, 2).poptresc = QStringLiteral("5");
    EXPECT_FALSE(fd->ZmianaWFormularzu(1, 2));
    EXPECT_TRUE(obliczenia.empty());

    fd->T(2, QStringLiteral("4")); // same text as before the edit, another stored value
    EXPECT_TRUE(fd->ZmianaWFormularzu(1, 2));
    EXPECT_EQ(fd->Pole(2), QStringLiteral("5"));
    // Field 2 of page 1 is the first sub-field of position 2, hence {2, 1}.
    EXPECT_EQ(obliczenia, (std::vector<std::pair<int, int>>{{2, 1}}));
}

TEST_F(Wymiana, RefusedContentChangesNothingUnlessForced)
{
    F()[0]->Pole[0] = kwota(QStringLiteral("500"), Decimal(100));
    F()[0]->przerysuj = true;
    // 500 exceeds the range of 100, so the store stays empty, no rule runs and the redraw flag is
    // taken down.
    EXPECT_FALSE(fd->ZmianaWFormularzu(1, 1));
    EXPECT_EQ(fd->Pole(1), QString());
    EXPECT_TRUE(obliczenia.empty());
    EXPECT_FALSE(F()[0]->przerysuj);

    F()[0]->przerysuj = true;
    // The third argument forces the content in despite the range, and the redraw flag stays up
    // this time.
    EXPECT_TRUE(fd->ZmianaWFormularzu(1, 1, true));
    EXPECT_EQ(fd->Pole(1), QStringLiteral("500"));
    EXPECT_TRUE(F()[0]->przerysuj);
}

TEST_F(Wymiana, EditsOutsideMappedFieldsRecomputeTheWholeForm)
{
    // Page 0, field 0 and field 14, one past the last of 13, are no real fields. The rule then
    // gets position 0 with sub-field 1, unlike an existing but unmapped field, which gives
    // sub-field 0.
    for (auto [strona, nr] : {std::pair{0, 1}, {1, 0}, {1, 14}}) {
        obliczenia.clear();
        EXPECT_TRUE(fd->ZmianaWFormularzu(strona, nr));
        EXPECT_EQ(obliczenia, (std::vector<std::pair<int, int>>{{0, 1}}));
    }
    // A page field that maps to no position runs the cycle with position 0.
    obliczenia.clear();
    pole(1, 13).tresc = QStringLiteral("1");
    // Field 5 is position 3. Its text reaches the store although field 13 was the one edited, so
    // this case takes in more than the edited field.
    pole(1, 5).tresc = QStringLiteral("77");
    EXPECT_TRUE(fd->ZmianaWFormularzu(1, 13));
    EXPECT_EQ(obliczenia, (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(fd->Pole(3), QStringLiteral("77"));
}

TEST_F(Wymiana, OnlyTheShownStoreTakesValuesFromThePages)
{
    FormularzDane inny(&z, 1, QStringLiteral("PIT36"), 1, QString());
    pole(1, 1).tresc = QStringLiteral("9");
    pole(1, 1).ograniczenie = QStringLiteral("3");
    // inny is not the store registered as shown, so the call leaves it empty although the page
    // holds "9".
    inny.ZFormularza();
    EXPECT_EQ(inny.Pole(1), QString());
    // The argument is a position. The limit text is taken along with the content.
    fd->ZFormularza(1);
    EXPECT_EQ(fd->Pole(1), QStringLiteral("9"));
    EXPECT_EQ(fd->aPole[0][0].cOgraniczenie, QStringLiteral("3"));
}

TEST_F(Wymiana, MismatchesBetweenStoreAndPagesAreTracedOrReported)
{
    ScriptedDialogs dialogs;
    DIAGNOSTYKA().wlacz(true);
    F()[0]->Pole[6] = nullptr; // position 4's field
    F().pop_back();            // page 2 with position 10
    fd->T(4, QStringLiteral("keep"));
    fd->ZFormularza();
    EXPECT_EQ(fd->Pole(4), QStringLiteral("keep"));
    // One line for each mismatch, in order of position: the missing field of position 4, then the
    // missing page of position 10. The stored "keep" is not overwritten.
    EXPECT_EQ(DIAGNOSTYKA().linie(), (QStringList{"Pole nie mapowane?", "***!!!!! ERROR"}));

    // Limited to position 1, the refresh does not reach the broken positions, so no message
    // appears.
    fd->DoFormularza(1);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(pole(1, 8).tresc, QString());
    fd->DoFormularza();
    EXPECT_EQ(dialogs.texts(DialogKind::Failure),
              (QStringList{"4.1: na stronie 1 pole 7 nie istnieje?", "10.1: 2 przekroczyło zakres F (1)"}));
    fd->aPole[8][0].nPole = 20;
    fd->aPole[7][0].nPole = 0;
    fd->DoFormularza();
    // The list still starts with the two messages of the previous refresh, which mid skips. Field
    // numbers outside 1 to 13 are caught before the page is accessed.
    EXPECT_EQ(dialogs.texts(DialogKind::Failure).mid(2, 3),
              (QStringList{"4.1: na stronie 1 pole 7 nie istnieje?", "8.1: 0 jest mniejsze od 1?",
                           "9.1: 20 przekroczyło zakres 13 dla pola 20 w F[1]"}));
}

TEST_F(Wymiana, UaktualnijFormularzRecomputesUnderTheFlagAndRefreshes)
{
    fd->T(1, QStringLiteral("2"));
    // The value went straight into the store, so only this call brings both it and the doubled
    // result to the page.
    fd->UaktualnijFormularz();
    EXPECT_EQ(uaktualniany, (std::vector<bool>{true}));
    EXPECT_FALSE(fd->lUaktualniany);
    EXPECT_EQ(pole(1, 1).tresc, QStringLiteral("2"));
    EXPECT_EQ(pole(1, 12).tresc, QStringLiteral("4.00"));
}

TEST_F(Wymiana, SummatorExchangeTouchesOnlyItsOwnSubFields)
{
    // Positions 9 and 10 now share field 1 of the summator page, and only the summator number
    // tells them apart.
    fd->aPole[9][0].nSumator = 5;
    fd->aPole[8][0].nSumator = 6;
    fd->aPole[8][0].nPole = 1;
    FSum() = std::make_shared<Formularz>(1);
    fd->T(10, QStringLiteral("stare"));
    // A missing summator field empties the stored text, whereas a missing page field leaves it
    // alone.
    fd->ZSumatora(5); // the summator page has no field 1 yet
    EXPECT_EQ(fd->Pole(10), QString());

    FSum()->Pole.push_back(kwota(QStringLiteral("12.00")));
    FSum()->Pole[0]->ograniczenie = QStringLiteral("10");
    fd->ZSumatora(5);
    EXPECT_EQ(fd->Pole(10), QStringLiteral("12.00"));
    EXPECT_EQ(fd->aPole[9][0].cOgraniczenie, QString()); // the limit is not taken
    EXPECT_EQ(fd->Pole(9), QString());

    fd->OgrSub(10, 1, Decimal(8));
    fd->T(10, QStringLiteral("9.00"));
    // This direction carries the limit as well, and the text goes over uncapped: "9.00" beside a
    // limit of "8.00".
    fd->DoSumatora(5);
    EXPECT_EQ(FSum()->Pole[0]->tresc, QStringLiteral("9.00"));
    EXPECT_EQ(FSum()->Pole[0]->ograniczenie, QStringLiteral("8.00"));

    fd->T(1, QStringLiteral("1"));
    // The rule is started from the position that holds the summator and sets it to 2.00, which
    // then goes to the summator page.
    fd->UaktualnijSumator(6); // position 9 holds summator 6
    EXPECT_EQ(obliczenia, (std::vector<std::pair<int, int>>{{9, 1}}));
    EXPECT_EQ(uaktualniany, (std::vector<bool>{true}));
    EXPECT_FALSE(fd->lUaktualniany);
    EXPECT_EQ(FSum()->Pole[0]->tresc, QStringLiteral("2.00"));
    // No position belongs to summator 7, so no recompute is started.
    fd->UaktualnijSumator(7);
    EXPECT_EQ(obliczenia.size(), 1u);
}
