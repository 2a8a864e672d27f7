// Pages 3 and 4 of PIT-37: their boxes against the printed layout, the
// template as drawn, and the edit paths.
#include "annual/forms/pit37/Pit37.h"
#include "annual/forms/pit37/Pit37Strony.h"

#include "annual/engine/CPole.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/tests/PorzadkiFormularza.h"
#include "suite/functions/ScriptedDialogs.h"
#include "suite/printer/PrzestrzenPrezentacji.h"
#include "suite/printer/WyjscieDruku.h"
#include "testsupport/Snapshot.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace kl;

namespace {

// A print output that keeps what a page drew, in page units (the page is
// drawn at one device unit per page unit).
class ZapisRysunku : public WyjscieDruku {
public:
    // The point is kept exactly as the drawing code passed it to Tekst, so it is the text's
    // baseline, not the corner the template aimed at; wPunkcie makes up for the difference.
    struct Napis {
        QPointF p;
        QString t;
    };
    // Corners are kept in the order they were passed. The colour is not an argument of the drawing
    // call, so it is copied from the output's state at that moment.
    struct Prostokat_ {
        QPointF a, b;
        int tryb;
        int kolor;
    };

    bool jestDrukarka() const override { return false; }
    bool jestPdf() const override { return false; }
    PrzestrzenPrezentacji &przestrzen() override { return m_ps; }
    void nowaStrona() override {}
    bool zakoncz() override { return true; }
    // Remembers the first colour so that rectangles drawn from here on are tagged with it, then
    // lets the base class do its own work.
    void UstawKolor(int pierwszy, int drugi) override
    {
        kolor = pierwszy;
        WyjscieDruku::UstawKolor(pierwszy, drugi);
    }
    // Records the call and paints nothing. A later UstawKolor does not alter rectangles already
    // stored, because the colour is copied into the entry.
    void Prostokat(QPointF a, QPointF b, int tryb) override { prostokaty.push_back({a, b, tryb, kolor}); }
    void Tekst(QPointF p, const QString &t) override { napisy.push_back({p, t}); }

    // The first text that equals t; none when it was not drawn.
    const Napis *napis(const QString &t) const
    {
        // The match is on the whole text, so "3" does not find "3. PIT-37". The returned pointer
        // leads into the vector and holds only while nothing more is drawn and the recording
        // lives.
        for (const Napis &n : napisy)
            if (n.t == t)
                return &n;
        return nullptr;
    }
    // Counts exact matches. It catches a caption drawn twice, which a search that stops at the
    // first match would let pass.
    int ile(const QString &t) const
    {
        int k = 0;
        for (const Napis &n : napisy)
            k += n.t == t;
        return k;
    }
    // A rectangle drawn (outlined, or filled with tryb 1) at exactly these corners.
    const Prostokat_ *prostokat(QPointF a, QPointF b, int tryb = 0) const
    {
        // Corner a is compared with a and b with b, so a rectangle drawn with its corners swapped
        // is not found. The mode must be equal too: an outline does not satisfy a search for a
        // filled rectangle at the same place.
        for (const Prostokat_ &r : prostokaty)
            if (r.tryb == tryb && std::abs(r.a.x() - a.x()) < 0.01 && std::abs(r.a.y() - a.y()) < 0.01 &&
                std::abs(r.b.x() - b.x()) < 0.01 && std::abs(r.b.y() - b.y()) < 0.01)
                return &r;
        return nullptr;
    }

    // Zero until the page sets a colour; a rectangle drawn before that is recorded with 0.
    int kolor = 0;
    std::vector<Napis> napisy;
    std::vector<Prostokat_> prostokaty;

private:
    // Members are initialised in the order of declaration, so the image must stay above the
    // presentation space that takes its address. The sizes belong together: 2100 by 2950 page
    // units at 0.1 give 210 by 295 pixels.
    QImage m_obraz{210, 295, QImage::Format_RGB32};
    PrzestrzenPrezentacji m_ps{&m_obraz, 0.1, QSizeF(2100, 2950)};
};

// Draws a page's template through the recording output.
std::shared_ptr<ZapisRysunku> narysuj(Formularz &f, void (*rysuj)(Formularz &))
{
    // A zero origin and a drawn size equal to the page size leave coordinates unscaled and
    // unshifted, so the tests can compare recorded points with the printed layout directly.
    f.X = 0;
    f.Y = 0;
    f.wX = f.pX;
    f.wY = f.pY;
    auto zapis = std::make_shared<ZapisRysunku>();
    // The output is a global that the template draws to, so it has to be in place before the page
    // function runs.
    oDruk() = zapis;
    rysuj(f);
    // Takes the recording out of the global so that later drawing does not land in it. The local
    // pointer still owns it, so the caller gets it intact.
    oDruk().reset();
    return zapis;
}

// Where a text drawn at size h from a point lands: its baseline a fifth of
// the size higher.
void wPunkcie(const ZapisRysunku &z, const QString &t, double x, double y, double h = 36)
{
    // A missing text ends this helper, not the test that called it, so the remaining captions are
    // still checked and reported.
    const ZapisRysunku::Napis *n = z.napis(t);
    ASSERT_TRUE(n) << t.toStdString();
    EXPECT_NEAR(n->p.x(), x, 0.01) << t.toStdString();
    // With the usual size 36 the baseline is 7.2 above the given y, so a text placed at 1185 is
    // expected at 1192.2. A heading of size 56 moves by 11.2.
    EXPECT_NEAR(n->p.y(), y + h / 5, 0.01) << t.toStdString();
}

// The lower left corner and the extent, in page units, with y counted upwards from the bottom of
// the page.
struct Obszar {
    int x, y, w, h;
};

// The value area comes first and the active area second. Both have the same type, so swapped
// arguments would compile and show up only as failed expectations.
void obszary(const CPole &p, Obszar wartosc, Obszar aktywny, const std::string &gdzie)
{
    EXPECT_EQ(p.pos, QPoint(wartosc.x, wartosc.y)) << gdzie;
    EXPECT_EQ(p.size, QSize(wartosc.w, wartosc.h)) << gdzie;
    EXPECT_EQ(p._pos, QPoint(aktywny.x, aktywny.y)) << gdzie;
    EXPECT_EQ(p._size, QSize(aktywny.w, aktywny.h)) << gdzie;
}

} // namespace

