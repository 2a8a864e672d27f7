/*
 * Checks how the wizard base brings the open form up to date and how it gives the focus back. The
 * fixture opens one DSF-1, wraps the change block of both pages so that calls are noted, and only
 * then alters the surname in the set, so set and form disagree when a test starts. The refresh
 * tests take away the set, the active data or the form-on-screen flag, or nothing, and compare the
 * data, the page field and the noted calls. The last test opens and destroys a wizard window
 * instead.
 */
#include "annual/wizards/KreatorF.h"
#include "annual/engine/CPole.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzOtwieranie.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/tests/PorzadkiFormularza.h"
#include "annual/forms/dsf1/Dsf1Strony.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/functions/ScriptedDialogs.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// The tab is kept only as present or absent, so the expected calls can be written out without
// pointers.
struct WywolanieZmiany {
    std::optional<int> strona;
    int pole;
    bool zakladka;
    bool operator==(const WywolanieZmiany &) const = default;
};

// The taxpayer's DSF-1 of a set on screen, holding the old surname, with its
// pages' change blocks noting their calls; the set then holds the new one.
class KreatorFTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kl::test::przygotujObszarFormularza(okno);
        z = std::make_shared<FormularzZestawienie>();
        z->lDsf1[1] = true;
        z->aDaneOsobowe[1][3] = QStringLiteral("Stara");
        z->StworzFormularze();
        oAktywneZestawienie() = z;
        ASSERT_TRUE(rok2024::URUCHOMDSF1(0));
        dane = oAktywnyFormularzDane();
        ASSERT_TRUE(dane);
        ASSERT_EQ(F().size(), 2u);
        for (size_t i = 0; i < F().size(); ++i) {
            // Copied before it is replaced and called from the wrapper, so the page's own rules
            // still run while they are being counted.
            Formularz::BlokZmiany pierwotny = F()[i]->Zmiana;
            F()
            [i] -> Zmiana = [this, pierwotny](std::optional<int> nr, int pole, KLGrupaZakladek *zz,
                                              ZakladkaFormularza *zak) {
                zmiany.push_back({nr, pole, zak != nullptr});
                if (pierwotny)
                    pierwotny(nr, pole, zz, zak);
            };
        }
        // Changed after the form took over "Stara", so "Nowa" can reach data and page only through
        // a refresh.
        z->aDaneOsobowe[1][3] = QStringLiteral("Nowa");
    }
    void TearDown() override { kl::test::zamknijFormularzIZestaw(); }

    QString naStronie() const { return F()[0]->pole(11)->trescwpisana(); }

    ScriptedDialogs dialogi;
    QWidget okno;
    std::shared_ptr<FormularzZestawienie> z;
    std::shared_ptr<FormularzDane> dane;
    std::vector<WywolanieZmiany> zmiany;
};

} // namespace

TEST_F(KreatorFTest, RefreshNeedsASetAndActiveData)
{
    KreatorF k;
    oAktywneZestawienie().reset();
    k.OdswiezFormularz();
    // The set goes back before the data are removed, so each refresh lacks exactly one of the two.
    oAktywneZestawienie() = z;
    oAktywnyFormularzDane().reset();
    k.OdswiezFormularz();
    EXPECT_TRUE(zmiany.empty());
    EXPECT_EQ(dane->Pole(8), QStringLiteral("Stara"));
    EXPECT_EQ(naStronie(), QStringLiteral("Stara"));
}

TEST_F(KreatorFTest, WithoutAFormOnScreenOnlyTheDataAreBroughtUpToDate)
{
    stanFormularzy().JestFormularz = false;
    KreatorF().OdswiezFormularz();
    stanFormularzy().JestFormularz = true;
    EXPECT_EQ(dane->Pole(8), QStringLiteral("Nowa"));
    // The field follows although no change block ran: the flag holds back the blocks, not the
    // text.
    EXPECT_EQ(naStronie(), QStringLiteral("Nowa"));
    EXPECT_TRUE(zmiany.empty());
}

TEST_F(KreatorFTest, EveryPageRunsItsChangeRulesOnceInPageOrder)
{
    KreatorF().OdswiezFormularz();
    EXPECT_EQ(dane->Pole(8), QStringLiteral("Nowa"));
    const std::vector<WywolanieZmiany> oczekiwane{{1, 0, false}, {2, 0, false}};
    EXPECT_EQ(zmiany, oczekiwane);
    EXPECT_EQ(naStronie(), QStringLiteral("Nowa"));
    EXPECT_TRUE(dialogi.shown().empty());
}

TEST_F(KreatorFTest, ClosingHandsTheFocusBackToTheMainWindow)
{
    QWidget &glowne = okno;
    glowne.setFocusPolicy(Qt::StrongFocus);
    GOkno().okno = &glowne;
    KreatorF k;
    k.INIT(QStringLiteral("Próba"), QSize(545, 450), Value(), QStringLiteral("Próba"), true);
    ASSERT_TRUE(k.okno());
    // Without this the last focus check could pass with no handover at all.
    EXPECT_NE(QApplication::focusWidget(), &glowne);
    k.destroy();
    EXPECT_EQ(k.okno(), nullptr);
    // Activation arrives through the event loop, so focus is asked for only after waiting.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&glowne));
    EXPECT_EQ(QApplication::focusWidget(), &glowne);
    GOkno().okno.clear();
}
