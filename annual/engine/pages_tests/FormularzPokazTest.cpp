#include "PanelTestowy.h"

#include "annual/engine/FormularzOtwieranie.h"
#include "annual/engine/FormularzPokaz.h"
#include "annual/engine/FormularzUruchom.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/functions/ScriptedDialogs.h"
#include "suite/printer/Kolory.h"
#include "suite/printer/PrzestrzenPrezentacji.h"
#include "testsupport/Snapshot.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace kl::test {

TEST_F(Panel, AFormOpensOntoThePaneWithItsTabsAndPages)
{
    ASSERT_TRUE(URUCHOMPIT37(0));
    StanFormularzy &s = stanFormularzy();
    EXPECT_TRUE(s.JestFormularz);
    EXPECT_EQ(s.TypFormularza, 2);
    EXPECT_EQ(s.Filosc, 2);
    EXPECT_EQ(s.FormKolor, kolorRGB(220, 199, 182));
    EXPECT_EQ(s.FormCiemny, kolorRGB(191, 191, 191));
    EXPECT_EQ(uzupelnienia, 1);
    ASSERT_EQ(F().size(), 2u);
    EXPECT_EQ(F()[1]->nr, 2);
    EXPECT_EQ(F()[1]->nrmin, 1);
    EXPECT_EQ(F()[1]->nrmax, 2);
    ASSERT_TRUE(s.ZFormularz);
    EXPECT_EQ(s.ZFormularz->Wybrana(), s.ZFormularz->Zakladka(1));
    EXPECT_TRUE(oAktywnyFormularzDane());
    EXPECT_DOUBLE_EQ(F().front()->X, 0); // the pane is wider than the page

    // Shown from the top of the sheet: the upper line is there, the lower
    // one is below the visible part.
    const QImage img = ekran();
    saveSnapshot(&okno, QStringLiteral("pages/panel-gora"));
    EXPECT_GT(atramentWokol(img, naEkranie(1000, LINIA_GORNA), 1), 0);
    const Formularz &f = *F().front();
    EXPECT_DOUBLE_EQ(f.Y, f.wY - (s.ZFormularz->RealSize().height() - 2 - SCROLLGRUBOSC()));
    EXPECT_EQ(atramentWokol(img, naEkranie(1000, LINIA_DOLNA), 1), 0);
}

TEST_F(Panel, ScrollingEndsRepaintTheVisiblePart)
{
    ASSERT_TRUE(URUCHOMPIT37(0));
    StanFormularzy &s = stanFormularzy();
    Formularz &f = *F().front();
    const double Y = f.Y;
    const QImage gora = ekran();
    // Tracking moves the bar but repaints nothing.
    s.oScrV->setSliderPosition(s.oScrV->maximum() / 2);
    s.oScrV->triggerAction(QAbstractSlider::SliderMove);
    EXPECT_EQ(f.Y, Y);
    EXPECT_EQ(ekran(), gora);
    // A page step shows the bitmap from the new origin, without drawing the
    // page again.
    const int rysowania = rysowaniaTla;
    s.oScrV->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_DOUBLE_EQ(f.Y, 0); // the bottom of the sheet, never below it
    EXPECT_EQ(rysowaniaTla, rysowania);
    saveSnapshot(&okno, QStringLiteral("pages/panel-dol"));
    EXPECT_GT(atramentWokol(ekran(), naEkranie(1000, LINIA_DOLNA), 1), 0);
    // A paint request only copies the bitmap.
    const int poMalowaniu = rysowaniaTla;
    s.ZFormularz->Wybrana()->repaint();
    EXPECT_EQ(rysowaniaTla, poMalowaniu);
    // A single step repaints at the end of scrolling.
    s.oScrV->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_GT(f.Y, 0);
    EXPECT_GT(atramentWokol(ekran(), naEkranie(1000, LINIA_DOLNA), 1), 0);
}

