/*
 * Tests the summator pane itself rather than any particular tax calculation: its geometry, the
 * choice of handlers for a code, and its life inside a page with keyboard, mouse and focus. The
 * tests put their own handlers into the global dispatch rows, so those rows have to be restored or
 * emptied before the next test. In the window tests a key press on the amount field opens the
 * pane, edits go through the change handler, and the closing handler writes the total into that
 * field and redraws the page.
 */
#include "PanelTestowy.h"

#include "annual/engine/FormularzPokaz.h"
#include "annual/engine/summators/Sumator.h"
#include "annual/engine/summators/Sumatory.h"
#include "testsupport/Snapshot.h"

#include <QFocusEvent>

namespace kl::test {
namespace {

// Puts the dispatch rows back as they were, so that no test leaks a kind.
class ZachowajWiersze {
public:
    // Takes the copies at once, so the object has to be created before the test replaces any
    // handler. The pointers are not owned; the rows must still exist when the destructor writes
    // the copies back.
    ZachowajWiersze(std::vector<RodzajSumatora *> w) : m_wiersze(std::move(w))
    {
        for (RodzajSumatora *r : m_wiersze)
            m_kopie.push_back(*r);
    }
    ~ZachowajWiersze()
    {
        for (size_t i = 0; i < m_wiersze.size(); ++i)
            *m_wiersze[i] = m_kopie[i];
    }

private:
    std::vector<RodzajSumatora *> m_wiersze;
    std::vector<RodzajSumatora> m_kopie;
};

TEST(SumatorStrona, PaneIsSizedKeptOnTheSheetAndScaled)
{
    FORMULARZEINIT();
    const double kx = 800 / 2100.0, ky = 1123 / 2950.0;
    // Default sizes in sheet units: the width is 1650, and one row gives a height of (1 + 1) * 60
    // + 30 = 150. Two columns by one row make two cells.
    Sumator a(2, 2100, 2950, 800, 1123, 100, 200, 1);
    EXPECT_DOUBLE_EQ(a.wXX, 1650 * kx);
    EXPECT_DOUBLE_EQ(a.wYY, 150 * ky);
    EXPECT_DOUBLE_EQ(a.XX, 100 * kx);
    EXPECT_DOUBLE_EQ(a.YY, 200 * ky);
    EXPECT_EQ(a.ilPole, 2);
    EXPECT_EQ(a.Pole.size(), 2u);
    EXPECT_TRUE(a.JestSum);
    EXPECT_FALSE(a.AktSum);

    // Past the right and top edges the pane is moved back onto the sheet;
    // a given height ignores the extra height, which is only kept.
    Sumator b(1, 2100, 2950, 800, 1123, 1930, 2900, 3, 60, 1100, 0);
    EXPECT_DOUBLE_EQ(b.XX, 1000 * kx);
    EXPECT_DOUBLE_EQ(b.wYY, (4 * 60 + 30 + 60) * ky);
    EXPECT_DOUBLE_EQ(b.YY, (2950 - 330) * ky);
    Sumator c(1, 2100, 2950, 800, 1123, 0, 0, 3, -30, 0, 400);
    EXPECT_DOUBLE_EQ(c.wYY, 400 * ky);
    EXPECT_EQ(c.addYY, -30);

    // The form scale multiplies pane and page alike, so the page width becomes 2 * 800 = 1600. It
    // is global and must go back to 1 for the tests that follow.
    stanFormularzy().FormSkala = 2;
    Sumator d(2, 2100, 2950, 800, 1123, 100, 200, 1);
    EXPECT_DOUBLE_EQ(d.wXX, 2 * 1650 * kx);
    EXPECT_DOUBLE_EQ(d.wX, 1600);
    EXPECT_DOUBLE_EQ(d.YY, 2 * 200 * ky);
    stanFormularzy().FormSkala = 1;

    STWORZBITMAPYFORMULARZY();
    d.FormBegin(false);
    EXPECT_EQ(d.oPSForm, stanFormularzy().oFormSum.get());
    // Destroying the pane drops its cells but leaves the count at 2, so code that runs afterwards
    // must not use ilPole to index Pole.
    d.destroy();
    EXPECT_TRUE(d.Pole.empty());
    EXPECT_EQ(d.ilPole, 2);
}

TEST(SumatorDyspozycja, GenericCodesWinOverTheFormAndUnknownOnesOpenNothing)
{
    FORMULARZEINIT();
    // Both rows are saved before they are overwritten below, since the new handlers refer to
    // variables of this test.
    ZachowajWiersze z({sumatorOgolny(96), sumatorFormularza(13)});
    QStringList wolane;
    // Records its arguments so that the order of calls can be compared at the end. The pane has to
    // carry the code in TypSum, because closing and change calls receive only the pane.
    sumatorOgolny(96)->zrob = [&](int kod, int strona, int pole) {
        wolane << QStringLiteral("96:%1:%2:%3").arg(kod).arg(strona).arg(pole);
        auto s = std::make_shared<Sumator>(1, 2100, 2950, 800, 1123, 0, 0, 1);
        s->TypSum = kod;
        return s;
    };
    sumatorOgolny(96)->zakoncz = [&](Sumator &, KLGrupaZakladek *, ZakladkaFormularza *) {
        wolane << QStringLiteral("koniec96");
        return 7;
    };
    sumatorFormularza(13)->zrob = [&](int kod, int, int) {
        wolane << QStringLiteral("PIT38:%1").arg(kod);
        auto s = std::make_shared<Sumator>(1, 2100, 2950, 800, 1123, 0, 0, 1);
        s->TypSum = kod;
        return s;
    };
    sumatorFormularza(13)->zmiana = [&](Sumator &, int pole) {
        wolane << QStringLiteral("zmiana:%1").arg(pole);
    };

    stanFormularzy().TypFormularza = 13;
    sumatornazwy()[0] = Value(QStringLiteral("stara"));
    auto s = ZROBSUMATOR(96, 1, 4);
    ASSERT_TRUE(s);
    EXPECT_TRUE(sumatornazwy()[0].isUndefined()); // every opening starts the captions afresh
    EXPECT_EQ(sumatornazwy().size(), 8u);
    EXPECT_EQ(sumatornazwywierszy().size(), 14u);
    EXPECT_EQ(ZAKONCZSUMATOR(*s, nullptr, nullptr), 7);

    // Code 5 has no generic row, so the row of the shown form kind, 13, serves it.
    auto t = std::dynamic_pointer_cast<Sumator>(ZROBSUMATOR(5, 1, 4));
    ASSERT_TRUE(t);
    ZMIANASUMATOR(*t, 2);
    EXPECT_EQ(wolane, (QStringList{"96:96:1:4", "koniec96", "PIT38:5", "zmiana:2"}));

    EXPECT_FALSE(ZROBSUMATOR(97, 1, 4)); // no position of the shown form to serve
    // Kind 4 offers no handler for code 5, and with no form kind set there is no row to look in;
    // both give an empty result.
    stanFormularzy().TypFormularza = 4;
    EXPECT_FALSE(ZROBSUMATOR(5, 1, 4));
    stanFormularzy().TypFormularza.reset();
    EXPECT_FALSE(ZROBSUMATOR(5, 1, 4));
}

// A PIT-37 summator of three amounts whose total goes into the amount field.
class PanelSumatora : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        RodzajSumatora &r = *sumatorFormularza(2);
        // Builds the pane 300 units below the activated field, 650 wide and 240 high, and fills
        // the cells from skladniki, which is how entries survive closing and opening again.
        r.zrob = [this](int kod, int strona, int pole) {
            const CPole &f = *F()[static_cast<size_t>(strona - 1)]->pole(pole);
            auto s =
                std::make_shared<Sumator>(1, 2100, 2950, 800, 1123, 1030, f.pos.y() - 300, 3, 60, 650, 240);
            // Because y grows upwards, the rows run down the pane from 185 through 125 to 65.
            for (int i = 1; i <= 3; ++i)
                s->Pole[static_cast<size_t>(i - 1)] = std::make_shared<CPole>(
                    QPoint(420, 240 - 60 * i + 5), QSize(210, 50), QPoint(410, 240 - 60 * i + 5),
                    QSize(230, 50), skladniki[static_cast<size_t>(i - 1)], 7, Decimal(1000000), false, true);
            sumatornazwy()[0] = Value(QStringLiteral("Kwota"));
            Sumator::Przygotuj(s, kod, strona, pole, 1);
            return s;
        };
        r.zmiana = [this](Sumator &s, int) {
            s.przerysuj = false;
            ++zmianySumatora;
            s.PrzerysujPola(true);
        };
        // The order matters. Texts and amounts are read while the cells still exist, the total is
        // written to the field the pane was opened from, and only then are the cells destroyed and
        // the page redrawn with the pane already marked inactive.
        r.zakoncz = [this](Sumator &s, KLGrupaZakladek *Z, ZakladkaFormularza *Zz) {
            Formularz &glowna = *F()[static_cast<size_t>(s.nrglowny - 1)];
            glowna.AktSum = false;
            Decimal suma;
            for (int i = 1; i <= s.ilPole; ++i) {
                skladniki[static_cast<size_t>(i - 1)] = s.pole(i)->tresc;
                suma += s.w(i);
            }
            glowna.p(s.wejsciowe, suma);
            zmiany << QStringLiteral("zakoncz");
            s.destroy();
            POKAZ(glowna, Z, Zz, true);
            return s.wejsciowe;
        };
    }
    // The handlers capture this fixture, so the row is emptied before the fixture goes away.
    void TearDown() override
    {
        *sumatorFormularza(2) = RodzajSumatora{};
        Panel::TearDown();
    }
    // Gives the amount field code 5, selects it and presses a key; that key opens the pane instead
    // of being typed.
    void otworzNaKwocie()
    {
        Formularz &f = strona(1);
        f.pole(KWOTA)->sumator = 5;
        f.Zaznacz(KWOTA, f.zakladki(), f.zakladka(), false, std::nullopt, true);
        f.aktPole = KWOTA;
        pisz(QStringLiteral("9"));
    }
    // Counts the pixels that differ inside r. QRect's right and bottom edges belong to the
    // rectangle, hence the inclusive loops.
    int rozne(const QImage &a, const QImage &b, QRect r) const
    {
        int ile = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                ile += a.pixel(x, y) != b.pixel(x, y);
        return ile;
    }
    // Where the pane of the amount field shows on the window surface.
    QRect obszarPanelu() const
    {
        // A rectangle slightly inside the pane, which spans x 1030 to 1680 and y 1900 to 2140 when
        // the field is at y 2200. It has to follow any change to the pane's placement in SetUp.
        const QPoint lg = naEkranie(1050, 2200 - 300 + 220);
        const QPoint pd = naEkranie(1650, 2200 - 300 + 20);
        return QRect(lg, pd);
    }

