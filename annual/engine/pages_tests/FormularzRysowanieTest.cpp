#include "StronaTestowa.h"

#include "annual/engine/Formularz.h"
#include "annual/engine/StanFormularzy.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/functions/ScriptedDialogs.h"
#include "suite/printer/Czcionka.h"
#include "suite/printer/PrzestrzenPrezentacji.h"
#include "suite/printer/WyjscieDruku.h"
#include "testsupport/Snapshot.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace kl::test {

namespace {

class Rysowanie : public ::testing::Test {
protected:
    void SetUp() override
    {
        FORMULARZEINIT();
        DPISCALE::ustawNScale(1.0);
        STWORZBITMAPYFORMULARZY();
        stanFormularzy().FormCiemny = kolorCiemny;
    }
    void TearDown() override
    {
        oDruk().reset();
        DPISCALE::ustawNScale(std::nullopt);
    }

    // The whole page drawn anew into the page bitmap.
    QImage narysuj(Formularz &f)
    {
        StanFormularzy &s = stanFormularzy();
        s.oForm->wyczysc();
        f.Rysuj(s.oForm.get(), nullptr, false, true, {0, 0}, {0, 0}, true, false);
        return *s.oForm->obraz();
    }
    double H() const { return stanFormularzy().oForm->rozmiar().height(); }
    int ink(const QImage &img, double x1, double y1, double x2, double y2) const
    {
        return atrament(img, QRectF(QPointF(x1, y1), QPointF(x2, y2)), H());
    }

    const int kolorCiemny = 0x40000000 | (191 << 16) | (191 << 8) | 191;
};

} // namespace

TEST_F(Rysowanie, BitmapsAndScrollBarsFollowTheDpiFactor)
{
    EXPECT_EQ(stanFormularzy().oForm->rozmiar(), QSizeF(1348, 1348));
    EXPECT_EQ(stanFormularzy().oFormSum->rozmiar(), QSizeF(960, 840));
    EXPECT_DOUBLE_EQ(SCROLLGRUBOSC(), 20);
    DPISCALE::ustawNScale(1.5);
    EXPECT_DOUBLE_EQ(SCROLLGRUBOSC(), 30);
}

TEST_F(Rysowanie, TemplateLinesAndBoxesLieWhereTheSheetPutsThem)
{
    auto f = zrobStroneTestowa();
    const QImage img = narysuj(*f);
    saveSnapshot(img, QStringLiteral("pages/strona-testowa"));

    // y grows upwards: the line at 2500 is near the top of the picture.
    EXPECT_GT(ink(img, 500, LINIA_GORNA - 4, 1500, LINIA_GORNA + 4), 300);
    EXPECT_EQ(ink(img, 500, 2950 - LINIA_GORNA - 10, 1500, 2950 - LINIA_GORNA + 10), 0);
    EXPECT_EQ(ink(img, 500, LINIA_GORNA + 8, 1500, LINIA_GORNA + 40), 0);
    EXPECT_GT(ink(img, 500, LINIA_DOLNA - 4, 1500, LINIA_DOLNA + 4), 300);
    // The line runs from x 100 to 2000 only.
    EXPECT_EQ(ink(img, 2010, LINIA_GORNA - 4, 2100, LINIA_GORNA + 4), 0);

    // The shaded box is filled in the dark shade and framed in the ink.
    const int x = static_cast<int>(350 * 800 / 2100.0);
    const int y = static_cast<int>(H() - 2700 * 1123 / 2950.0);
    EXPECT_EQ(QColor(img.pixel(x, y)), QColor(191, 191, 191));
    EXPECT_GT(ink(img, 97, 2650, 103, 2750), 20);
}

