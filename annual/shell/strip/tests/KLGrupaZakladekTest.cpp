/*
 * Checks the page strip as a whole: moving between pages by buttons, keys and direct calls, the
 * states of buttons 1 to 4, and the layout at several sizes, display scales and tax years. Some
 * tests open a PIT-37 through the fixture's profile and reach the strip by Z(); others build a
 * KLGrupaZakladek directly on the area to see it with no or few pages. The bar and its controls
 * are reached through static accessors, so both kinds of test read the same ones. Tests that need
 * another scale or year run TearDown and przygotuj again in mid-test.
 */
#include "PasekTestowy.h"

#include "annual/shell/PetlaGlowna.h"
#include "annual/shell/strip/UkladZakladek.h"
#include "suite/printer/Kolory.h"
#include "testsupport/Snapshot.h"

namespace kl::test {

TEST_F(PasekTestowy, AFivePageFormShowsItsBarAndMovesThroughThePageButtons)
{
    ASSERT_TRUE(URUCHOMPIT37(0));
    aktywuj();
    KLGrupaZakladek *z = Z();
    ASSERT_NE(z, nullptr);
    // An ASSERT, since the calls below index pages up to 5.
    ASSERT_EQ(z->Zakladka().size(), 5u);
    EXPECT_EQ(z->Wybrana(), z->Zakladka(1));
    EXPECT_EQ(KLGrupaZakladek::oFormularz()->text(), QStringLiteral("PIT-37"));
    EXPECT_EQ(KLGrupaZakladek::oStrona()->text(), QStringLiteral("1/5"));
    EXPECT_FALSE(KLGrupaZakladek::oFormularz()->isEnabled());
    EXPECT_EQ(KLGrupaZakladek::oStrona()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    // The bar: the area's whole width over its top 31 pixels; the pages
    // below it; the panels at 10 and 225, no attachment panel.
    EXPECT_EQ(naObszarze(KLGrupaZakladek::oPasekGorny()), QRect(0, 0, 900, 31));
    EXPECT_EQ(z->Odstep(), QPointF(0, 31));
    // The pages get what the bar leaves: 1000 - 31 = 969 pixels of height.
    EXPECT_EQ(z->RealSize(), QSizeF(900, 969));
    for (ZakladkaFormularza *c : z->Zakladka()) {
        EXPECT_EQ(c->geometry(), QRect(0, 31, 900, 969));
        EXPECT_EQ(c->focusPolicy(), Qt::ClickFocus);
    }
    EXPECT_EQ(naObszarze(KLGrupaZakladek::oPanelFormularz()), QRect(10, 0, 200, 30));
    EXPECT_EQ(naObszarze(KLGrupaZakladek::oPanelStrona()), QRect(225, 0, 210, 30));
    EXPECT_TRUE(widoczny(KLGrupaZakladek::oPanelStrona()));
    EXPECT_FALSE(widoczny(KLGrupaZakladek::oPanelDeklaracja()));
    // The digits stand for buttons 1 first, 2 previous, 3 next and 4 last. On page 1 the two back
    // buttons are off.
    EXPECT_EQ(stany(1, 4), QStringLiteral("0011"));
    EXPECT_EQ(przycisk(3)->helpLink(), QStringLiteral("Następna strona"));
    EXPECT_FALSE(przycisk(3)->tabStop());
    saveSnapshot(obszar.get(), QStringLiteral("shell/strip/pit37-page1"));

    struct Krok {
        int przycisk;
        int strona;
        const char *stany;
    };
    // Each step starts from the page the one before left, so the order of rows matters: 1 to 2, to
    // 5, next stays on 5, back to 4, to 1, and previous stays on 1. The two steps that stay click
    // a disabled button.
    for (const Krok &k : {Krok{3, 2, "1111"}, Krok{4, 5, "1100"}, Krok{3, 5, "1100"}, Krok{2, 4, "1111"},
                          Krok{1, 1, "0011"}, Krok{2, 1, "0011"}}) {
        kliknij(k.przycisk);
        EXPECT_EQ(z->NumerWybranejZakladki(), k.strona) << k.przycisk;
        EXPECT_EQ(KLGrupaZakladek::oStrona()->text(), QStringLiteral("%1/5").arg(k.strona));
        EXPECT_EQ(stany(1, 4), QLatin1String(k.stany)) << k.przycisk;
        // Exactly one container may be visible after each step.
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(z->Zakladka(i)->isVisible(), i == k.strona);
    }
    // The page keys of the main loop go through nastepna and poprzednia,
    // which stop at either end.
    PetlaGlowna petla;
    // The clicks above ended on page 1, so the keys lead to 2, 3 and back to 2. Each key goes to
    // the container shown at that moment, and the events are processed before the page number is
    // read.
    for (auto [klawisz, strona] :
         {std::pair{Qt::Key_PageDown, 2}, std::pair{Qt::Key_PageDown, 3}, std::pair{Qt::Key_PageUp, 2}}) {
        QTest::keyClick(z->Wybrana(), klawisz);
        QApplication::processEvents();
        EXPECT_EQ(z->NumerWybranejZakladki(), strona);
    }
    // The focus has to move with the page, not stay in a container that is now hidden.
    EXPECT_TRUE(z->Zakladka(2)->hasFocus());
    // The calls return the strip and can be chained. The second call in each chain tries to go
    // past the end the first one reached.
    z->ostatnia().nastepna();
    EXPECT_EQ(z->NumerWybranejZakladki(), 5);
    z->pierwsza().poprzednia();
    EXPECT_EQ(z->NumerWybranejZakladki(), 1);
    EXPECT_EQ(KLGrupaZakladek::oStrona()->text(), QStringLiteral("1/5"));
}

TEST_F(PasekTestowy, AOnePageFormHasNoPagePanelAndGoesNowhere)
{
    // Set before opening, because the opener reads stron when it runs.
    stron = 1;
    ASSERT_TRUE(URUCHOMPIT37(0));
    KLGrupaZakladek *z = Z();
    EXPECT_FALSE(widoczny(KLGrupaZakladek::oPanelStrona()));
    EXPECT_TRUE(widoczny(KLGrupaZakladek::oPanelFormularz()));
    ZakladkaFormularza *jedyna = z->Wybrana();
    // With a single page each of the four moves must leave the same container selected and
    // visible.
    z->nastepna().poprzednia().pierwsza().ostatnia();
    EXPECT_EQ(z->Wybrana(), jedyna);
    EXPECT_TRUE(jedyna->isVisible());
}

TEST_F(PasekTestowy, TheSecondContainerEnablesTheForwardButtonsAtOnce)
{
    // Built without a form, so that containers can be added one at a time and the buttons read
    // after each.
    KLGrupaZakladek z(nullptr, obszar.get());
    EXPECT_EQ(stany(1, 4), QStringLiteral("0000"));
    z.dodaj();
    // One page gives nowhere to go, so the buttons stay off, but the page is selected at once.
    EXPECT_EQ(stany(1, 4), QStringLiteral("0000"));
    EXPECT_EQ(z.Wybrana(), z.Zakladka(1));
    z.dodaj();
    EXPECT_EQ(stany(1, 4), QStringLiteral("0011"));
    // Adding a page enables the way to it without showing it.
    EXPECT_FALSE(z.Zakladka(2)->isVisible());
}

TEST_F(PasekTestowy, SelectingTheShownPageChangesNothing)
{
    ASSERT_TRUE(URUCHOMPIT37(0));
    aktywuj();
    KLGrupaZakladek *z = Z();
    int fokusy = 0;
    // The container's own handler, kept for restoring; the local name hides the fixture's
    // poprzedni, which holds the previous profile.
    const auto poprzedni = z->Wybrana()->naFocus;
    z->Wybrana()->naFocus = [&] { ++fokusy; };
    // Button 1 is normally off on page 1. Switched on by hand, it would go off again if the
    // selection updated the buttons.
    przycisk(1)->enable();
    // Without this the container would already hold the focus, and a new setFocus could pass
    // unnoticed by the counter.
    z->Wybrana()->clearFocus();
    z->ustawAktywna(z->Wybrana());
    EXPECT_EQ(fokusy, 0);
    EXPECT_TRUE(przycisk(1)->isEnabled()); // no button update either
    // The counting lambda refers to a local variable, so it must not stay in a container that
    // outlives this test body.
    z->Wybrana()->naFocus = poprzedni;
}

TEST_F(PasekTestowy, AStripWithoutPagesCountsPageOneAndMovesNothing)
{
    KLGrupaZakladek z(nullptr, obszar.get());
    // The number is 1 even though nothing is selected, so it cannot tell an empty strip from one
    // on its first page; Wybrana() can.
    EXPECT_EQ(z.NumerWybranejZakladki(), 1);
    EXPECT_EQ(z.Wybrana(), nullptr);
    z.nastepna().poprzednia().pierwsza().ostatnia();
    EXPECT_EQ(z.Wybrana(), nullptr);
    EXPECT_TRUE(z.Zakladka().empty());

    // No page count: only the caption changes.
    StanFormularzy &s = stanFormularzy();
    // Recognisable values, so that a call with page count 0 shows up if it touches any of them.
    s.Filosc = 7;
    F().assign(3, nullptr);
    s.FormKolor = kolorRGB(1, 2, 3);
    s.FormSzary.reset();
    z.formularz(QStringLiteral("PIT-39"), 0);
    EXPECT_EQ(KLGrupaZakladek::oFormularz()->text(), QStringLiteral("PIT-39"));
    EXPECT_TRUE(z.Zakladka().empty());
    EXPECT_EQ(s.Filosc, 7);
    EXPECT_EQ(F().size(), 3u);
    EXPECT_EQ(s.FormKolor, kolorRGB(1, 2, 3));
    EXPECT_FALSE(s.FormSzary.has_value());

    // A page count above 0 does reset the state: Filosc takes the count, and FormKolor takes the
    // same grey as FormSzary in place of the colour set above.
    z.formularz(QStringLiteral("PIT-38"), 3);
    EXPECT_EQ(s.Filosc, 3);
    EXPECT_EQ(F().size(), 3u);
    EXPECT_EQ(s.FormSzary, kolorRGB(217, 217, 217));
    EXPECT_EQ(s.FormCiemny, kolorRGB(191, 191, 191));
    EXPECT_EQ(s.FormKolor, kolorRGB(217, 217, 217));
}

TEST_F(PasekTestowy, ANewFormStartsWithTheBackButtonsDisabled)
{
    ASSERT_TRUE(URUCHOMPIT37(0));
    aktywuj();
    // Goes to the last page first, so that buttons 1 and 2 are on and 3 and 4 off when the form is
    // opened again. The new form must turn that round.
    kliknij(4);
    EXPECT_EQ(stany(1, 4), QStringLiteral("1100"));
    ASSERT_TRUE(URUCHOMPIT37(0));
    EXPECT_EQ(Z()->NumerWybranejZakladki(), 1);
    EXPECT_EQ(stany(1, 4), QStringLiteral("0011"));
    // Clicking the stale strip's buttons reaches only the new strip.
    kliknij(2);
    EXPECT_EQ(Z()->NumerWybranejZakladki(), 1);
}

TEST_F(PasekTestowy, ClosingTheDocumentHidesTheWholeBar)
{
    ASSERT_TRUE(URUCHOMPIT37(0));
    ZAKONCZENIEFORMULARZA();
    Z()->usunWszystkie();
    EXPECT_FALSE(widoczny(KLGrupaZakladek::oPasekGorny()));
    // isHidden asks for the panel's own state. isVisible would be false here merely because the
    // bar around the panel is hidden.
    EXPECT_TRUE(KLGrupaZakladek::oPanelFormularz()->isHidden());
    EXPECT_TRUE(KLGrupaZakladek::oPanelStrona()->isHidden());
    EXPECT_TRUE(KLGrupaZakladek::oPanelDeklaracja()->isHidden());
    EXPECT_TRUE(Z()->Zakladka().empty());
    EXPECT_EQ(Z()->Wybrana(), nullptr);
    // The next form shows it again.
    ASSERT_TRUE(URUCHOMPIT37(0));
    EXPECT_TRUE(widoczny(KLGrupaZakladek::oPasekGorny()));
}

TEST_F(PasekTestowy, TheLayoutFollowsTheHostAreaAndTheDisplayScale)
{
    ASSERT_TRUE(URUCHOMPIT37(0));
    obszar->resize(700, 600);
    Z()->dostosuj();
    EXPECT_EQ(naObszarze(KLGrupaZakladek::oPasekGorny()), QRect(0, 0, 700, 31));
    EXPECT_EQ(Z()->RealSize(), QSizeF(700, 569));
    EXPECT_EQ(Z()->Wybrana()->geometry(), QRect(0, 31, 700, 569));
    // Run by hand before the second przygotuj, which overwrites poprzedni; otherwise the test's
    // own profile would be saved as the one to restore. The framework's TearDown at the end then
    // pairs with the second set-up.
    TearDown();

    przygotuj(2024, 2.0, true);
    ASSERT_TRUE(URUCHOMPIT37(0));
    // 61 and not 62: the 30 units double to 60 and one pixel is added unscaled, as 30 + 1 = 31 at
    // scale 1.
    EXPECT_EQ(Z()->Odstep(), QPointF(0, 61));
    EXPECT_EQ(naObszarze(KLGrupaZakladek::oPasekGorny()), QRect(0, 0, 900, 61));
    // One unit up from the bar's foot, 30 units high: a pixel over its top.
    EXPECT_EQ(naObszarze(KLGrupaZakladek::oPanelFormularz()), QRect(20, -1, 400, 60));
    EXPECT_EQ(naObszarze(KLGrupaZakladek::oPanelStrona()), QRect(450, -1, 420, 60));
    // Button 3 stands at 155 units in the page panel, 310 pixels at scale 2.
    EXPECT_EQ(naObszarze(przycisk(3)), QRect(450 + 310, 9, 40, 40));
    EXPECT_EQ(naObszarze(KLGrupaZakladek::oStrona()), QRect(450 + 220, 9, 80, 40));
    EXPECT_EQ(Z()->Wybrana()->geometry(), QRect(0, 61, 900, 939));
}

TEST_F(PasekTestowy, OlderProgramsLayTheBarOutWithTheirOwnMeasures)
{
    struct Przypadek {
        int rok;
        double panelStrona, strona, x3, panelDeklaracja, x8, xDeklaracja, x7;
        int maksimum;
        bool wysrodkowane;
    };
    // Three groups of years. Up to 2019 both panels have the older measures, 2020 has the older
    // page panel with the newer attachment panel and centring, and from 2021 on the struct's
    // defaults hold.
    for (const Przypadek &p : {Przypadek{2018, 200, 30, 145, 250, 105, 160, 225, 20, false},
                               Przypadek{2019, 200, 30, 145, 250, 105, 160, 225, 20, false},
                               Przypadek{2020, 200, 30, 145, 230, 65, 120, 205, 99, true},
                               Przypadek{2021, 210, 40, 155, 230, 65, 120, 205, 99, true},
                               Przypadek{2024, 210, 40, 155, 230, 65, 120, 205, 99, true}}) {
        const UkladZakladek u = ukladZakladek(p.rok);
        EXPECT_EQ(u.szerokoscPaneluStrona, p.panelStrona) << p.rok;
        EXPECT_EQ(u.szerokoscStrona, p.strona) << p.rok;
        EXPECT_EQ(u.xPrzycisk3, p.x3) << p.rok;
        EXPECT_EQ(u.szerokoscPaneluDeklaracja, p.panelDeklaracja) << p.rok;
        EXPECT_EQ(u.xPrzycisk8, p.x8) << p.rok;
        EXPECT_EQ(u.xDeklaracja, p.xDeklaracja) << p.rok;
        EXPECT_EQ(u.xPrzycisk7, p.x7) << p.rok;
        EXPECT_EQ(u.maksimumDeklaracji, p.maksimum) << p.rok;
        EXPECT_EQ(u.wysrodkowane, p.wysrodkowane) << p.rok;
    }

    // The bar is made by the program that runs: the 2019 one's.
    TearDown();
    przygotuj(2019, 1.0, true);
    ASSERT_TRUE(URUCHOMPIT37(0));
    EXPECT_EQ(naObszarze(KLGrupaZakladek::oPanelStrona()), QRect(225, 0, 200, 30));
    EXPECT_EQ(KLGrupaZakladek::oStrona()->width(), 30);
    // Left-aligned, because wysrodkowane is false for 2019.
    EXPECT_EQ(KLGrupaZakladek::oStrona()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    // Twenty attachments of a kind at most, unless the opener says otherwise.
    Z()->deklaracja(
        0, 19, [] {}, [] {}, [] {});
    // 19 copies are one below the 2019 maximum of 20, so another may be added.
    EXPECT_TRUE(przycisk(7)->isEnabled());
    Z()->deklaracja(
        0, 20, [] {}, [] {}, [] {});
    // The count has reached the maximum, which turns the new button off.
    EXPECT_FALSE(przycisk(7)->isEnabled());
    Z()->deklaracja(
        0, 20, [] {}, [] {}, [] {}, 99);
    // The same 20 copies, but the explicit 99 takes precedence over the year's 20.
    EXPECT_TRUE(przycisk(7)->isEnabled());
    EXPECT_EQ(naObszarze(KLGrupaZakladek::oPanelDeklaracja()), QRect(225, 0, 250, 30));
    // The 2019 attachment panel is 250 wide instead of 230, so the page panel starts at 225 + 250
    // + 15 = 490.
    EXPECT_EQ(naObszarze(KLGrupaZakladek::oPanelStrona()), QRect(490, 0, 200, 30));
}

} // namespace kl::test