    std::array<QString, 3> skladniki{QStringLiteral("10"), QString(), QString()};
    int zmianySumatora = 0;
};

TEST_F(PanelSumatora, OpensOnItsFieldTakesEntriesAndWritesTheTotalBack)
{
    otworz();
    const QImage przed = ekran();
    otworzNaKwocie();
    Formularz &f = strona(1);
    ASSERT_TRUE(f.AktSum);
    auto s = std::dynamic_pointer_cast<Sumator>(f.FormSum);
    ASSERT_TRUE(s);
    EXPECT_EQ(FSum(), f.FormSum);
    EXPECT_EQ(s->TypSum, 5);
    EXPECT_EQ(s->wejsciowe, KWOTA);
    EXPECT_EQ(s->nrglowny, 1);
    EXPECT_EQ(s->nr, -1);
    EXPECT_EQ(s->aktPole, 1);
    // One past the two characters of "10", so typing would continue after the text.
    EXPECT_EQ(s->PoleKursor, 3);
    // The key that opened the pane is not typed anywhere.
    EXPECT_EQ(f.pole(KWOTA)->tresc, QStringLiteral("123.45"));
    EXPECT_EQ(s->pole(1)->tresc, QStringLiteral("10"));
    const QImage otwarty = ekran();
    saveSnapshot(otwarty, QStringLiteral("sections/sumator-otwarty"));
    EXPECT_GT(rozne(przed, otwarty, obszarPanelu()), 2000);

    nacisnij(Qt::Key_Tab);
    EXPECT_EQ(s->aktPole, 2);
    pisz(QStringLiteral("20"));
    nacisnij(Qt::Key_Tab);
    pisz(QStringLiteral("5.5"));
    EXPECT_TRUE(f.AktSum);
    EXPECT_GT(zmianySumatora, 0);
    // Tab on the last field closes the pane with its total.
    nacisnij(Qt::Key_Tab);
    // The closing handler has added 10 + 20 + 5.5 = 35.50, replacing the earlier 123.45. The
    // middle entry was formatted on the way and is kept as 20.00.
    EXPECT_FALSE(f.AktSum);
    EXPECT_EQ(f.pole(KWOTA)->tresc, QStringLiteral("35.50"));
    EXPECT_EQ(skladniki[1], QStringLiteral("20.00"));
    EXPECT_EQ(f.aktPole, KWOTA);
    EXPECT_TRUE(s->Pole.empty());
    EXPECT_EQ(FSum(), s); // kept until the next opening
    const QImage zamkniety = ekran();
    EXPECT_LT(rozne(przed, zamkniety, obszarPanelu()), 400);

    // Esc closes as well; a click beside the pane does too.
    otworzNaKwocie();
    ASSERT_TRUE(f.AktSum);
    nacisnij(Qt::Key_Escape);
    EXPECT_FALSE(f.AktSum);
    otworzNaKwocie();
    ASSERT_TRUE(f.AktSum);
    kliknij(300, 500);
    EXPECT_FALSE(f.AktSum);
    EXPECT_EQ(f.pole(KWOTA)->tresc, QStringLiteral("35.50"));
}