TEST_F(Rysowanie, EveryKindOfFieldIsDrawnInItsBox)
{
    ScriptedDialogs dialogi;
    auto f = zrobStroneTestowa();
    const QImage img = narysuj(*f);

    // Free text from the left, amounts from the right.
    EXPECT_GT(ink(img, 200, 2200, 330, 2260), 20);
    EXPECT_EQ(ink(img, 500, 2195, 810, 2265), 0);
    EXPECT_GT(ink(img, 1430, 2200, 1600, 2260), 20);
    EXPECT_EQ(ink(img, 1000, 2195, 1250, 2265), 0);

    // The comb: five boxes of 100 units, "123" in the first three; the rule
    // one tenth of the height above the lower edge runs under all five.
    for (int k = 0; k < 5; ++k) {
        const double l = 200 + k * 100;
        EXPECT_EQ(ink(img, l + 20, 2014, l + 80, 2056) > 0, k < 3) << "box " << k + 1;
        EXPECT_GT(ink(img, l + 20, 2002, l + 80, 2010), 0) << "rule of box " << k + 1;
    }
    EXPECT_EQ(ink(img, 710, 1995, 800, 2065), 0);

    // The date: units of 60, day 0-2, month 2.5-4.5, year 5-9, and no rule in
    // the half-unit gaps.
    EXPECT_GT(ink(img, 1010, 2002, 1110, 2010), 0);
    EXPECT_EQ(ink(img, 1000 + 2.1 * 60, 2002, 1000 + 2.4 * 60, 2010), 0);
    EXPECT_EQ(ink(img, 1000 + 4.6 * 60, 2002, 1000 + 4.9 * 60, 2010), 0);
    for (double srodek : {0.5, 1.5, 3.0, 4.0, 5.5, 6.5, 7.5, 8.5})
        EXPECT_GT(ink(img, 1000 + (srodek - 0.3) * 60, 2014, 1000 + (srodek + 0.3) * 60, 2058), 0) << srodek;
    // The month: units of 60, month 0-2, year 2.5-6.5.
    EXPECT_EQ(ink(img, 200 + 2.1 * 60, 1802, 200 + 2.4 * 60, 1810), 0);
    EXPECT_GT(ink(img, 200 + 5.7 * 60, 1814, 200 + 6.3 * 60, 1858), 0);

    // Three options centred at 1117, 1417 and 1717: only "2" is solid.
    EXPECT_GT(ink(img, 1412, 1804, 1422, 1816), 6);
    EXPECT_EQ(ink(img, 1113, 1805, 1121, 1815), 0);
    EXPECT_GT(ink(img, 1100, 1796, 1134, 1824), 0);
    EXPECT_EQ(ink(img, 1713, 1805, 1721, 1815), 0);
    // The tick box is centred on the field's left edge, whatever its width.
    EXPECT_GT(ink(img, 226, 1804, 234, 1816), 6);
    EXPECT_EQ(ink(img, 300, 1595, 500, 1625), 0);

    EXPECT_GT(ink(img, 200, 1200, 400, 1250), 0);   // kind -1 is shown
    EXPECT_EQ(ink(img, 990, 1190, 1420, 1260), 0);  // kind -2 shows nothing
    EXPECT_GT(ink(img, 1300, 1000, 1400, 1050), 0); // "-5" from the right
    EXPECT_TRUE(dialogi.shown().empty());
}