namespace {

// --- page 3

struct Pole3 {
    int pozycja;
    // The active area stands before the value area here, the reverse of the order obszary takes.
    // The value is inset by 10 on both sides: for 122 the active area runs from 1440 to 1670 and
    // the value from 1450 to 1660.
    Obszar aktywny;
    Obszar wartosc;
    int typ;
    bool edycja;        // individual return
    bool edycjaWspolne; // joint return
    // The contributions are the summed boxes: 122 has 1 in both kinds of return, 123 gets it only
    // in a joint one, and the rest stay at 0.
    int sumator;
    int sumatorWspolne;
    bool zerowpis;
};

// Fifteen rows for positions 122 to 136, which fill slots 36 to 50. In the two tall boxes the
// value sits at the top: for 130 the active area spans 800 to 900 and the value 850 to 900.
const Pole3 kPola3[] = {
    {122, {1440, 1435, 230, 50}, {1450, 1435, 210, 50}, 3, true, true, 1, 1, false},
    {123, {1690, 1435, 230, 50}, {1700, 1435, 210, 50}, 3, false, true, 0, 1, false},
    {124, {1440, 1355, 230, 50}, {1450, 1355, 210, 50}, 3, false, false, 0, 0, false},
    {125, {1690, 1355, 230, 50}, {1700, 1355, 210, 50}, 3, false, false, 0, 0, false},
    {126, {1440, 1275, 480, 50}, {1450, 1275, 460, 50}, 3, false, false, 0, 0, false},
    {127, {1440, 1195, 480, 50}, {1450, 1195, 460, 50}, 3, false, false, 0, 0, false},
    {128, {1440, 1115, 480, 50}, {1450, 1115, 460, 50}, 3, false, false, 0, 0, false},
    {129, {1440, 930, 480, 75}, {1450, 955, 460, 50}, 3, false, false, 0, 0, false},
    {130, {1440, 800, 480, 100}, {1450, 850, 460, 50}, 3, false, false, 0, 0, true},
    {131, {640, 720, 780, 50}, {650, 720, 760, 50}, 0, true, true, 0, 0, false},
    {132, {1440, 720, 480, 50}, {1450, 720, 460, 50}, 3, true, true, 0, 0, false},
    {133, {1440, 560, 230, 50}, {1450, 560, 210, 50}, 3, false, false, 0, 0, false},
    {134, {1690, 560, 230, 50}, {1700, 560, 210, 50}, 3, false, false, 0, 0, false},
    {135, {1440, 480, 480, 50}, {1450, 480, 460, 50}, 3, false, false, 0, 0, false},
    {136, {1440, 400, 480, 50}, {1450, 400, 460, 50}, 3, false, false, 0, 0, false},
};

// The page is built for both kinds of return, as the same box may be open in one and closed in the
// other while its place and type stay the same.
TEST(Pit37Strona3, OwnBoxesStandWhereThePrintedRowsAreAndOnlyTheEnteredOnesTakeTyping)
{
    for (const bool wspolnie : {false, true}) {
        const auto f = ZROBPIT37_3(nullptr, nullptr, wspolnie);
        // The 50 slots are the 35 of the spouse's income table followed by the 15 listed above.
        // These checks are assertions because the slot numbers below rely on that size.
        ASSERT_EQ(f->ilPole, 50);
        ASSERT_EQ(f->Pole.size(), 50u);
        for (const Pole3 &c : kPola3) {
            // Positions turn into slots by a fixed offset: 122 - 86 = 36 is the first own box and
            // 136 - 86 = 50 the last.
            const int n = c.pozycja - 86;
            const std::string gdzie =
                "poz. " + std::to_string(c.pozycja) + (wspolnie ? " jointly" : " individually");
            const CPole *p = f->pole(n);
            ASSERT_TRUE(p) << gdzie;
            obszary(*p, c.wartosc, c.aktywny, gdzie);
            EXPECT_EQ(p->typ, c.typ) << gdzie;
            EXPECT_EQ(p->editable, wspolnie ? c.edycjaWspolne : c.edycja) << gdzie;
            EXPECT_EQ(p->sumator, wspolnie ? c.sumatorWspolne : c.sumator) << gdzie;
            EXPECT_EQ(p->zerowpis, c.zerowpis) << gdzie;
            EXPECT_FALSE(p->pola) << gdzie;
            EXPECT_TRUE(p->tresc.isEmpty()) << gdzie;
            EXPECT_FALSE(p->zachowajPuste || p->pozwalajWpisacPustePole) << gdzie;
            EXPECT_EQ(p->ilMPprzecinku, 2) << gdzie;
            // No box carries a cap or a length of its own; the rules cap them.
            if (c.typ == 3) {
                // The range is held by pointer, so it has to be present before its sign is read. A
                // negative range means no limit; a zero or positive one would be a cap of the
                // box's own.
                ASSERT_TRUE(p->zakres) << gdzie;
                EXPECT_TRUE(p->zakres->isNegative()) << gdzie;
            } else {
                EXPECT_LT(p->dl, 1) << gdzie;
            }
        }
        // The spouse's income table comes first; none of it is entered
        // outside a joint return.
        int wpisywane = 0;
        // Only whether some of these boxes are open is compared, not how many. An individual
        // return must give a sum of exactly 0, a joint one anything above it.
        for (int n = 1; n <= 35; ++n) {
            const CPole *p = f->pole(n);
            ASSERT_TRUE(p) << n;
            wpisywane += p->editable;
        }
        EXPECT_EQ(wpisywane > 0, wspolnie);
        EXPECT_TRUE(f->Tlo);
        EXPECT_TRUE(f->Zmiana);
        EXPECT_TRUE(f->NaZmianePola);
    }
}

// Text boxes are skipped. Among the amounts, slot 44, which is position 130, must print its zero;
// in the others a zero leaves the box blank.
TEST(Pit37Strona3, OnlyTheScaleTaxShowsAZeroAmount)
{
    const auto f = ZROBPIT37_3(nullptr, nullptr, true);
    for (int n = 36; n <= 50; ++n) {
        CPole &p = *f->pole(n);
        if (p.typ != 3)
            continue;
        p.tresc = QStringLiteral("0.00");
        EXPECT_EQ(p.Pisz().trimmed().isEmpty(), n != 130 - 86) << n;
        // The counter-check: a box that prints nothing at all would pass the zero test, so a
        // nonzero amount must show in each of them.
        p.tresc = QStringLiteral("12.50");
        EXPECT_FALSE(p.Pisz().trimmed().isEmpty()) << n;
    }
}

// One printed row as the template should draw it. An empty linia marks a box that shares its row
// with the one before it, or whose row text is not checked through this box, so no label cell is
// looked up.
struct Wiersz3 {
    QString opis; // the printed box's caption
    double x;     // the printed box
    double dol;
    double w, h;
    QString linia; // the row's first line, at the band's top less 30
};

TEST(Pit37Strona3, TemplateNumbersTheBoxesFrom122AndDrawsEachRowInItsBand)
{
    StanFormularzy &st = stanFormularzy();
    // The grey is set before drawing so that the colour recorded with the background has a known
    // value to be compared with.
    st.FormSzary = 0x40000000 | 0xD9D9D9;
    const auto f = ZROBPIT37_3(nullptr, nullptr, false);
    const auto z = narysuj(*f, RYSUJPIT37_3);

    const Wiersz3 wiersze[] = {
        {"122.", 1430, 1425, 250, 80, "Składki na ubezpieczenia społeczne"},
        {"123.", 1680, 1425, 250, 80, {}},
        {"124.", 1430, 1345, 250, 80, "Odliczenia - wykazane w części B załącznika PIT/O"},
        {"125.", 1680, 1345, 250, 80, {}},
        {"126.", 1430, 1265, 500, 80, "Ulga odsetkowa - wykazana w części B.1. załącznika PIT/D"},
        {"127.", 1430, 1185, 500, 80, "Dochód po odliczeniach"},
        {"128.", 1430, 1105, 500, 80, "Odliczenia mieszkaniowe - wykazane w części B.3. załącznika PIT/D"},
        {"129.", 1430, 920, 500, 105, "Podstawa obliczenia podatku (po zaokrągleniu do pełnych złotych) 5)"},
        {"130.", 1430, 790, 500, 130, "Obliczony podatek według skali podatkowej"},
        {"131. Tytuł (wymienić)", 630, 710, 800, 80, "Doliczenia do podatku"},
        {"132.", 1430, 710, 500, 80, {}},
        {"133.", 1430, 550, 250, 80, "Odliczenia - wykazane w części C załączniku PIT/O"},
        {"134.", 1680, 550, 250, 80, {}},
        {"135.", 1430, 470, 500, 80, "Podatek po odliczeniach"},
        {"136.", 1430, 390, 500, 80, "Odliczenia mieszkaniowe - wykazane w części C.2. załącznika PIT/D"},
    };
    for (const Wiersz3 &w : wiersze) {
        SCOPED_TRACE(w.opis.toStdString());
        EXPECT_EQ(z->ile(w.opis), 1);
        // Captions start 10 to the right of the box and 30 below its top. For 122 that is x 1440
        // and y 1425 + 80 - 30 = 1475, recorded as a baseline of 1482.2.
        wPunkcie(*z, w.opis, w.x + 10, w.dol + w.h - 30);
        // The box itself is searched as a filled rectangle, larger than the field inside it: 122
        // is printed from 1425 to 1505 and its field occupies 1435 to 1485.
        EXPECT_TRUE(z->prostokat({w.x, w.dol}, {w.x + w.w, w.dol + w.h}, 1));
        if (!w.linia.isEmpty()) {
            // The label cell reaches from the left edge at 165 to 1430, where the column of boxes
            // begins, and shares the height of its box.
            wPunkcie(*z, w.linia, 175, w.dol + w.h - 30);
            EXPECT_TRUE(z->prostokat({165, w.dol}, {1430, w.dol + w.h}));
        }
    }
    // A line of its own at y - 80, and the last lines of the tall rows.
    wPunkcie(*z, QStringLiteral("Od sumy kwot z poz. 85 i poz. 120 odejmij kwoty z poz. od 122 do 126."), 175,
             1185);
    wPunkcie(*z, QStringLiteral("Jeśli wynik jest liczbą ujemną, wpisz 0."), 175, 790);
    wPunkcie(*z,
             QStringLiteral("dzieci, od kwoty z poz. 127 odejmij kwotę z poz. 128, a otrzymany wynik podziel "
                            "przez 2."),
             175, 920);

    // Section headings are drawn at size 56, so the size has to be passed for the baseline to come
    // out right: 1515 gives 1526.2.
    wPunkcie(*z, QStringLiteral("F. Odliczenia od dochodu"), 175, 1515, 56);
    wPunkcie(*z, QStringLiteral("G. Obliczenie podatku"), 175, 1035, 56);
    wPunkcie(*z, QStringLiteral("H. Odliczenia od podatku"), 175, 640, 56);
    // The persons' column headers of F and H, none for G.
    EXPECT_EQ(z->ile(QStringLiteral("podatnik")), 2);
    EXPECT_EQ(z->ile(QStringLiteral("małżonek")), 2);
    // The currency text is counted only at the two header heights, 1505 and 630, whose baselines
    // are 1512.2 and 637.2. Two sections with two person columns give 4; the same text at another
    // height does not disturb the count.
    int zl = 0;
    for (const ZapisRysunku::Napis &n : z->napisy)
        zl += n.t == QStringLiteral("zł,  gr") &&
              (std::abs(n.p.y() - 1505 - 7.2) < 0.01 || std::abs(n.p.y() - 630 - 7.2) < 0.01);
    EXPECT_EQ(zl, 4);
    // The header cells are outlines, hence the default mode, unlike the filled boxes of the rows
    // below them.
    for (const double dol : {1505.0, 630.0})
        for (const double x : {1430.0, 1680.0})
            EXPECT_TRUE(z->prostokat({x, dol}, {x + 250, dol + 80})) << x << " " << dol;

    // The shading ends with the last band; the page number box on the right.
    const ZapisRysunku::Prostokat_ *tlo = z->prostokat({165, 390}, {1930, 2735}, 1);
    ASSERT_TRUE(tlo);
    EXPECT_EQ(tlo->kolor, *st.FormSzary);
    EXPECT_TRUE(z->prostokat({1530, 200}, {1930, 240}));
    EXPECT_TRUE(z->napis(QStringLiteral("(30)")));
    EXPECT_TRUE(z->napis(QStringLiteral("/5")));
    EXPECT_TRUE(z->napis(QStringLiteral("3")));
    // The numbering has to stop at 136, since the next page takes up the count at 137.
    EXPECT_FALSE(z->napis(QStringLiteral("137.")));
}

} // namespace

