#include "PanelTestowy.h"

#include "annual/shell/SuwakFormularza.h"

namespace kl::test {

TEST_F(Panel, AClickSelectsTheFieldUnderThePointer)
{
    otworz();
    Formularz &f = strona(1);
    kliknij(500, 2230);
    EXPECT_EQ(f.aktPole, TEKST);
    // The click rectangle is the outer box, its edges included.
    kliknij(1000 - 9.5, 2000 - 9.5);
    EXPECT_EQ(f.aktPole, DATA);
    // Overlapping rectangles: the higher number wins.
    f.pole(KWOTA)->_pos = QPoint(190, 2190);
    f.pole(KWOTA)->_size = QSize(620, 80);
    kliknij(500, 2230);
    EXPECT_EQ(f.aktPole, KWOTA);
    // Empty paper takes the focus off; the border of the area is no page.
    kliknij(1000, 600);
    EXPECT_EQ(f.aktPole, 0);
    const QWidget *z = stanFormularzy().ZFormularz->Wybrana();
    const QPointF brzeg(1, naZakladce(500, 2230).y());
    mysz(QEvent::MouseButtonPress, brzeg);
    mysz(QEvent::MouseButtonRelease, brzeg, Qt::NoButton);
    EXPECT_EQ(f.aktPole, 0);
    EXPECT_GT(z->width(), 0);
}

TEST_F(Panel, ClicksTickChoicesAndPlaceTheCaret)
{
    otworz();
    Formularz &f = strona(1);
    zmiany.clear();
    kliknij(1717, 1810); // option 3 of "2"
    EXPECT_EQ(f.pole(WYBOR)->tresc, QStringLiteral("3"));
    kliknij(1717, 1810); // the chosen one again: none
    EXPECT_EQ(f.pole(WYBOR)->tresc, QStringLiteral("-1"));
    EXPECT_EQ(zmiany.size(), 2);
    kliknij(230, 1610);
    EXPECT_EQ(f.pole(ZNACZNIK)->tresc, QStringLiteral("0"));
    // Inside the field but beside the box: focus without a tick.
    kliknij(1117 + 600, 1810);
    f.pole(ZNACZNIK)->_size = QSize(400, 40);
    kliknij(450, 1610);
    EXPECT_EQ(f.aktPole, ZNACZNIK);
    EXPECT_EQ(f.pole(ZNACZNIK)->tresc, QStringLiteral("0"));

    // A comb of 5 boxes of 100 units holding "123": box 4 puts the caret at 4.
    kliknij(200 + 3.5 * 100, 2030);
    EXPECT_EQ(f.aktPole, GRZEBIEN);
    EXPECT_EQ(f.PoleKursor, 4);
    kliknij(200 + 1.5 * 100, 2030);
    EXPECT_EQ(f.PoleKursor, 2);
    // Text: past its end the caret goes after the last character, on the
    // first character before it.
    kliknij(700, 2230);
    EXPECT_EQ(f.aktPole, TEKST);
    EXPECT_EQ(f.PoleKursor, 4);
    kliknij(203, 2230);
    EXPECT_EQ(f.PoleKursor, 1);
}

TEST_F(Panel, ADoubleClickOnOneFieldRunsItsAction)
{
    otworz();
    Formularz &f = strona(1);
    double zegar = 100;
    stanFormularzy().zegarKlikniec = [&] { return zegar; };
    int akcje = 0;
    f.pole(TEKST)->bWykonaj = Value::block([&](const ValueList &) {
        ++akcje;
        return Value();
    });
    f.pole(TEKST)->editable = false;
    struct Przypadek {
        double odstep;
        bool uruchamia;
    };
    for (const Przypadek p : {Przypadek{0.29, true}, Przypadek{0.3, false}, Przypadek{-0.1, false}}) {
        kliknij(500, 2230);
        zegar += 10;
        kliknij(500, 2230);
        akcje = 0;
        zegar += p.odstep;
        kliknij(500, 2230);
        EXPECT_EQ(akcje, p.uruchamia ? 1 : 0) << p.odstep;
        zegar += 10;
    }
    // The first of the two clicks on another field does not count.
    f.pole(KWOTA)->bWykonaj = f.pole(TEKST)->bWykonaj;
    kliknij(1300, 2230);
    akcje = 0;
    zegar += 0.1;
    kliknij(500, 2230);
    EXPECT_EQ(akcje, 0);
    stanFormularzy().zegarKlikniec = nullptr;
}

TEST_F(Panel, DraggingPansThePage)
{
    otworz();
    StanFormularzy &s = stanFormularzy();
    Formularz &f = strona(1);
    s.oScrV->ustawPozycje(100);
    s.oScrH->setRange(0, 200);
    s.oScrH->ustawPozycje(50);
    const QPointF start = naZakladce(1000, 1500);
    mysz(QEvent::MouseMove, start, Qt::NoButton); // the pointer arrives
    EXPECT_EQ(s.oScrH->pozycja(), 50);
    mysz(QEvent::MouseButtonPress, start);
    EXPECT_TRUE(f.wcisniety);
    mysz(QEvent::MouseMove, start + QPointF(10, -5), Qt::LeftButton);
    EXPECT_EQ(s.oScrH->pozycja(), 40);
    EXPECT_EQ(s.oScrV->pozycja(), 105);
    EXPECT_DOUBLE_EQ(f.X, 40);
    mysz(QEvent::MouseButtonRelease, start + QPointF(10, -5), Qt::NoButton);
    EXPECT_FALSE(f.wcisniety);
    mysz(QEvent::MouseMove, start, Qt::NoButton);
    EXPECT_EQ(s.oScrH->pozycja(), 40);
}

} // namespace kl::test