TEST_F(Rysowanie, StrikeThroughsMarkTheOptionsThatDoNotApply)
{
    auto f = zrobStroneTestowa();
    CPole &np = *f->pole(SKRESLENIE);
    // Only the stroke differs between a struck and an unstruck drawing.
    const auto kreska = [&](const QString &tresc, bool skreslaj) {
        np.tresc = tresc;
        np.editable = skreslaj;
        return narysuj(*f);
    };
    const QImage bez = kreska(QStringLiteral("0"), false);
    const auto zakres = [&](const QImage &z) {
        int od = z.width(), doX = -1, wierszOd = z.height(), wierszDo = -1;
        for (int y = 0; y < z.height(); ++y)
            for (int x = 0; x < z.width(); ++x)
                if (z.pixel(x, y) != bez.pixel(x, y)) {
                    od = std::min(od, x);
                    doX = std::max(doX, x);
                    wierszOd = std::min(wierszOd, y);
                    wierszDo = std::max(wierszDo, y);
                }
        return std::array<int, 4>{od, doX, wierszOd, wierszDo};
    };
    const auto pesel = zakres(kreska(QStringLiteral("0"), true));
    const auto nip = zakres(kreska(QStringLiteral("1"), true));
    const auto oba = zakres(kreska(QStringLiteral("2"), true));
    ASSERT_GE(pesel[1], pesel[0]);
    ASSERT_GE(nip[1], nip[0]);
    // One stroke a quarter of the height above the base line.
    const double wiersz = H() - (1400 + 50 / 5.0 + 50 / 4.0) * 1123 / 2950;
    EXPECT_NEAR(pesel[2], wiersz, 1.5);
    EXPECT_LE(pesel[3] - pesel[2], 1);
    // "0" keeps the first option and strikes the second one, "1" the reverse.
    EXPECT_GT(pesel[0], nip[1]);
    EXPECT_GT(nip[0], static_cast<int>(200 * 800 / 2100.0));
    EXPECT_EQ(oba[0], nip[0]);
    EXPECT_EQ(oba[1], pesel[1]);

    // Kind 21 strikes its text when dl is 1 only.
    CPole &s = *f->pole(WYBOR_S);
    const QImage skreslone = narysuj(*f);
    s.dl = 2;
    const QImage czyste = narysuj(*f);
    const int y = static_cast<int>(H() - (1600 + 10 + 12.5) * 1123 / 2950);
    int rozne = 0;
    for (int x = 0; x < skreslone.width(); ++x)
        for (int dy = -1; dy <= 1; ++dy)
            rozne += skreslone.pixel(x, y + dy) != czyste.pixel(x, y + dy);
    EXPECT_GT(rozne, 5);
}

TEST_F(Rysowanie, AnEmptySlotIsReportedAndTheRestStillDrawn)
{
    ScriptedDialogs dialogi;
    auto f = zrobStroneTestowa();
    f->Pole[OPIS - 1].reset();
    const QImage img = narysuj(*f);
    EXPECT_EQ(dialogi.texts(DialogKind::Failure), QStringList{QStringLiteral("Brak pola 10")});
    EXPECT_GT(ink(img, 1300, 1000, 1400, 1050), 0);
    // Numbers off the page draw nothing and say nothing.
    f->RysujPoleEx(0, false, true);
    f->RysujPoleEx(ILE_POL + 1, false, true);
    EXPECT_EQ(dialogi.texts(DialogKind::Failure).size(), 1);
}

TEST_F(Rysowanie, TheFocusFrameTellsWhatTheFieldDoes)
{
    struct Przypadek {
        bool editable;
        int sumator;
        bool blokuj;
        bool akcja;
        QColor ramka;
    };
    const Przypadek przypadki[] = {
        {true, 5, false, false, QColor(255, 0, 0)},   {true, 5, true, false, QColor(0, 255, 255)},
        {true, 0, false, false, QColor(0, 255, 255)}, {false, 5, false, false, QColor(255, 0, 255)},
        {true, 5, false, true, QColor(0, 255, 0)},    {false, 0, false, true, QColor(0, 255, 0)},
    };
    for (const Przypadek &p : przypadki) {
        auto f = zrobStroneTestowa();
        CPole &t = *f->pole(TEKST);
        t.editable = p.editable;
        t.sumator = p.sumator;
        t.blokujSumator = p.blokuj;
        if (p.akcja)
            t.bWykonaj = Value::block([](const ValueList &) { return Value(); });
        StanFormularzy &s = stanFormularzy();
        s.oForm->wyczysc();
        f->RysujPole(s.oForm.get(), nullptr, {0, 0}, {0, 0}, TEKST, true);
        const QImage img = *s.oForm->obraz();
        // The frame lies on the outer box, 10 units around the content box.
        const int x = static_cast<int>(std::round(190 * 800 / 2100.0));
        const int y = static_cast<int>(H() - 2230 * 1123 / 2950.0);
        QColor gdzie;
        for (int dx = -1; dx <= 1; ++dx)
            if (QColor(img.pixel(x + dx, y)) != Qt::white)
                gdzie = QColor(img.pixel(x + dx, y));
        EXPECT_EQ(gdzie, p.ramka) << p.editable << p.sumator << p.blokuj << p.akcja;
    }
}