TEST_F(PanelSumatora, LosingTheFocusWritesTheTotalBeforeThePageHandlesTheChange)
{
    otworz();
    otworzNaKwocie();
    Formularz &f = strona(1);
    ASSERT_TRUE(f.AktSum);
    nacisnij(Qt::Key_Tab);
    pisz(QStringLiteral("4"));
    // Opening the pane may already have logged entries, and only the order after the focus loss
    // counts. The text 4 is still being edited at that moment and must be included, giving 10 + 4
    // = 14.00.
    zmiany.clear();
    QFocusEvent utrata(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(stanFormularzy().ZFormularz->Wybrana(), &utrata);
    EXPECT_FALSE(f.AktSum);
    EXPECT_EQ(f.pole(KWOTA)->tresc, QStringLiteral("14.00"));
    ASSERT_GE(zmiany.size(), 2);
    EXPECT_EQ(zmiany.front(), QStringLiteral("zakoncz"));
    EXPECT_TRUE(zmiany[1].startsWith(QStringLiteral("1:")));
}

TEST_F(PanelSumatora, AFieldOfAKindWithoutASummatorOpensNothing)
{
    otworz();
    *sumatorFormularza(2) = RodzajSumatora{};
    otworzNaKwocie();
    EXPECT_FALSE(strona(1).AktSum);
    EXPECT_FALSE(strona(1).FormSum);
}

} // namespace
} // namespace kl::test
