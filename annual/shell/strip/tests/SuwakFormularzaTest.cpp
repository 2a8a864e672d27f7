/*
 * Checks the two scroll bars of an open form and the commands a bar sends. The first and last
 * tests open a PIT-37 and compare the bars in the shared form state with the page's measures,
 * before and after scrolling. The middle one drives a bar standing directly on the drawing area,
 * with no form behind it, and records what its handler receives.
 */
#include "PasekTestowy.h"

#include "annual/engine/FormularzPokaz.h"
#include "annual/shell/SuwakFormularza.h"

#include <QScrollBar>

#include <cmath>

namespace kl::test {

TEST_F(PasekTestowy, OpeningAFormPutsBothBarsOnPageOneWithTheirRanges)
{
    ASSERT_TRUE(URUCHOMPIT37(0));
    aktywuj();
    StanFormularzy &s = stanFormularzy();
    // An ASSERT, because both pointers are dereferenced right below.
    ASSERT_TRUE(s.oScrH && s.oScrV);
    SuwakFormularza &h = *s.oScrH;
    SuwakFormularza &v = *s.oScrV;
    EXPECT_EQ(h.typ(), SuwakFormularza::POZIOMY);
    EXPECT_EQ(h.orientation(), Qt::Horizontal);
    EXPECT_EQ(v.typ(), SuwakFormularza::PIONOWY);
    EXPECT_EQ(v.orientation(), Qt::Vertical);
    EXPECT_TRUE(h.utworzony() && v.utworzony());
    EXPECT_EQ(h.parentWidget(), Z()->Wybrana());
    EXPECT_EQ(v.parentWidget(), Z()->Wybrana());
    EXPECT_TRUE(h.isVisible() && v.isVisible());

    const Formularz &f = *F().front();
    const double g = SCROLLGRUBOSC();
    const QSizeF WH = Z()->RealSize();
    // Held at 0 for a page narrower than the view. The vertical line below has no such floor, as
    // the test page is taller than the view.
    EXPECT_EQ(h.maximum(), std::max(0L, std::lround(f.wX - WH.width() + 2 + g)));
    EXPECT_EQ(v.maximum(), std::lround(f.wY - WH.height() + 2 + g));
    // Page step and maximum add up to f.wY, rounding aside: what the view shows plus what can be
    // scrolled.
    EXPECT_EQ(v.pageStep(), std::lround(WH.height() - 2 - g));
    // The horizontal bar along the container's foot, the vertical one on its
    // right edge above it.
    const int hc = Z()->Wybrana()->height();
    EXPECT_EQ(h.geometry(), QRect(1, hc - 1 - int(g), int(std::lround(WH.width() - 1 - g)), int(g)));
    EXPECT_EQ(v.geometry().x(), int(std::lround(WH.width() - 1 - g)));
    // Page 1's origin as utworzono left it.
    EXPECT_NEAR(v.pozycja(), f.wY - f.Y - v.rozmiarSuwaka(), 1.0);
    EXPECT_NEAR(h.pozycja(), f.X, 1.0);

    // The next page takes both bars over.
    Z()->nastepna();
    QApplication::processEvents();
    EXPECT_EQ(v.parentWidget(), Z()->Zakladka(2));
    EXPECT_EQ(h.parentWidget(), Z()->Zakladka(2));
    // Going away with the strip's pages leaves the bars standing alone.
    ZAKONCZENIEFORMULARZA();
    Z()->usunWszystkie();
    // v is still read after the pages are gone. Qt deletes a widget's children with it, so the
    // bars must have left their page before it went.
    EXPECT_EQ(v.parentWidget(), nullptr);
    EXPECT_FALSE(v.isVisible());
}

TEST_F(PasekTestowy, TheScrollHandlerGetsTheBarsCommands)
{
    SuwakFormularza v(obszar.get());
    v.ustawTyp(SuwakFormularza::PIONOWY);
    EXPECT_FALSE(v.utworzony());
    v.utworz();
    v.ustawPolozenie(10, 20);
    v.ustawRozmiar(20, 300);
    // y upwards: 20 pixels over the area's foot.
    EXPECT_EQ(v.geometry(), QRect(10, 1000 - 20 - 300, 20, 300));
    // The upper end rounds to 500, and 900 further down is cut to it.
    v.ustawZakres(0, 500.4);
    v.ustawRozmiarSuwaka(100);
    v.ustawPozycje(250);
    EXPECT_EQ(v.maximum(), 500);
    EXPECT_EQ(v.pozycja(), 250);
    v.ustawPozycje(900);
    EXPECT_EQ(v.pozycja(), 500);

    QList<QPair<double, int>> zdarzenia;
    v.powiadomienie = [&](double p, int c) { zdarzenia.append({p, c}); };
    v.ustawPozycje(200);
    EXPECT_TRUE(zdarzenia.isEmpty()); // setting the position is no command
    // From 200 the four actions lead to 201, 200, 300 and 200; each single step sends two
    // commands, the second being 7.
    v.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    v.triggerAction(QAbstractSlider::SliderSingleStepSub);
    v.triggerAction(QAbstractSlider::SliderPageStepAdd);
    v.triggerAction(QAbstractSlider::SliderPageStepSub);
    // Moving the box while it is held sends 5, and letting it go sends 6. No second 5 follows,
    // since tracking has already brought the value to 321.
    v.setSliderDown(true);
    v.setSliderPosition(321); // the box dragged
    v.setSliderDown(false);
    const QList<int> polecenia{2, 7, 1, 7, 4, 3, 5, 6};
    QStringList opis;
    for (const auto &z : zdarzenia)
        opis << QStringLiteral("%1:%2").arg(z.first).arg(z.second);
    // An ASSERT, since the loop indexes both lists by the same number.
    ASSERT_EQ(zdarzenia.size(), polecenia.size()) << opis.join(QLatin1Char(' ')).toStdString();
    for (qsizetype i = 0; i < polecenia.size(); ++i)
        EXPECT_EQ(zdarzenia[i].second, polecenia[i]) << i;
    EXPECT_EQ(zdarzenia[0].first, 201);
    // Entry 4 is the page step forward, after two entries for each single step: 200 + 100 = 300.
    EXPECT_EQ(zdarzenia[4].first, 300);
    EXPECT_EQ(zdarzenia.back().first, 321);

    // A bar may drop its own handler while it runs.
    int runy = 0;
    // Clearing powiadomienie destroys the stored function during its own call; zglos runs a copy,
    // so runy and v stay reachable. The second page step finds no handler and leaves runy at 1.
    v.powiadomienie = [&](double, int) {
        ++runy;
        v.powiadomienie = nullptr;
    };
    v.triggerAction(QAbstractSlider::SliderPageStepAdd);
    v.triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(runy, 1);
}

TEST_F(PasekTestowy, APageStepRedrawsThePageShown)
{
    ASSERT_TRUE(URUCHOMPIT37(0));
    aktywuj();
    StanFormularzy &s = stanFormularzy();
    Formularz &f = *F().front();
    const double przed = f.Y;
    s.oScrV->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // Further down the page: its origin nearer the foot.
    EXPECT_LT(f.Y, przed);
    // Much tighter than the pixel allowed after opening: once scrolled, f.Y is worked out from the
    // bar's whole-pixel position, so both sides come from the same numbers. The result is held at
    // 0 from below.
    EXPECT_NEAR(f.Y, std::max(0.0, f.wY - s.oScrV->pozycja() - s.oScrV->rozmiarSuwaka()), 1e-9);
}

} // namespace kl::test