TEST_F(Rysowanie, PageUnitsMapOntoDeviceUnitsWithoutRounding)
{
    auto f = zrobStroneTestowa();
    f->X = 0;
    f->Y = 0;
    const auto r = f->PoliczProst({1265, 2735, 2100, 2950});
    EXPECT_NEAR(r[0], 481.9047619, 1e-6);
    EXPECT_NEAR(r[1], 1041.1542372, 1e-6);
    EXPECT_DOUBLE_EQ(r[2], 800);
    EXPECT_DOUBLE_EQ(r[3], 1123);
    f->X = 100;
    EXPECT_DOUBLE_EQ(f->PoliczProst({0, 0, 2100, 2950})[2], 700);
}

TEST_F(Rysowanie, TheHeavyFrameIsTwoUnitsThickInside)
{
    Formularz f(0, 200, 200, 200, 200, nullptr, nullptr);
    PrzestrzenPrezentacji ps(200, 200);
    f.oPSForm = &ps;
    f.Y = 0;
    f.ProstG({50, 50}, {150, 100});
    const QImage img = *ps.obraz();
    const auto czy = [&](int x, int yGora) { return jestAtrament(img.pixel(x, 200 - yGora)); };
    EXPECT_TRUE(czy(50, 75));
    EXPECT_TRUE(czy(51, 75));
    EXPECT_FALSE(czy(53, 75));
    EXPECT_FALSE(czy(100, 75));
    EXPECT_FALSE(czy(48, 75));
    EXPECT_TRUE(czy(100, 51));
    EXPECT_TRUE(czy(149, 75));
}

TEST_F(Rysowanie, MultiLineTextsBreakAtCarriageReturnsAndRunOnBelow)
{
    auto f = zrobStroneTestowa();
    CPole &t = *f->pole(TEKST);
    t.size = QSize(600, 300);
    t.pos = QPoint(200, 550);
    t.tresc = QStringLiteral("abc") + QChar(13) + QStringLiteral("d");
    const QImage img = narysuj(*f);
    // The first line fills the top 4 mm of the box ...
    EXPECT_GT(ink(img, 200, 810, 300, 850), 10);
    // ... the second, one line height and 5 pixels lower, holds the single
    // letter and nothing follows it.
    const double krok = (40 * 1123 / 2950.0 + 5) * 2950 / 1123;
    EXPECT_GT(ink(img, 200, 810 - krok, 230, 850 - krok), 3);
    EXPECT_EQ(ink(img, 240, 810 - krok, 800, 850 - krok), 0);
    EXPECT_EQ(ink(img, 200, 450, 800, 810 - krok - 12), 0);
}

TEST_F(Rysowanie, TextEndsAndFitting)
{
    auto f = zrobStroneTestowa();
    StanFormularzy &s = stanFormularzy();
    f->FormBegin();
    double koniec = -1;
    f->Tekst({200, 500}, 600, 50, Value(QStringLiteral("   ")), false, false, &koniec);
    f->Tekst({200, 500}, 600, 50, Value(12), false, false, &koniec);
    EXPECT_EQ(koniec, -1);
    EXPECT_FALSE(f->TekstWielkosc(50, Value(12)));
    EXPECT_DOUBLE_EQ(*f->TekstWielkosc(50, Value(QString())),
                     *f->TekstWielkosc(50, Value(QStringLiteral(" "))));

    const double szer = *f->TekstWielkosc(50, Value(QStringLiteral("abc")));
    f->Tekst({200, 500}, 600, 50, Value(QStringLiteral("abc")), false, false, &koniec);
    EXPECT_GT(koniec, 200);
    EXPECT_LT(koniec, 200 + 600);
    f->Tekst({200, 500}, 600, 50, Value(QStringLiteral("abc")), true, false, &koniec);
    EXPECT_NEAR(koniec, 800 - szer, 1.0); // a right-aligned line reports where it starts
    // A text too long for the box is condensed into it.
    const QString dlugi = QStringLiteral("Podatek należny od dochodu ogółem");
    ASSERT_GT(*f->TekstWielkosc(50, Value(dlugi)), 400);
    s.oForm->wyczysc();
    f->Tekst({200, 700}, 400, 50, Value(dlugi), false, false, &koniec);
    f->FormEnd();
    const QImage img = *s.oForm->obraz();
    EXPECT_LE(koniec, 600.5);
    EXPECT_GT(ink(img, 500, 700, 600, 750), 0);
    EXPECT_EQ(ink(img, 610, 690, 900, 760), 0);
}