namespace {

// --- page 4

struct Pole4 {
    int pozycja;
    Obszar wartosc;
    // Here the value area comes first and the frame second, the other way round than in the table
    // for page 3, so rows cannot be copied between the two without swapping them.
    Obszar ramka;
    int typ;
    // One column serves two properties: in rows of type 3 it is compared with the range, in all
    // others with the length. For 140 the -1 is a range, for 147 the 400 is a length.
    int dl; // the length, or the range of an amount
    bool edycja;
    bool edycjaWspolne;
    // These flags come as two pairs, the individual return first and then the joint one. Box 141
    // shows why: both of its flags are off individually and on jointly.
    bool zerowpis;
    bool puste; // allow an empty entry
    bool zerowpisWspolne;
    bool pusteWspolne;
    // The content right after creation. It is empty except for the choices 155 and 156, which
    // start at -1.
    const char *poczatek;
};

// The place in the table gives the slot, not the position number. Positions 158 and 162 have two
// rows each, so 26 positions fill 28 slots: 157 is slot 21, 158 takes 22 and 23, and 159 is slot
// 24.
const Pole4 kPola4[] = {
    {137, {1450, 2580, 460, 50}, {1440, 2580, 480, 50}, 1, -1, false, false, false, false, false, false, ""},
    {138, {1450, 2500, 460, 50}, {1440, 2500, 480, 50}, 1, -1, false, false, true, false, true, false, ""},
    {139, {1450, 2420, 460, 50}, {1440, 2420, 480, 50}, 1, -1, false, false, true, false, true, false, ""},
    {140, {1450, 2260, 210, 50}, {1440, 2260, 230, 50}, 3, -1, true, true, true, true, true, true, ""},
    {141, {1700, 2260, 210, 50}, {1690, 2260, 230, 50}, 3, -1, false, true, false, false, true, true, ""},
    {142, {1450, 2180, 210, 50}, {1440, 2130, 230, 100}, 3, -1, false, false, false, false, false, false, ""},
    {143, {1700, 2180, 210, 50}, {1690, 2130, 230, 100}, 3, -1, false, false, false, false, false, false, ""},
    {144, {1450, 2050, 460, 50}, {1440, 2050, 480, 50}, 3, -1, false, false, true, true, true, true, ""},
    {145, {1450, 1970, 460, 50}, {1440, 1970, 480, 50}, 3, -1, false, false, true, false, true, false, ""},
    {146, {1450, 1810, 460, 50}, {1440, 1810, 480, 50}, 3, -1, true, true, false, false, false, false, ""},
    {147, {185, 1530, 430, 50}, {175, 1520, 450, 65}, 0, 400, true, true, false, false, false, false, ""},
    {148, {1450, 1530, 460, 50}, {1440, 1520, 480, 65}, 3, -1, true, true, false, false, false, false, ""},
    {149, {185, 1427, 1225, 50}, {175, 1427, 1245, 50}, 0, 400, true, true, false, false, false, false, ""},
    {150, {1680, 1434, 20, 20}, {1440, 1427, 480, 50}, 22, -1, true, true, false, false, false, false, ""},
    {151, {185, 1175, 401, 50}, {175, 1178, 421, 45}, 1, 100, false, false, false, false, false, false, ""},
    {152, {626, 1175, 401, 50}, {616, 1178, 421, 45}, 1, 100, false, false, false, false, false, false, ""},
    {153, {1067, 1175, 401, 50}, {1057, 1178, 421, 45}, 1, 100, false, false, false, false, false, false, ""},
    {154, {1508, 1175, 400, 50}, {1498, 1178, 420, 45}, 1, 100, false, false, false, false, false, false, ""},
    {155, {325, 1085, 340, 20}, {175, 1080, 862, 40}, 20, 2, false, false, false, false, false, false, "-1"},
    {156,
     {1117, 1085, 600, 20},
     {1057, 1080, 861, 40},
     20,
     3,
     false,
     false,
     false,
     false,
     false,
     false,
     "-1"},
    {157, {185, 990, 1725, 50}, {175, 990, 1745, 50}, 0, 160, true, true, false, false, false, false, ""},
    {158, {770, 715, 20, 20}, {740, 700, 400, 50}, 22, 1, true, true, false, false, false, false, ""},
    {158, {1170, 715, 20, 20}, {1140, 700, 400, 50}, 22, 1, true, true, false, false, false, false, ""},
    {159, {185, 620, 1725, 50}, {175, 620, 1745, 50}, 0, 160, true, true, false, false, false, false, ""},
    {160, {185, 540, 1725, 50}, {175, 540, 1745, 50}, 0, 160, true, true, false, false, false, false, ""},
    {161, {185, 460, 1725, 50}, {175, 460, 1745, 50}, 0, 3, true, true, false, false, false, false, ""},
    {162, {455, 380, 920, 50}, {445, 380, 940, 50}, 0, 160, true, true, false, false, false, false, ""},
    {162, {1610, 380, 300, 50}, {1600, 380, 320, 50}, 0, 160, true, true, false, false, false, false, ""},
};

TEST(Pit37Strona4, TwentyEightSlotsInTheOrderOfThePositions)
{
    for (const bool wspolnie : {false, true}) {
        const auto f = ZROBPIT37_4(nullptr, nullptr, wspolnie);
        ASSERT_EQ(f->ilPole, 28);
        ASSERT_EQ(f->Pole.size(), 28u);
        // Slots are counted from 1 as the rows go by. A fixed offset as on page 3 would fail after
        // the first double position.
        int n = 0;
        for (const Pole4 &c : kPola4) {
            ++n;
            const std::string gdzie = "slot " + std::to_string(n) + " poz. " + std::to_string(c.pozycja) +
                                      (wspolnie ? " jointly" : " individually");
            const CPole *p = f->pole(n);
            ASSERT_TRUE(p) << gdzie;
            obszary(*p, c.wartosc, c.ramka, gdzie);
            EXPECT_EQ(p->typ, c.typ) << gdzie;
            if (c.typ == 3) {
                // The range must exist before it is dereferenced; boxes of other types are checked
                // by length and their range is not looked at.
                ASSERT_TRUE(p->zakres) << gdzie;
                EXPECT_EQ(*p->zakres, Decimal(c.dl)) << gdzie;
            } else {
                EXPECT_EQ(p->dl, c.dl) << gdzie;
            }
            EXPECT_EQ(p->editable, wspolnie ? c.edycjaWspolne : c.edycja) << gdzie;
            EXPECT_EQ(p->zerowpis, wspolnie ? c.zerowpisWspolne : c.zerowpis) << gdzie;
            EXPECT_EQ(p->pozwalajWpisacPustePole, wspolnie ? c.pusteWspolne : c.puste) << gdzie;
            EXPECT_FALSE(p->zachowajPuste) << gdzie;
            // No box of this page is summed, not even in a joint return, unlike the contributions
            // on page 3.
            EXPECT_EQ(p->sumator, 0) << gdzie;
            EXPECT_FALSE(p->pola) << gdzie;
            EXPECT_EQ(p->ilMPprzecinku, 2) << gdzie;
            EXPECT_EQ(p->tresc, QString::fromLatin1(c.poczatek)) << gdzie;
        }
        // Only the KRS number opens the organisation wizard.
        EXPECT_TRUE(f->pole(11)->bWykonaj.isBlock());
        // Slot 11 is 147, the KRS number; slot 13 is 149, another text box with the same length,
        // which must have no action block.
        EXPECT_FALSE(f->pole(13)->bWykonaj.isBlock());
        EXPECT_TRUE(f->Tlo);
        EXPECT_TRUE(f->Zmiana);
        // Page 3 has this block set and this page does not, so the two pages cannot be wired by
        // the same code without telling them apart.
        EXPECT_FALSE(f->NaZmianePola);
    }
}

// The printed box by its lower left corner, with dol as the bottom edge. Its caption is expected
// to hang from the top edge, so the height matters for the text as well.
struct Ramka4 {
    QString opis;
    double x, dol, w, h;
};

TEST(Pit37Strona4, TemplateLabelsTheBoxesFrom137AndShadesTheResults)
{
    StanFormularzy &st = stanFormularzy();
    // Two different shades are set so that a cell filled with the background grey instead of the
    // dark one is noticed.
    st.FormSzary = 0x40000000 | 0xD9D9D9;
    st.FormCiemny = 0x40000000 | 0xBFBFBF;
    const auto f = ZROBPIT37_4(nullptr, nullptr, true);
    const auto z = narysuj(*f, RYSUJPIT37_4);

    // Boxes 158 and 162 appear once each although they have two slots, because the pair shares one
    // printed frame. Boxes 150, 155 and 156 are looked up separately further down.
    const Ramka4 ramki[] = {
        {"137.", 1430, 2575, 500, 80},
        {"138.", 1430, 2495, 500, 80},
        {"139.", 1430, 2415, 500, 80},
        {"140.", 1430, 2255, 250, 80},
        {"141.", 1680, 2255, 250, 80},
        {"142.", 1430, 2125, 250, 130},
        {"143.", 1680, 2125, 250, 130},
        {"144.", 1430, 2045, 500, 80},
        {"145.", 1430, 1965, 500, 80},
        {"146.", 1430, 1805, 500, 80},
        {"147. Numer KRS", 165, 1505, 470, 105},
        {"148.", 1430, 1505, 500, 105},
        {"151.", 165, 1170, 441, 85},
        {"152.", 606, 1170, 441, 85},
        {"153.", 1047, 1170, 441, 85},
        {"154.", 1488, 1170, 442, 85},
        {"157. Imię i nazwisko małżonka, jego identyfikator podatkowy i urząd skarbowy, do którego został "
         "złożony PIT/D",
         165, 985, 1765, 80},
        {"158. Kto zgłasza rachunek (zaznacz właściwe kwadraty, przy czym kwadrat nr 2 możesz zaznaczyć "
         "tylko "
         "wtedy, gdy rozliczasz podatek wspólnie z małżonkiem):",
         165, 695, 1765, 80},
        {"159. Posiadacz rachunku (wskaż imię i nazwisko posiadacza, a jeśli jest to rachunek wspólny, "
         "imiona i "
         "nazwiska wszystkich współposiadaczy)",
         165, 615, 1765, 80},
        {"160. Kraj siedziby banku/oddziału (uzupełnij, jeśli wskazałeś rachunek zagraniczny)", 165, 535,
         1765, 80},
        {"161. Waluta, w której prowadzony jest rachunek", 165, 455, 1765, 80},
        {"162. Pełny numer rachunku (w przypadku rachunku zagranicznego podaj kod SWIFT):", 165, 375, 1765,
         80},
    };
    for (const Ramka4 &r : ramki) {
        SCOPED_TRACE(r.opis.toStdString());
        // A count of one also guards the double positions: a caption drawn per slot instead of per
        // position would give 2.
        EXPECT_EQ(z->ile(r.opis), 1);
        // The same rule as on page 3, also for the taller boxes: 147 starts at 1505 and is 105
        // high, so its caption is placed at 1580.
        wPunkcie(*z, r.opis, r.x + 10, r.dol + r.h - 30);
        EXPECT_TRUE(z->prostokat({r.x, r.dol}, {r.x + r.w, r.dol + r.h}, 1));
    }

    // The results' label cells are dark, the tax due's is not.
    for (const double dol : {2495.0, 2415.0, 1965.0}) {
        const ZapisRysunku::Prostokat_ *p = z->prostokat({165, dol}, {1430, dol + 80}, 1);
        ASSERT_TRUE(p) << dol;
        EXPECT_EQ(p->kolor, *st.FormCiemny) << dol;
    }
    // Both checks are needed: the first shows that the cell of 137 is not filled, the second that
    // it is still drawn, as an outline.
    EXPECT_FALSE(z->prostokat({165, 2575}, {1430, 2655}, 1));
    EXPECT_TRUE(z->prostokat({165, 2575}, {1430, 2655}));
    EXPECT_TRUE(z->prostokat({165, 2125}, {1430, 2255}));
    // The background stops at 420, which is above the bottom of the box of 162 at 375, so the last
    // band is only partly covered by it.
    const ZapisRysunku::Prostokat_ *tlo = z->prostokat({165, 420}, {1930, 2735}, 1);
    ASSERT_TRUE(tlo);
    EXPECT_EQ(tlo->kolor, *st.FormSzary);

    wPunkcie(*z, QStringLiteral("I. Obliczenie zobowiązania podatkowego"), 175, 2665, 56);
    wPunkcie(*z, QStringLiteral("J. Dodatkowy zwrot z tytułu ulgi na dzieci, jeśli ulga jest większa"), 175,
             2360, 56);
    // The heading of J takes two lines, the second 30 lower and indented by spaces that belong to
    // the text and have to match.
    wPunkcie(*z, QStringLiteral("    od podatku"), 175, 2330, 56);
    wPunkcie(*z, QStringLiteral("K. Dochody (przychody) wykazane na podstawie art. 45 ust. 3c ustawy"), 175,
             1895, 56);
    wPunkcie(*z, QStringLiteral("M. Informacje o załącznikach"), 175, 1365, 56);
    wPunkcie(*z, QStringLiteral("N. Informacje o rachunku do zwrotu nadpłaty"), 175, 915, 56);
    wPunkcie(*z, QStringLiteral("PODATEK DO ZAPŁATY"), 175, 2545);
    wPunkcie(*z, QStringLiteral("ŁĄCZNY ZWROT"), 175, 2015);
    wPunkcie(*z, QStringLiteral("Wpisz sumę kwot z poz. 139 i poz. 144."), 175, 1965);
    wPunkcie(*z, QStringLiteral("Dochody (przychody)"), 175, 1855);
    wPunkcie(*z,
             QStringLiteral("Poz. 157 wypełnij, jeśli PIT/D jest załącznikiem do zeznania, które składa "
                            "małżonek."),
             225, 1315);
    // The attachment columns and the two PIT/D halves with their choices.
    EXPECT_TRUE(z->prostokat({165, 1255}, {606, 1310}));
    // The width of 1765 does not divide by four: three columns take 441 and the last one takes
    // 442, so that it ends at 1930 and not at 1929.
    EXPECT_TRUE(z->prostokat({1488, 1255}, {1930, 1310}));
    EXPECT_TRUE(z->napis(QStringLiteral("Certyfikat rezydencji")));
    // The halves meet at 1047, the edge between the second and third attachment columns, so the
    // left one is 882 wide and the right one 883.
    EXPECT_TRUE(z->prostokat({165, 1065}, {1047, 1170}, 1));
    EXPECT_TRUE(z->prostokat({1047, 1065}, {1930, 1170}, 1));
    wPunkcie(*z, QStringLiteral("155."), 175, 1140);
    wPunkcie(*z, QStringLiteral("156."), 1057, 1140);
    wPunkcie(*z, QStringLiteral("3. PIT-37"), 1737, 1075);
    wPunkcie(*z, QStringLiteral("2. małżonek"), 685, 1075);
    // The account's options inside their boxes; the note's last line.
    EXPECT_EQ(z->ile(QStringLiteral("1. podatnik")), 2);
    wPunkcie(*z, QStringLiteral("1. Numer IBAN:"), 245, 385);
    wPunkcie(*z, QStringLiteral("2. Kod SWIFT:"), 1400, 385);
    wPunkcie(*z,
             QStringLiteral("wyłącznie do zwrotu nadpłaty lub dodatkowego zwrotu z tytułu ulgi na dzieci."),
             235, 775);
    // The request section goes on from the counter, 147 to 150.
    EXPECT_TRUE(z->napis(QStringLiteral("150. Wyrażam zgodę")));
    // An even page has its number box on the left.
    EXPECT_TRUE(z->prostokat({165, 200}, {565, 240}));
    EXPECT_TRUE(z->napis(QStringLiteral("4")));
    // Numbering ends with 162. A further number would mean that a double position had moved the
    // counter twice.
    EXPECT_FALSE(z->napis(QStringLiteral("163.")));
}

} // namespace