TEST_F(Panel, AFieldIsShownAgainAloneInItsOuterBox)
{
    ASSERT_TRUE(URUCHOMPIT37(0));
    Formularz &f = *F().front();
    const QImage przed = ekran();
    f.pole(TEKST)->tresc = QStringLiteral("WWWWWWWWWWWWWWWWWWWW");
    f.PrzerysujPole(TEKST);
    const QImage po = ekran();
    EXPECT_EQ(atramentWokol(przed, naEkranie(700, 2230), 3), 0);
    EXPECT_GT(atramentWokol(po, naEkranie(700, 2230), 3), 0);
    // Outside the outer box nothing changed on the window.
    const QPoint lg = naEkranie(190, 2270), pd = naEkranie(810, 2190);
    for (int y = 0; y < po.height(); ++y)
        for (int x = 0; x < po.width(); ++x)
            if (po.pixel(x, y) != przed.pixel(x, y)) {
                ASSERT_TRUE(x >= lg.x() - 1 && x <= pd.x() + 1 && y >= lg.y() - 1 && y <= pd.y() + 1)
                    << x << "," << y;
            }
    // A page that is not the selected one is not shown.
    Formularz &druga = *F()[1];
    POKAZPOLE(druga, stanFormularzy().ZFormularz, stanFormularzy().ZFormularz->Zakladka(2), TEKST, false);
    EXPECT_EQ(ekran(), po);
}

TEST_F(Panel, ClosingCommitsEveryExistingPage)
{
    ASSERT_TRUE(URUCHOMPIT37(0));
    int zapisy = 0;
    stanFormularzy().ZakonczIZapiszForm = [&] {
        ++zapisy;
        return Value();
    };
    F()[1].reset(); // an empty element is skipped
    zmiany.clear();
    ZAKONCZENIEFORMULARZA();
    EXPECT_EQ(zmiany, QStringList{QStringLiteral("1:0:1")});
    EXPECT_EQ(zapisy, 1);
    EXPECT_FALSE(stanFormularzy().JestFormularz);
    EXPECT_FALSE(stanFormularzy().oPSForm);
    // Closed again: nothing more runs.
    ZAKONCZENIEFORMULARZA();
    EXPECT_EQ(zapisy, 1);
}

TEST_F(Panel, ReopeningCallsTheLastOpenerWithItsArguments)
{
    ScriptedDialogs dialogi;
    StanFormularzy &s = stanFormularzy();
    URUCHOMFORMULARZAKTUALNY(); // no form yet
    EXPECT_TRUE(uruchomione.isEmpty());

    s.TypFormularza = 6;
    s.KtoSklada = 1;
    s.DoKtoregoSkladaB = 0;
    s.KtorySkladaB[1] = 1;
    URUCHOMFORMULARZAKTUALNY();
    EXPECT_EQ(uruchomione, QStringList{QStringLiteral("PITB 1,0,1")});

    s.TypFormularza = 9; // no row for it
    URUCHOMFORMULARZAKTUALNY();
    EXPECT_EQ(uruchomione.size(), 1);
    EXPECT_TRUE(dialogi.shown().empty());

    s.TypFormularza = 13; // PIT-38, whose opener has not landed
    URUCHOMFORMULARZAKTUALNY();
    EXPECT_EQ(dialogi.texts(DialogKind::Failure),
              QStringList{QStringLiteral("Nieobsługiwany formularz PIT38")});

    s.TypFormularza = 2;
    s.KtoSklada = 0;
    URUCHOMFORMULARZAKTUALNY();
    EXPECT_EQ(uruchomione.last(), QStringLiteral("PIT37 0"));
    EXPECT_TRUE(s.JestFormularz);
}

TEST_F(Panel, OnlyJointReturnsOfACoupleAreShownForTheTaxpayer)
{
    auto z = std::make_shared<FormularzZestawienie>();
    z->nSklada = 2;
    z->lPit37[1] = true;
    z->lPit28[2] = true;
    z->StworzFormularze();
    oAktywneZestawienie() = z;

    OtwieranyFormularz pit28 = opisPit37();
    pit28.cFormularz = QStringLiteral("PIT28");
    ASSERT_TRUE(otworzFormularz(1, pit28));
    EXPECT_EQ(stanFormularzy().KtoSklada, 1);
    ASSERT_TRUE(oAktywnyFormularzDane());
    EXPECT_EQ(oAktywnyFormularzDane()->cFormularz, QStringLiteral("PIT28"));
    EXPECT_EQ(oAktywnyFormularzDane()->nSklada, 2);

    ASSERT_TRUE(otworzFormularz(1, opisPit37()));
    EXPECT_EQ(stanFormularzy().KtoSklada, 0);
    EXPECT_EQ(oAktywnyFormularzDane()->cFormularz, QStringLiteral("PIT37"));
}