namespace {
// An output object that is not a system printer, recording what it is asked.
class Zapis : public WyjscieDruku {
public:
    Zapis() : m_ps(10, 10) {}
    bool jestDrukarka() const override { return false; }
    bool jestPdf() const override { return false; }
    PrzestrzenPrezentacji &przestrzen() override { return m_ps; }
    void nowaStrona() override {}
    bool zakoncz() override { return true; }
    void UstawKolor(int a, int b) override { zapis << QStringLiteral("kolor %1 %2").arg(a).arg(b); }
    void Linia(QPointF a, QPointF b) override
    {
        zapis << QStringLiteral("linia %1 %2 %3 %4").arg(a.x()).arg(a.y()).arg(b.x()).arg(b.y());
    }
    void Prostokat(QPointF a, QPointF b, int tryb) override
    {
        zapis << QStringLiteral("prostokat %1 %2 %3 %4 %5")
                     .arg(a.x())
                     .arg(a.y())
                     .arg(b.x())
                     .arg(b.y())
                     .arg(tryb);
    }
    void UstawCzcionke(const Czcionka *c) override { czcionki << (c ? c->zDrukarki() : -1); }
    QStringList zapis;
    QList<int> czcionki;

private:
    PrzestrzenPrezentacji m_ps;
};
} // namespace

TEST_F(Rysowanie, APrintOutputThatIsNoPrinterDrawsItselfAndTheScreenStaysUntouched)
{
    Formularz f(0, 2100, 2950, 2100, 2950, nullptr, nullptr);
    StanFormularzy &s = stanFormularzy();
    f.FormBegin();
    auto zapis = std::make_shared<Zapis>();
    oDruk() = zapis;
    f.Linia({100, 200}, {300, 400});
    f.ProstR({10, 20}, {30, 40}, std::nullopt);
    f.ProstR({10, 20}, {30, 40}, 0);
    f.Tekst({100, 100}, 500, 50, Value(QStringLiteral("x")));
    f.FormEnd();
    EXPECT_EQ(zapis->zapis.mid(0, 5), (QStringList{"kolor 1 -2", "linia 100 200 300 400", "kolor 0 0",
                                                   "prostokat 10 20 30 40 1", "kolor 1 -2"}));
    ASSERT_FALSE(zapis->czcionki.isEmpty());
    EXPECT_EQ(zapis->czcionki.front(), 1); // the printing library's font
    oDruk().reset();
    const QImage img = *s.oForm->obraz();
    EXPECT_EQ(atrament(img, QRectF(QPointF(0, 0), QPointF(2100, 2950)), H()), 0);
}

TEST_F(Rysowanie, PrintingScalesThePageAndRestoresTheScreenMembers)
{
    auto f = zrobStroneTestowa();
    f->aktPole = TEKST;
    f->X = 7;
    f->Y = 9;
    std::array<double, 4> wDruku{};
    f->Tlo = [&](Formularz &s) { wDruku = {s.X, s.wX, s.Y, s.wY}; };
    PrzestrzenPrezentacji druk(2100, 2100);
    f->Rysuj(&druk, &druk, true, false, {50, 60}, {2000, 2000}, true, false);
    EXPECT_NEAR(wDruku[0], 161.86, 0.01);
    EXPECT_NEAR(wDruku[1], 1650.85, 0.01);
    EXPECT_NEAR(wDruku[2], 195.59, 0.01);
    EXPECT_NEAR(wDruku[3], 2237.29, 0.01);
    EXPECT_EQ(f->aktPole, 0);
    EXPECT_DOUBLE_EQ(f->X, 7);
    EXPECT_DOUBLE_EQ(f->Y, 9);
    EXPECT_DOUBLE_EQ(f->wX, 800);
    EXPECT_DOUBLE_EQ(f->wY, 1123);
}