namespace {

// --- the open form

class Strony34Test : public ::testing::Test {
protected:
    // Opens a full return for the tests below: 1 gives an individual one, 2 a joint one. A failed
    // assertion leaves only this method, and the test goes on after the call.
    void otworz(int nSklada)
    {
        kl::test::przygotujObszarFormularza(okno);
        z = std::make_shared<FormularzZestawienie>();
        z->nSklada = nSklada;
        z->lPit37[1] = true;
        z->aDaneOsobowe[1][3] = QStringLiteral("Kowalska");
        z->aDaneOsobowe[1][13] = QStringLiteral("44051401458");
        z->aDaneOsobowe[1][14] = QStringLiteral("1");
        z->StworzFormularze();
        // The set has to be filled and active before the form is started, as the start is given
        // only the number 0 and no set of its own.
        oAktywneZestawienie() = z;
        ASSERT_TRUE(rok2024::URUCHOMPIT37(0));
        // Five pages are required here because the tests index the list directly, with page 3 at
        // index 2 and page 4 at index 3.
        ASSERT_EQ(F().size(), 5u);
        fd = oAktywnyFormularzDane();
        ASSERT_TRUE(fd);
    }
    // The open form and the set are global, so they are closed after each test, also after a
    // failed one; otherwise the next test would start with this one's pages.
    void TearDown() override { kl::test::zamknijFormularzIZestaw(); }