TEST_F(Panel, AnOpenerWithoutAnInitialisedSetShowsNothing)
{
    ASSERT_TRUE(URUCHOMPIT37(0));
    oAktywneZestawienie() = std::make_shared<FormularzZestawienie>();
    EXPECT_FALSE(URUCHOMPIT37(0));
    EXPECT_FALSE(stanFormularzy().JestFormularz); // the previous form was closed first
}

TEST_F(Panel, TheDisplayScaleFollowsTheDesktopAndTheDpiFactor)
{
    struct Przypadek {
        int pulpit;
        double dpi;
        double skala;
    };
    for (const Przypadek &p :
         {Przypadek{1024, 1.0, 1.0}, Przypadek{1025, 1.0, 1.2}, Przypadek{1025, 1.5, 1.8},
          Przypadek{1920, 2.5, 3.0}, Przypadek{800, 3.5, 3.0}, Przypadek{800, 2.0, 2.0}}) {
        ustawSzerokoscPulpitu(p.pulpit);
        DPISCALE::ustawNScale(p.dpi);
        oAktywnyFormularzDane() = oAktywneZestawienie()->aFormularzDane.front();
        ASSERT_TRUE(INICJALIZACJAFORMULARZA());
        EXPECT_NEAR(stanFormularzy().FormSkala, p.skala, 1e-9) << p.pulpit << " " << p.dpi;
    }
    // No value store to show: false, and nothing changes.
    ZAKONCZENIEFORMULARZA();
    stanFormularzy().FormSkala = 7;
    oAktywnyFormularzDane().reset();
    EXPECT_FALSE(INICJALIZACJAFORMULARZA());
    EXPECT_FALSE(stanFormularzy().JestFormularz);
    EXPECT_EQ(stanFormularzy().FormSkala, 7);
}

TEST_F(Panel, ANarrowPaneStartsThePageScrolledPastItsMargin)
{
    QWidget waski, szeroki;
    waski.resize(700, 500);
    szeroki.resize(900, 500);
    KLGrupaZakladek *Zw = new KLGrupaZakladek(nullptr, &waski);
    KLGrupaZakladek *Zs = new KLGrupaZakladek(nullptr, &szeroki);
    EXPECT_NEAR(Formularz(3, 2100, 2950, 800, 1123, Zw, nullptr).X, 62.857142857, 1e-6);
    EXPECT_DOUBLE_EQ(Formularz(3, 2100, 2950, 800, 1123, Zs, nullptr).X, 0);
    const Formularz pusta(0, 2100, 2950, 800, 1123, nullptr, nullptr);
    EXPECT_EQ(pusta.ilPole, 0);
    EXPECT_TRUE(pusta.Pole.empty());
    EXPECT_DOUBLE_EQ(pusta.Y, 2950);
    EXPECT_EQ(pusta.nrglowny, -1);
}

} // namespace kl::test

namespace kl::test {

TEST_F(Panel, SelectingAFieldOutOfSightScrollsItIntoView)
{
    otworz();
    StanFormularzy &s = stanFormularzy();
    Formularz &f = strona(1);
    const double v = f.Y;
    // Wholly visible: nothing moves.
    f.Zaznacz(CALKOWITA, f.zakladki(), f.zakladka(), false, std::nullopt, true);
    EXPECT_DOUBLE_EQ(f.Y, v);
    // Below the visible part: its lower edge comes k + 3 pixels above the
    // area's bottom edge.
    CPole &p = *f.pole(CALKOWITA);
    p.pos = QPoint(1000, 300);
    p._pos = QPoint(990, 290);
    f.Zaznacz(CALKOWITA, f.zakladki(), f.zakladka(), false, std::nullopt, true);
    const double k = (2 + SCROLLGRUBOSC()) * f.wX / f.pX;
    EXPECT_NEAR(f.Y, 290 * f.wY / f.pY - k - 3, 1.0); // through the bar's whole pixels
    EXPECT_NEAR(s.oScrV->pozycja(), std::round(f.wY - f.Y - s.oScrV->rozmiarSuwaka()), 1.0);
    // The active field shows "-5" and its caret from the left, on the screen now.
    EXPECT_GT(atramentWokol(ekran(), naEkranie(1020, 325), 6), 0);
}

} // namespace kl::test