TEST_F(Rysowanie, ChangedFieldsAloneAreRedrawn)
{
    auto f = zrobStroneTestowa();
    narysuj(*f);
    for (int i = 1; i <= ILE_POL; ++i)
        if (CPole *p = f->pole(i))
            p->poptresc = p->trescwidoczna();
    // Changed behind the bitmap's back: the mark-only call draws nothing.
    f->pole(TEKST)->tresc = QStringLiteral("WWWWWWWWWWWWWWWWWWWW");
    EXPECT_EQ(f->PrzerysujPola(true), f.get());
    EXPECT_TRUE(f->przerysuj);
    const QImage przed = *stanFormularzy().oForm->obraz();
    EXPECT_EQ(ink(przed, 500, 2200, 800, 2260), 0);
    // During a print run nothing is redrawn.
    stanFormularzy().WTrakcieDrukowania = true;
    f->przerysuj = false;
    EXPECT_EQ(f->PrzerysujPola(), nullptr);
    EXPECT_FALSE(f->przerysuj);
    stanFormularzy().WTrakcieDrukowania = false;
    // Redrawn now: its own box gets the new text and nothing else moves.
    f->PrzerysujPola();
    const QImage po = *stanFormularzy().oForm->obraz();
    EXPECT_GT(ink(po, 500, 2200, 800, 2260), 0);
    EXPECT_EQ(f->pole(TEKST)->poptresc, f->pole(TEKST)->tresc);
    int rozne = 0;
    for (int y = 0; y < po.height(); ++y)
        for (int x = 0; x < po.width(); ++x)
            if (po.pixel(x, y) != przed.pixel(x, y)) {
                ++rozne;
                EXPECT_TRUE(x >= 70 && x <= 310 && y >= H() - 2275 * 1123 / 2950.0 &&
                            y <= H() - 2185 * 1123 / 2950.0)
                    << x << "," << y;
                if (rozne > 3000)
                    return;
            }
    EXPECT_GT(rozne, 0);
}

} // namespace kl::test

namespace kl::test {

TEST_F(Rysowanie, AFieldWithoutABackgroundLeavesTheShadingUnderIt)
{
    // A point inside the text field's content box, away from its text.
    const int x = static_cast<int>(std::round(780 * 800 / 2100.0));
    const int y = static_cast<int>(H() - 2230 * 1123 / 2950.0);
    const QColor szary(191, 191, 191);
    // -2 is white in the palette.
    for (const std::optional<int> tlo : {std::optional<int>(-2), std::optional<int>()}) {
        auto f = zrobStroneTestowa();
        f->pole(TEKST)->kolorTla = tlo;
        StanFormularzy &s = stanFormularzy();
        s.oForm->wyczysc();
        // The shaded box of the page under the field.
        f->Tlo = [](Formularz &p) { p.ProstW({150, 2150}, {900, 2300}, stanFormularzy().FormCiemny.value()); };
        f->Rysuj(s.oForm.get(), nullptr, false, true, {0, 0}, {0, 0}, true, false);
        // A field drawn on its own, as after an edit, paints its background.
        f->RysujPole(s.oForm.get(), nullptr, {0, 0}, {0, 0}, TEKST, false);
        const QImage img = *s.oForm->obraz();
        if (tlo)
            EXPECT_EQ(QColor(img.pixel(x, y)), QColor(Qt::white)) << "the field paints its own background";
        else
            EXPECT_EQ(QColor(img.pixel(x, y)), szary) << "the shading shows through";
    }
}

} // namespace kl::test