    // Shows page n, so that its redraws are not skipped as hidden.
    Formularz &pokaz(int n)
    {
        KLGrupaZakladek *zakladki = stanFormularzy().ZFormularz;
        // Tabs are asked for by page number, counted from 1, while the page list starts at 0,
        // hence the n - 1 in the return.
        zakladki->ustawAktywna(zakladki->Zakladka(n));
        return *F()[std::size_t(n - 1)];
    }

    ScriptedDialogs dialogi;
    // Members are destroyed in reverse order, so the window outlives the set and the form data
    // declared after it.
    QWidget okno;
    std::shared_ptr<FormularzZestawienie> z;
    std::shared_ptr<FormularzDane> fd;
};

TEST_F(Strony34Test, EveryPositionOfPages3And4IsShownInItsBox)
{
    otworz(2);
    // The declaration binds the pages' sub-fields to their boxes in order.
    for (const int strona : {3, 4}) {
        // Collects box numbers in the order of the declaration, leaving out the summing entries.
        // With the expected count and the values 1, 2, 3 and so on, no box is missed, repeated or
        // bound out of turn.
        std::vector<int> pola;
        for (const auto &pozycja : fd->aPole)
            for (const FormularzDanePole &p : pozycja)
                if (p.nSumator == 0 && p.nStrona == strona)
                    pola.push_back(p.nPole);
        ASSERT_EQ(int(pola.size()), pit37::PolaStron[strona - 1]) << strona;
        for (int i = 0; i < int(pola.size()); ++i)
            EXPECT_EQ(pola[std::size_t(i)], i + 1) << strona;
    }
    Formularz &s3 = *F()[2];
    Formularz &s4 = *F()[3];
    fd->TSub(131, 1, QStringLiteral("Ulga termomodernizacyjna"));
    fd->TSub(159, 1, QStringLiteral("Anna Kowalska"));
    fd->TSub(162, 2, QStringLiteral("PKOPPLPW"));
    // Values set by position and sub-field reach the boxes through this call, so it has to come
    // before the boxes are read.
    fd->DoFormularza();
    // Position 131 is slot 131 - 86 = 45 on page 3. On page 4 position 159 is slot 24, because 158
    // has used two.
    EXPECT_EQ(s3.pole(45)->trescwpisana(), QStringLiteral("Ulga termomodernizacyjna"));
    EXPECT_EQ(s4.pole(24)->trescwpisana(), QStringLiteral("Anna Kowalska"));
    EXPECT_EQ(s4.pole(28)->trescwpisana(), QStringLiteral("PKOPPLPW"));
    // Only the second sub-field of 162 was set, so its first box must stay empty; this shows that
    // the two are not filled from one value.
    EXPECT_TRUE(s4.pole(27)->trescwpisana().isEmpty());
    // A joint return lets the spouse's contributions be entered and summed.
    EXPECT_TRUE(s3.pole(37)->editable);
    EXPECT_EQ(s3.pole(37)->sumator, 1);
    EXPECT_TRUE(s4.pole(5)->editable);
}

TEST_F(Strony34Test, AnIndividualReturnKeepsTheSpousesBoxesClosed)
{
    otworz(1);
    EXPECT_FALSE(F()[2]->pole(37)->editable);
    EXPECT_EQ(F()[2]->pole(37)->sumator, 0);
    // The taxpayer's own contributions remain summed; only the spouse's box beside them drops out
    // of the sum.
    EXPECT_EQ(F()[2]->pole(36)->sumator, 1);
    EXPECT_FALSE(F()[3]->pole(5)->editable);
    EXPECT_FALSE(F()[3]->pole(5)->zerowpis);
}

TEST_F(Strony34Test, Page3TakesAnEditAndRedrawsOnlyWhenSomethingChanged)
{
    otworz(2);
    Formularz &s3 = pokaz(3);
    CPole &tytul = *s3.pole(45);
    // Writing the content straight into the box stands for typing; the change function then has to
    // pick it up from there and store it under position 131.
    tytul.tresc = QStringLiteral("Ulga");
    ZMIANAPIT37_3(3, 45);
    EXPECT_EQ(fd->Pole(131), QStringLiteral("Ulga"));
    EXPECT_TRUE(s3.przerysuj);
    // A redraw refreshes poptresc with the shown content. The tests use this as evidence: a marker
    // put there survives if the page was not redrawn and is lost if it was.
    EXPECT_EQ(tytul.poptresc, QStringLiteral("Ulga"));

    // The same content again: refused, neither marked nor redrawn.
    CPole &podstawa = *s3.pole(43);
    podstawa.poptresc = QStringLiteral("znacznik");
    ZMIANAPIT37_3(3, 45);
    // The flag was still true from the accepted edit, and nothing between resets it, so the
    // refused call itself has to clear it.
    EXPECT_FALSE(s3.przerysuj);
    EXPECT_EQ(podstawa.poptresc, QStringLiteral("znacznik"));

    // The change block hands the page's edit on.
    s3.pole(46)->tresc = QStringLiteral("150");
    // The edit goes through the page's own block instead of the function called by name, which
    // proves that the block is wired to it. Slot 46 is position 132.
    s3.Zmiana(3, 46, nullptr, nullptr);
    EXPECT_EQ(fd->W(132), Decimal(150));
    EXPECT_TRUE(s3.przerysuj);

    // Forced, an unchanged box is taken again and the page only marked.
    s3.przerysuj = false;
    tytul.poptresc = QStringLiteral("znacznik");
    ZMIANAPIT37_3(3, 45, {}, true);
    EXPECT_TRUE(s3.przerysuj);
    // The marker is still there: forcing sets the flag but leaves the redraw to someone else.
    EXPECT_EQ(tytul.poptresc, QStringLiteral("znacznik"));

    // A page that is not shown stores the edit but is not redrawn.
    pokaz(1);
    s3.przerysuj = false;
    tytul.tresc = QStringLiteral("Inna");
    ZMIANAPIT37_3(3, 45);
    EXPECT_EQ(fd->Pole(131), QStringLiteral("Inna"));
    EXPECT_FALSE(s3.przerysuj);
}

TEST_F(Strony34Test, Page4RedrawsAfterAnAcceptedEditAndStopsAfterARefusedOne)
{
    otworz(2);
    Formularz &s4 = pokaz(4);
    // The hook returns false, so a refused edit has no other reason to redraw the page; the
    // refusal checked below relies on this.
    EXPECT_FALSE(USTAWPOLADZIECIPIT37());

    CPole &posiadacz = *s4.pole(24);
    posiadacz.tresc = QStringLiteral("Jan Kowalski");
    s4.Zmiana(4, 24, nullptr, nullptr);
    EXPECT_EQ(fd->Pole(159), QStringLiteral("Jan Kowalski"));
    EXPECT_TRUE(s4.przerysuj);
    EXPECT_EQ(posiadacz.poptresc, QStringLiteral("Jan Kowalski"));

    // Refused: the children's hook does not ask for a redraw, so none; a
    // redraw would have put the country's shown content over the marker.
    CPole &kraj = *s4.pole(25);
    kraj.poptresc = QStringLiteral("znacznik");
    // The owner's name is unchanged since the accepted edit, so this call is refused. As on page
    // 3, it also has to clear the flag left true by that edit.
    ZMIANAPIT37_4(4, 24);
    EXPECT_FALSE(s4.przerysuj);
    EXPECT_EQ(kraj.poptresc, QStringLiteral("znacznik"));

    // Each box of 162 is its own sub-field.
    s4.pole(27)->tresc = QStringLiteral("PL61109010140000071219812874");
    ZMIANAPIT37_4(4, 27);
    s4.pole(28)->tresc = QStringLiteral("WBKPPLPP");
    ZMIANAPIT37_4(4, 28);
    EXPECT_EQ(fd->Pole(162, 1), QStringLiteral("PL61109010140000071219812874"));
    EXPECT_EQ(fd->Pole(162, 2), QStringLiteral("WBKPPLPP"));

    // Forced: taken again and the page only marked.
    s4.przerysuj = false;
    kraj.poptresc = QStringLiteral("znacznik");
    ZMIANAPIT37_4(4, 24, {}, true);
    // The flag was cleared just before, so it shows that the unchanged name was taken again; the
    // surviving marker below shows that no redraw followed.
    EXPECT_TRUE(s4.przerysuj);
    EXPECT_EQ(kraj.poptresc, QStringLiteral("znacznik"));
}

TEST_F(Strony34Test, SnapshotsOfPages3And4)
{
    otworz(2);
    fd->TSub(122, 1, QStringLiteral("1234.56"));
    fd->TSub(131, 1, QStringLiteral("Ulga"));
    fd->TSub(132, 1, QStringLiteral("100.00"));
    fd->TSub(147, 1, QStringLiteral("0000012345"));
    fd->TSub(159, 1, QStringLiteral("Anna Kowalska"));
    // The values are set in the data first and carried to the boxes here, before the pages are
    // drawn.
    fd->DoFormularza();
    StanFormularzy &st = stanFormularzy();
    for (const int n : {3, 4}) {
        Formularz &f = *F()[std::size_t(n - 1)];
        // Both pages are drawn on the same bitmap, so it is cleared first; otherwise page 4 would
        // be drawn over the remains of page 3.
        st.oForm->wyczysc();
        f.Rysuj(st.oForm.get(), nullptr, false, true, {0, 0}, {0, 0}, true, false);
        // The bitmap is larger than the page, which sits in its lower-left corner.
        const QImage *bitmapa = st.oForm->obraz();
        ASSERT_TRUE(bitmapa);
        // Image rows count from the top, so the lower left page begins at the bitmap's height less
        // the page's. A page 900 high in a bitmap of 1000 would be cut from row 100.
        const QImage obraz = bitmapa->copy(0, bitmapa->height() - int(f.wY), int(f.wX), int(f.wY));
        ASSERT_FALSE(obraz.isNull());
        EXPECT_FALSE(kl::test::saveSnapshot(obraz, QStringLiteral("pit37_strona%1").arg(n)).isEmpty());
    }
}

} // namespace

namespace {

// Needs no fixture, but empties the globals itself so that the result does not depend on which
// tests ran before.
TEST(Pit37Strony34, AnEditWithNoFormOpenChangesNothing)
{
    oAktywnyFormularzDane().reset();
    F().clear();
    ZMIANAPIT37_3(3, 45);
    // Both ways in are tried, an ordinary edit and a forced one. With no data and no pages each
    // must return without reaching for a box and without creating a page.
    ZMIANAPIT37_4(4, 10, {}, true);
    EXPECT_TRUE(F().empty());
}

} // namespace
