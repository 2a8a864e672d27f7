/*
 * Checks page 2 of the PIT-37 and the income table it shares with page 3 in three ways. The first
 * tests build the boxes and compare their geometry and editability with two expected tables. The
 * next draw the page through a recording output at one page unit to one device unit and look up
 * texts and frames by coordinates. The last open a real form, type into its fields and follow the
 * values into the store, counting the computations set off. Page coordinates grow upwards, so the
 * table's expected depths are subtracted from its top line H.
 */
#include "annual/forms/pit37/Pit37.h"
#include "annual/forms/pit37/Pit37Strony.h"

#include "annual/engine/CPole.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzUruchom.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/tests/PorzadkiFormularza.h"
#include "suite/functions/ScriptedDialogs.h"
#include "suite/printer/Czcionka.h"
#include "suite/printer/Kolory.h"
#include "suite/printer/PrzestrzenPrezentacji.h"
#include "suite/printer/WyjscieDruku.h"
#include "testsupport/Snapshot.h"

#include <QRegularExpression>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

using namespace kl;

namespace {

// ---------------------------------------------------------------- expected

enum Edycja { TAK, WSPOLNIE, NIE };

// Section D of page 2, field by field: kind, value area, active area and who
// may type into it.
struct PoleD {
    // Numbered from 1 within the page; the position on the form is 33 more, so field 1 is position
    // 34.
    int pole;
    int typ;
    QPoint pos;
    QSize size;
    QPoint aPos;
    QSize aSize;
    // WSPOLNIE marks the spouse's boxes, open to typing only in a joint return; NIE marks the
    // totals, which nobody types into.
    Edycja edycja;
};

// Odd fields are the taxpayer's and even ones the spouse's, 250 units to the right. Within each
// block the rows step down by 80. A tick box's value square of 20 by 20 sits 110 right of and 20
// above the corner of its active area: 1440 + 110 = 1550 and 2483 + 20 = 2503 for field 1.
const PoleD kPolaD[18] = {
    {1, 22, {1550, 2503}, {20, 20}, {1440, 2483}, {230, 50}, TAK},
    {2, 22, {1800, 2503}, {20, 20}, {1690, 2483}, {230, 50}, WSPOLNIE},
    {3, 22, {1550, 2423}, {20, 20}, {1440, 2403}, {230, 50}, TAK},
    {4, 22, {1800, 2423}, {20, 20}, {1690, 2403}, {230, 50}, WSPOLNIE},
    {5, 22, {1550, 2343}, {20, 20}, {1440, 2323}, {230, 50}, TAK},
    {6, 22, {1800, 2343}, {20, 20}, {1690, 2323}, {230, 50}, WSPOLNIE},
    {7, 22, {1550, 2263}, {20, 20}, {1440, 2243}, {230, 50}, TAK},
    {8, 22, {1800, 2263}, {20, 20}, {1690, 2243}, {230, 50}, WSPOLNIE},
    {9, 3, {1450, 2085}, {210, 50}, {1440, 2085}, {230, 50}, TAK},
    {10, 3, {1700, 2085}, {210, 50}, {1690, 2085}, {230, 50}, WSPOLNIE},
    {11, 3, {1450, 2005}, {210, 50}, {1440, 2005}, {230, 50}, TAK},
    {12, 3, {1700, 2005}, {210, 50}, {1690, 2005}, {230, 50}, WSPOLNIE},
    {13, 3, {1450, 1925}, {210, 50}, {1440, 1925}, {230, 50}, TAK},
    {14, 3, {1700, 1925}, {210, 50}, {1690, 1925}, {230, 50}, WSPOLNIE},
    {15, 3, {1450, 1845}, {210, 50}, {1440, 1845}, {230, 50}, TAK},
    {16, 3, {1700, 1845}, {210, 50}, {1690, 1845}, {230, 50}, WSPOLNIE},
    {17, 3, {1450, 1715}, {210, 50}, {1440, 1715}, {230, 100}, NIE},
    {18, 3, {1700, 1715}, {210, 50}, {1690, 1715}, {230, 100}, NIE},
};

// The income table, box by box: the column's left edge, the kind, whether an
// editable table lets it be typed into, the printed box (lower edge below
// the top line and height), the value area's lower edge, the outer area's
// lower edge and height, and the summator whose lines the taxpayer's
// position holds (0: none; the spouse's is 10 more).
struct PoleE {
    int x;
    int typ;
    // False for the whole income and loss columns and for the total row, as these are computed.
    // Where it is true the table as a whole must still be editable.
    bool wpisywane;
    // Depths are measured down from the table's top line, so one row of numbers describes both the
    // table on page 2 and the one on page 3.
    int dol;
    int wys;
    int wartosc;
    int obszar;
    int obszarWys;
    // The summator is bound to the position in the data, not to the box on the page; the box's own
    // link is expected to be 0.
    int sumator;
};

// Box 1 on page 2, where H is 1630: the frame runs from 1630 - 285 = 1345 up by 120 to 1465, and
// its value stands at x 700, y 1390. Boxes 3 to 5 reach down to 380 because they cover row 1 and
// its sub-row together, as do those beside the sub-rows of rows 3 to 5. The last four are the
// total row, which has no box in the loss column.
const PoleE kPolaE[35] = {
    {680, 3, true, 285, 120, 240, 280, 90, 10},      {930, 3, true, 285, 120, 240, 280, 90, 10},
    {1180, 3, false, 380, 215, 240, 370, 180, 10},   {1430, 3, false, 380, 215, 240, 370, 180, 10},
    {1680, 1, true, 380, 215, 240, 370, 180, 10},    {680, 3, true, 380, 95, 360, 374, 64, 11},
    {930, 3, true, 380, 95, 360, 374, 64, 11},       {680, 3, true, 460, 80, 455, 455, 50, 12},
    {1180, 3, false, 460, 80, 455, 455, 50, 12},     {1680, 1, true, 460, 80, 455, 455, 50, 12},
    {680, 3, true, 540, 80, 535, 535, 50, 13},       {930, 3, true, 540, 80, 535, 535, 50, 13},
    {1180, 3, false, 645, 185, 535, 630, 145, 13},   {1430, 3, false, 645, 185, 535, 630, 145, 13},
    {1680, 1, true, 645, 185, 535, 630, 145, 13},    {680, 3, true, 645, 105, 615, 629, 64, 0},
    {930, 3, true, 645, 105, 615, 629, 64, 0},       {680, 3, true, 725, 80, 720, 720, 50, 14},
    {930, 3, true, 725, 80, 720, 720, 50, 14},       {1180, 3, false, 830, 185, 720, 815, 145, 14},
    {1430, 3, false, 830, 185, 720, 815, 145, 14},   {1680, 1, true, 830, 185, 720, 815, 145, 14},
    {680, 3, true, 830, 105, 800, 814, 64, 15},      {930, 3, true, 830, 105, 800, 814, 64, 15},
    {680, 3, true, 910, 80, 905, 905, 50, 16},       {930, 3, true, 1070, 240, 905, 1065, 210, 16},
    {1180, 3, false, 1070, 240, 905, 1065, 210, 16}, {1430, 3, false, 1070, 240, 905, 1065, 210, 16},
    {1680, 1, true, 1070, 240, 905, 1065, 210, 16},  {680, 3, true, 990, 80, 985, 985, 50, 0},
    {680, 3, true, 1070, 80, 1065, 1065, 50, 0},     {680, 3, false, 1150, 80, 1145, 1145, 50, 0},
    {930, 3, false, 1150, 80, 1145, 1145, 50, 0},    {1180, 3, false, 1150, 80, 1145, 1145, 50, 0},
    {1680, 1, false, 1150, 80, 1145, 1145, 50, 0},
};

// Every box of page 2 and of the table: empty, no comb, no summator link of
// its own, two decimals, and no cap on an amount.
void oczekujWspolne(const CPole &p, int typ, const std::string &gdzie, bool swieze = true)
{
    EXPECT_EQ(p.typ, typ) << gdzie;
    // A page opened with its data has already been filled, so the text is looked at just on
    // freshly built pages.
    if (swieze) {
        EXPECT_TRUE(p.tresc.isEmpty()) << gdzie;
    }
    EXPECT_FALSE(p.pola) << gdzie;
    EXPECT_EQ(p.sumator, 0) << gdzie;
    EXPECT_FALSE(p.zerowpis) << gdzie;
    EXPECT_EQ(p.ilMPprzecinku, 2) << gdzie;
    if (typ == 3) {
        // The expected limit of -1 stands for no limit; it is checked for the boxes with decimals,
        // kind 3, and not for the other kinds.
        EXPECT_EQ(p.zakres, std::optional<Decimal>(Decimal(-1))) << gdzie;
    }
}

// The table's 35 boxes from field `od` on a page whose table starts at H;
// a page that was filled holds the values it was given.
void oczekujTabele(const Formularz &s, int od, int H, bool edycja, bool swieze = true)
{
    // k counts from 0 while fields count from 1, so the first box is field `od` itself.
    for (int k = 0; k < 35; ++k) {
        const PoleE &e = kPolaE[k];
        const std::string gdzie = "box " + std::to_string(k + 1) + (edycja ? " editable" : " read-only");
        const CPole *p = s.pole(od + k);
        // A fatal assertion leaves just this helper; the calling test goes on after it.
        ASSERT_TRUE(p) << gdzie;
        oczekujWspolne(*p, e.typ, gdzie, swieze);
        // The value area is inset by 20 from the column's left edge and the outer area by 10. They
        // are 210 and 230 wide, so both end 20 or 10 short of the column's right edge at 250.
        EXPECT_EQ(p->pos, QPoint(e.x + 20, H - e.wartosc)) << gdzie;
        EXPECT_EQ(p->size, QSize(210, 50)) << gdzie;
        EXPECT_EQ(p->_pos, QPoint(e.x + 10, H - e.obszar)) << gdzie;
        EXPECT_EQ(p->_size, QSize(230, e.obszarWys)) << gdzie;
        // Both conditions are needed: the computed boxes stay closed in an editable table, and
        // each box is closed in a read-only one.
        EXPECT_EQ(p->editable, edycja && e.wpisywane) << gdzie;
    }
}

// ---------------------------------------------------------------- drawing

// A print output that keeps what the page drew: the texts with the point and
// font height they were written with, and the outlined rectangles.
class ZapisRysunku : public WyjscieDruku {
public:
    // One text as it reached the output, still with the shift the drawing code gave its base line.
    // naStronie takes that shift back, so tests can use the coordinates written in the page code.
    struct Napis {
        QString tekst;
        QPointF punkt;
        // The font height in force at the time of writing. For a text size of 25 it is 22.5 and
        // the base line was raised by 5; 22.5 / 0.9 / 5 gives those 5 back.
        double wysokosc;
        // The point the page gave: the base line is raised by a fifth of the
        // text's size, and the font is nine tenths of that size.
        QPointF naStronie() const { return {punkt.x(), punkt.y() - wysokosc / 0.9 / 5}; }
    };

    // The image is filled with white inside the initialiser of the drawing space, through the
    // comma operator, so it is already blank when its address is handed over.
    ZapisRysunku()
        : m_obraz(300, 300, QImage::Format_RGB32),
          m_przestrzen((m_obraz.fill(Qt::white), &m_obraz), 1, {300, 300})
    {
    }

    bool jestDrukarka() const override { return false; }
    bool jestPdf() const override { return false; }
    PrzestrzenPrezentacji &przestrzen() override { return m_przestrzen; }
    void nowaStrona() override {}
    bool zakoncz() override { return true; }
    // Texts arrive without their size, so the height is remembered here for Tekst. A null font
    // leaves the last height standing; the base class is told in either case.
    void UstawCzcionke(const Czcionka *c) override
    {
        if (c)
            m_wysokosc = c->wysokosc;
        WyjscieDruku::UstawCzcionke(c);
    }
    // Mode 0 alone is kept, so ramka sees outlined rectangles and not the filled ones. Normalising
    // makes the result the same whichever two opposite corners the page passed.
    void Prostokat(QPointF a, QPointF b, int tryb) override
    {
        if (tryb == 0)
            ramki.push_back(QRectF(a, b).normalized());
    }
    void Linia(QPointF a, QPointF b) override { linie.push_back({a, b}); }
    // Nothing is painted: the text is stored with its point and the last font height, in drawing
    // order, which later checks of repeated texts rely on.
    void Tekst(QPointF p, const QString &t) override { napisy.push_back({t, p, m_wysokosc}); }

    std::vector<Napis> napisy;
    std::vector<QRectF> ramki;
    std::vector<std::pair<QPointF, QPointF>> linie;

    // Where the text was written; none when it was not, or more than once.
    std::optional<QPointF> gdzie(const QString &t) const
    {
        // A text drawn twice gives none, so a successful lookup also proves that it appears once.
        // Texts meant to repeat go through wszystkie instead.
        const auto w = wszystkie(t);
        if (w.size() != 1)
            return std::nullopt;
        return w.front()->naStronie();
    }
    // The pointers lead into napisy, so they hold until it is cleared or another text is recorded.
    std::vector<const Napis *> wszystkie(const QString &t) const
    {
        std::vector<const Napis *> w;
        for (const Napis &n : napisy)
            if (n.tekst == t)
                w.push_back(&n);
        return w;
    }
    // The box labels ("52." and so on), in the order drawn.
    QStringList etykiety() const
    {
        // At least two digits before the point, which keeps out the table's row numbers "1." to
        // "6.".
        static const QRegularExpression numer(QStringLiteral("^\\d\\d+\\.$"));
        QStringList l;
        for (const Napis &n : napisy)
            if (numer.match(n.tekst).hasMatch())
                l << n.tekst;
        return l;
    }
    // Takes the lower left corner, then the upper right one. Page y grows upwards but QRectF calls
    // the smaller y its top, so top() is compared with the lower edge y1.
    bool ramka(double x1, double y1, double x2, double y2) const
    {
        for (const QRectF &q : ramki)
            if (std::abs(q.left() - x1) < 0.01 && std::abs(q.right() - x2) < 0.01 &&
                std::abs(q.top() - y1) < 0.01 && std::abs(q.bottom() - y2) < 0.01)
                return true;
        return false;
    }

private:
    // Must stay ahead of the drawing space, which is constructed with a pointer to it.
    QImage m_obraz;
    PrzestrzenPrezentacji m_przestrzen;
    double m_wysokosc = 0;
};

// The labels expected for `ile` boxes from `od` on: numery(52, 35) runs from "52." to "86.".
QStringList numery(int od, int ile)
{
    QStringList l;
    for (int i = 0; i < ile; ++i)
        l << QString::number(od + i) + QLatin1Char('.');
    return l;
}

// A page drawn one page unit to one device unit, through the recording output.
class RysunekStrony2 : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The forms' global state is set up first, since the next line already writes a colour
        // into it.
        FORMULARZEINIT();
        stanFormularzy().FormSzary = kolorRGB(217, 217, 217);
        // From here on the drawing functions write into the recorder. The output is shared by the
        // whole program, so TearDown has to release it.
        oDruk() = zapis;
        // No scrolling: device units are page units.
        strona.X = 0;
        strona.Y = 0;
    }
    void TearDown() override { oDruk().reset(); }

    // Checks a text's place and, through gdzie, that it was drawn exactly once.
    void oczekujNapis(const QString &t, QPointF p)
    {
        const auto w = zapis->gdzie(t);
        ASSERT_TRUE(w) << t.toStdString();
        EXPECT_NEAR(w->x(), p.x(), 0.01) << t.toStdString();
        EXPECT_NEAR(w->y(), p.y(), 0.01) << t.toStdString();
    }

    std::shared_ptr<ZapisRysunku> zapis = std::make_shared<ZapisRysunku>();
    // Page size and device size are both 2100 by 2950, which makes the scale 1 and lets recorded
    // coordinates be compared with page units directly.
    Formularz strona{53, 2100, 2950, 2100, 2950, nullptr, nullptr};
};

} // namespace

// ------------------------------------------------------------------ boxes

TEST(Strona2Pola, SectionDAndTableE1InTheBindingOrderForEitherFiling)
{
    FORMULARZEINIT();
    // The same expected boxes serve both ways of filing; just the typing rights of the spouse's
    // boxes may differ.
    for (const bool wspolnie : {false, true}) {
        const auto s = ZROBPIT37_2(nullptr, nullptr, wspolnie);
        ASSERT_EQ(s->ilPole, 53);
        ASSERT_EQ(s->Pole.size(), 53u);
        // The page must come with its background, its change block and its field-change block
        // attached, or it could neither be drawn nor react to edits.
        EXPECT_TRUE(s->Tlo && s->Zmiana && s->NaZmianePola);
        for (const PoleD &d : kPolaD) {
            const std::string gdzie = "field " + std::to_string(d.pole) + (wspolnie ? " joint" : " alone");
            const CPole *p = s->pole(d.pole);
            ASSERT_TRUE(p) << gdzie;
            oczekujWspolne(*p, d.typ, gdzie);
            EXPECT_EQ(p->pos, d.pos) << gdzie;
            EXPECT_EQ(p->size, d.size) << gdzie;
            EXPECT_EQ(p->_pos, d.aPos) << gdzie;
            EXPECT_EQ(p->_size, d.aSize) << gdzie;
            // In a return filed alone the spouse's boxes are still built and keep their places,
            // but take no typing.
            EXPECT_EQ(p->editable, d.edycja == TAK || (d.edycja == WSPOLNIE && wspolnie)) << gdzie;
        }
        // E.1 is the taxpayer's own table: typed into whoever files.
        oczekujTabele(*s, 19, 1630, true);
    }
}

TEST(Strona2Pola, TableE2OnPage3TakesTypingOnlyWhenFiledJointly)
{
    FORMULARZEINIT();
    for (const bool wspolnie : {false, true}) {
        // The page has 50 slots and the table fills 35. The device size differs from the page size
        // here, yet the boxes are expected in page units all the same.
        Formularz s(50, 2100, 2950, 800, 1123, nullptr, nullptr);
        int n = 1;
        double y = 2735;
        // The counter and the height are passed by reference and moved on for the section that
        // follows: 35 boxes take n from 1 to 36, and 1150 units take y from 2735 to 1585.
        ZROBPIT37_SEKCJAD(s, 2, wspolnie, n, y);
        EXPECT_EQ(n, 36);
        EXPECT_EQ(y, 1585);
        oczekujTabele(s, 1, 2735, wspolnie);
        EXPECT_FALSE(s.pole(36)) << "section F's slots are left to page 3";
    }
    // Page 2's table fills fields 19 to 53 and ends on the page's frame.
    Formularz s(53, 2100, 2950, 800, 1123, nullptr, nullptr);
    int n = 19;
    double y = 1630;
    // The same function for the taxpayer: n goes from 19 to 54 and y from 1630 to 480, the lower
    // edge of the page's frame.
    ZROBPIT37_SEKCJAD(s, 1, true, n, y);
    EXPECT_EQ(n, 54);
    EXPECT_EQ(y, 480);
    // The slot just before the first box must stay empty, so the table wrote nothing ahead of its
    // own fields.
    EXPECT_FALSE(s.pole(18));
}

TEST(Strona2Pola, ATooShortPageGrowsInsteadOfLosingBoxes)
{
    FORMULARZEINIT();
    // Ten slots for 35 boxes: the page has to extend itself while the section is built, and boxes
    // past the tenth must be as complete as the first ones.
    Formularz s(10, 2100, 2950, 800, 1123, nullptr, nullptr);
    int n = 1;
    double y = 2735;
    ZROBPIT37_SEKCJAD(s, 2, true, n, y);
    EXPECT_EQ(n, 36);
    ASSERT_EQ(s.ilPole, 35);
    oczekujTabele(s, 1, 2735, true);
}

// ---------------------------------------------------------------- drawing

TEST_F(RysunekStrony2, BothTablesLabelTheirBoxesFromTheCounterOnOneGrid)
{
    // The coordinates below hold at a scale of 1, so this is settled before anything is compared.
    ASSERT_EQ(strona.wX, 2100);
    struct Tabela {
        int osoba;
        int od;
        double H;
        const char *tytul;
    };
    // Both tables run through the same expectations; the person, the first position, the top line
    // and the title are all that changes.
    for (const Tabela &t : {Tabela{1, 52, 1630, "E.1. Dochody/straty podatnika"},
                            Tabela{2, 87, 2735, "E.2. Dochody/straty małżonka"}}) {
        SCOPED_TRACE(t.tytul);
        // Without clearing, the first table's texts would count as repeats in the second pass and
        // gdzie would find none of them.
        zapis->napisy.clear();
        zapis->ramki.clear();
        zapis->linie.clear();
        int nr = t.od;
        double y = t.H;
        // Moves the number on by 35 and the height down by 1150, in step with the function that
        // builds the boxes; if the two differed, labels would no longer match their fields.
        RYSUJPIT37_SEKCJAD(strona, t.osoba, nr, y);
        EXPECT_EQ(nr, t.od + 35);
        EXPECT_EQ(y, t.H - 1150);
        const double H = t.H;
        ASSERT_EQ(zapis->etykiety(), numery(t.od, 35));
        for (int k = 0; k < 35; ++k) {
            const PoleE &e = kPolaE[k];
            const QString etykieta = QString::number(t.od + k) + QLatin1Char('.');
            // A label starts 10 right of the box's left edge and 30 below its upper one. Box 1 of
            // E.1: x 690, y 1630 - 285 + 120 - 30 = 1435.
            oczekujNapis(etykieta, {e.x + 10.0, H - e.dol + e.wys - 30});
            EXPECT_TRUE(zapis->ramka(e.x, H - e.dol, e.x + 250, H - e.dol + e.wys)) << etykieta.toStdString();
        }
        oczekujNapis(QString::fromUtf8(t.tytul), {175, H - 60});
        ASSERT_FALSE(zapis->linie.empty());
        EXPECT_EQ(zapis->linie.front(), (std::pair{QPointF(165, H), QPointF(1930, H)}));

        // Row labels and the sub-rows' lines, which name their own boxes.
        const auto P = [&t](int k) { return QString::number(t.od + k - 1); };
        // Each text with its depth below the top line. Those that name boxes are put together from
        // P, as their numbers differ between the tables.
        const std::pair<QString, double> linie[] = {
            {"1.", 195},
            {"Praca na etacie (art. 12 ust. 1 ustawy) 4)", 195},
            {"W poz." + P(6) + " wpisz przychody, do których w", 305},
            {"poz." + P(7) + " stosujesz 50% koszty uzyskania", 330},
            {"przychodów (art. 22 ust. 9 pkt 3 ustawy).", 355},
            {"2.", 410},
            {"Emerytury - renty oraz inne krajowe", 410},
            {"świadczenia (art. 34 ust. 7 ustawy)", 435},
            {"3.", 490},
            {"Działalność wykonywana osobiście,", 490},
            {"(art. 13 ustawy)", 515},
            {"W poz." + P(16) + " wpisz przychody, z umów", 570},
            {"zlecenia, o których mowa w art. 13 pkt 8", 595},
            {"ustawy, a w poz. " + P(17) + " koszty uzyskania", 620},
            {"dotyczące tych przychodów.", 645},
            {"4.", 675},
            {"Prawa autorskie i inne prawa", 675},
            {"(art. 18 ustawy)", 700},
            {"W poz." + P(23) + " wpisz przychody, do których", 755},
            {"których w poz." + P(24) + " stosujesz 50% koszty", 780},
            {"uzyskania przychodów", 805},
            {"(art. 22 ust. 9 pkt 1-3 ustawy).", 830},
            {"5.", 860},
            {"Inne źródła, niewymienione", 860},
            {"w wierszach od 1 do 4", 885},
            {"W poz." + P(30) + " wpisz przychody z praktyk", 940},
            {"absolwenckich oraz staży uczniowskich", 965},
            {"W poz." + P(31) + " wpisz przychody z zasiłku", 1045},
            {"macierzyńskiego", 1070},
            {"6.", 1110},
            {"RAZEM", 1110},
            {"Wpisz sumę kwot z wierszy od 1 do 5.", 1150},
        };
        for (const auto &[tekst, glebokosc] : linie) {
            // Row numbers, two characters ending in a point, start at x 180; the descriptions
            // start at 205.
            const bool numer = tekst.size() == 2 && tekst.endsWith(QLatin1Char('.'));
            oczekujNapis(tekst, {numer ? 180.0 : 205.0, H - glebokosc});
        }
        // Two of the composed texts written out in full, so the numbers are also checked without
        // P: 87 + 30 - 1 = 116 and 117 for the next box.
        if (t.osoba == 2) {
            EXPECT_TRUE(zapis->gdzie(QStringLiteral("W poz.116 wpisz przychody z praktyk")));
            EXPECT_TRUE(zapis->gdzie(QStringLiteral("W poz.117 wpisz przychody z zasiłku")));
        }
        // The outlined label cells; row 3 has none of its own.
        for (const auto &[gora, dol] : {std::pair{165, 380}, std::pair{380, 460}, std::pair{645, 830},
                                        std::pair{830, 1070}, std::pair{1070, 1150}})
            EXPECT_TRUE(zapis->ramka(165, H - dol, 680, H - gora)) << gora;
        // From 460 to 645 below the top line, between row 2 and row 4.
        EXPECT_FALSE(zapis->ramka(165, H - 645, 680, H - 460));

        // Headings, unit labels and letters, each inside its own column.
        const struct {
            const char *tekst;
            double od, szer, glebokosc;
        } kolumny[] = {
            {"Źródła przychodów", 165, 445, 115},
            {"Przychód", 680, 250, 115},
            {"Koszty uzyskania", 930, 250, 100},
            {"przychodów", 930, 250, 122},
            {"Dochód", 1180, 250, 100},
            {"(b-c)", 1180, 250, 122},
            {"Strata", 1430, 250, 100},
            {"(c-b)", 1430, 250, 122},
            {"Zaliczka pobrana", 1680, 250, 100},
            {"przez płatnika", 1680, 250, 122},
            {"a", 165, 515, 167},
            {"b", 680, 250, 167},
            {"c", 930, 250, 167},
            {"d", 1180, 250, 167},
            {"e", 1430, 250, 167},
            {"f", 1680, 250, 167},
            {"     zł", 1680, 230, 140},
        };
        for (const auto &k : kolumny) {
            const auto w = zapis->gdzie(QString::fromUtf8(k.tekst));
            ASSERT_TRUE(w) << k.tekst;
            EXPECT_GT(w->x(), k.od) << k.tekst;
            EXPECT_LT(w->x(), k.od + k.szer) << k.tekst;
            EXPECT_NEAR(w->y(), H - k.glebokosc, 0.01) << k.tekst;
        }
        // The same unit label stands in four columns, so it is fetched as a list. The columns are
        // 250 apart from 680 on, and the order of drawing is expected to run from left to right.
        const auto jednostki = zapis->wszystkie(QStringLiteral("zł,  gr"));
        ASSERT_EQ(jednostki.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_GT(jednostki[i]->naStronie().x(), 680 + 250 * i);
            EXPECT_LT(jednostki[i]->naStronie().x(), 910 + 250 * i);
        }
        for (const auto &[od, doX] : {std::pair{165, 680}, std::pair{680, 930}, std::pair{930, 1180},
                                      std::pair{1180, 1430}, std::pair{1430, 1680}, std::pair{1680, 1930}}) {
            // Each column's heading consists of two boxes, the title from 70 to 140 below the top
            // line and the letter from 140 to 165.
            EXPECT_TRUE(zapis->ramka(od, H - 140, doX, H - 70)) << od;
            EXPECT_TRUE(zapis->ramka(od, H - 165, doX, H - 140)) << od;
        }
    }
}

TEST_F(RysunekStrony2, Page2DrawsSectionDThenTableE1AndItsPageNumber)
{
    // Draws the whole page, so section D, the table and the page number must fit together without
    // the counters being set by the test.
    RYSUJPIT37_2(strona);
    // Section D's boxes 34 to 51, then E.1's 52 to 86, each once and in order.
    ASSERT_EQ(zapis->etykiety(), numery(34, 53));
    // Row i lies 80 units lower than the one before. In D.1 it holds positions 34 + 2i and 35 +
    // 2i, so the last row has 40 and 41; in D.2 the taxpayer's position is 42 + 2i.
    for (int i = 0; i < 4; ++i) {
        oczekujNapis(QString::number(34 + 2 * i) + '.', {1440, 2525.0 - 80 * i});
        oczekujNapis(QString::number(35 + 2 * i) + '.', {1690, 2525.0 - 80 * i});
        EXPECT_TRUE(zapis->ramka(1680, 2475 - 80 * i, 1930, 2555 - 80 * i)) << i;
        EXPECT_TRUE(zapis->ramka(165, 2475 - 80 * i, 1430, 2555 - 80 * i)) << i;
        oczekujNapis(QString::number(42 + 2 * i) + '.', {1440, 2130.0 - 80 * i});
        EXPECT_TRUE(zapis->ramka(1430, 2080 - 80 * i, 1680, 2160 - 80 * i)) << i;
    }
    oczekujNapis(QStringLiteral("50."), {1440, 1810});
    oczekujNapis(QStringLiteral("51."), {1690, 1810});
    // The total row is 130 high instead of 80, as its description takes five lines.
    EXPECT_TRUE(zapis->ramka(1680, 1710, 1930, 1840));
    EXPECT_TRUE(zapis->ramka(165, 1710, 1430, 1840));

    // Texts with the point the page gave, before the base line was raised. Each must be drawn
    // exactly once, spaces and footnote mark included.
    const std::pair<const char *, QPointF> napisy[] = {
        {"D.  Informacja o uldze dla młodych, uldze na powrót, uldze dla rodzin 4+ oraz uldze dla "
         "pracujących "
         "seniorów",
         {175, 2665}},
        {"W części D.1. zaznacz kwadraty przy ulgach, z których korzystasz. W części D.2. wpisz przychody "
         "objęte "
         "zaznaczonymi ulgami.",
         {225, 2635}},
        {"D.1. Rodzaje ulgi", {175, 2570}},
        {"Ulga dla młodych (art. 21 ust. 1 pkt 148 ustawy)", {175, 2525}},
        {"Ulga na powrót (art. 21 ust. 1 pkt 152 ustawy)", {175, 2445}},
        {"Ulga dla rodzin 4+ (art. 21 ust. 1 pkt 153 ustawy)", {175, 2365}},
        {"Jeśli korzystasz z tej ulgi, dołącz do zeznania załącznik PIT/O. W części E załącznika wpisz dane "
         "co "
         "najmniej",
         {175, 2340}},
        {"czworga dzieci uprawniających do skorzystania z ulgi dla rodzin 4+.", {175, 2315}},
        {"Ulga dla pracujących seniorów (art. 21 ust. 1 pkt 154 ustawy)", {175, 2285}},
        {"D.2. Rodzaj przychodów", {175, 2175}},
        {"1. Przychody z pracy na etacie (art. 12 ust. 1 ustawy) 4)", {175, 2130}},
        {"2. Przychody z umów zlecenia (art. 13 pkt 8 ustawy)", {175, 2050}},
        {"3. Przychody z praktyk absolwenckich i staży uczniowskich (art. 20 ust. 1 ustawy)", {175, 1970}},
        {"4. Przychody z zasiłku macierzyńskiego (art. 20 ust. 1 ustawy)", {175, 1890}},
        {"5. RAZEM", {175, 1810}},
        {"Wpisz sumę kwot z wierszy od 1 do 4.", {175, 1785}},
        {"Suma wykazanych przychodów nie może przekroczyć 85 528 zł. Limit ten przysługuje odrębnie "
         "podatnikowi i",
         {175, 1760}},
        {"małżonkowi oraz dotyczy również przychodów z pozarolniczej działalności gospodarczej, które "
         "korzystają z",
         {175, 1735}},
        {"tych ulg, choć nie są wykazywane w tym zeznaniu.", {175, 1710}},
        {"E. Dochody/straty ze źródeł przychodów", {175, 1640}},
        {"E.1. Dochody/straty podatnika", {175, 1570}},
    };
    for (const auto &[t, p] : napisy)
        oczekujNapis(QString::fromUtf8(t), p);

    // The persons' captions of both heading bands, and D.2's unit labels.
    for (const char *t : {"podatnik", "małżonek"}) {
        const auto w = zapis->wszystkie(QString::fromUtf8(t));
        ASSERT_EQ(w.size(), 2u) << t;
        // The list keeps the order of drawing, so the first caption belongs to the band of D.1 and
        // the second to that of D.2.
        EXPECT_NEAR(w[0]->naStronie().y(), 2580, 0.01) << t;
        EXPECT_NEAR(w[1]->naStronie().y(), 2185, 0.01) << t;
    }
    const auto jednostki = zapis->wszystkie(QStringLiteral("zł,  gr"));
    // The table's four labels come after the two of D.2, because section D is drawn first.
    ASSERT_EQ(jednostki.size(), 6u); // two of D.2, four of the table
    EXPECT_NEAR(jednostki[0]->naStronie().y(), 2160, 0.01);
    EXPECT_NEAR(jednostki[1]->naStronie().y(), 2160, 0.01);
    EXPECT_GT(jednostki[0]->naStronie().x(), 1430);
    EXPECT_GT(jednostki[1]->naStronie().x(), 1680);
    for (const auto &[od, doX] : {std::pair{165, 1430}, std::pair{1430, 1680}, std::pair{1680, 1930}}) {
        EXPECT_TRUE(zapis->ramka(od, 2555, doX, 2630)) << od;
        EXPECT_TRUE(zapis->ramka(od, 2160, doX, 2235)) << od;
    }

    // The grey ground from the top line to the table's bottom, and the
    // page-number box of an even page on the left.
    EXPECT_TRUE(zapis->ramka(165, 480, 1930, 2735));
    EXPECT_TRUE(zapis->ramka(165, 200, 565, 240));
    for (const char *t : {"PIT-37", "(30)", "2", "/5"}) {
        // Lookup is by the whole text, so the page number "2" is not confused with the row number
        // "2.".
        const auto w = zapis->gdzie(QString::fromUtf8(t));
        ASSERT_TRUE(w) << t;
        EXPECT_LT(w->x(), 565) << t;
    }
}

// ---------------------------------------------------------- with the data

namespace {

// A PIT-37 shown on the drawing area, filed the way each test says, with the
// computations its edits set off counted.
class Strona2Zmiana : public ::testing::Test {
protected:
    void SetUp() override { kl::test::przygotujObszarFormularza(okno); }
    void TearDown() override { kl::test::zamknijFormularzIZestaw(); }

    // Builds a set with a PIT-37 for the taxpayer, makes it the active one and opens the form. Its
    // assertions leave just this function, so a test would go on with members that were not set.
    void otworz(int nSklada)
    {
        z = std::make_shared<FormularzZestawienie>();
        z->nSklada = nSklada;
        z->lPit37[1] = true;
        z->aDaneOsobowe[1][3] = QStringLiteral("Kowalska");
        z->StworzFormularze();
        // The set has to be active before the form is started, because URUCHOMPIT37 is not handed
        // it.
        oAktywneZestawienie() = z;
        ASSERT_TRUE(URUCHOMPIT37(0));
        ASSERT_GE(F().size(), 3u);
        fd = oAktywnyFormularzDane();
        ASSERT_TRUE(fd);
        // The form's own computation is kept and called from the wrapper, so the tests count the
        // calls and still get real results. The wrapper holds a pointer to the fixture, so it must
        // not run once the fixture is gone.
        auto oblicz = fd->bOblicz;
        fd->bOblicz = [this, oblicz](FormularzDane &d, int p, int s, bool r) {
            ++obliczenia;
            if (oblicz)
                oblicz(d, p, s, r);
        };
    }
    // Pages are counted from 1 here and from 0 in the list.
    Formularz &strona(int n) { return *F()[std::size_t(n - 1)]; }
    // Makes page n the current tab and activates the page on it, so that the change block finds it
    // shown.
    void pokaz(int n)
    {
        StanFormularzy &st = stanFormularzy();
        st.ZFormularz->ustawAktywna(st.ZFormularz->Zakladka(n));
        strona(n).Aktywuj(st.ZFormularz, st.ZFormularz->Zakladka(n));
    }
    // Types into a field of page 2 and lets the page's change block react.
    void wpisz(int pole, const QString &t)
    {
        // The text is put straight into the box, as if typed; only the change block called next
        // carries it into the data.
        strona(2).pole(pole)->tresc = t;
        strona(2).Zmiana(2, pole, nullptr, nullptr);
    }

    ScriptedDialogs dialogi;
    QWidget okno;
    std::shared_ptr<FormularzZestawienie> z;
    std::shared_ptr<FormularzDane> fd;
    // Computations since the form was opened; the wrapper is put in place after the start, so any
    // made while opening are not counted.
    int obliczenia = 0;
};

} // namespace

TEST_F(Strona2Zmiana, PageFieldsAreBoundToTheirPositionsAndSummatorsForBothPersons)
{
    otworz(2);
    for (int k = 1; k <= 53; ++k) {
        // Page 2 starts at position 34, so field k holds 33 + k, up to 86 for field 53. Each is
        // bound to sub-field 1, the box's own value, and not to a line of a summator.
        EXPECT_EQ(fd->ZnajdzNrPola(2, k), 33 + k) << k;
        EXPECT_EQ(fd->ZnajdzNrSubPola(2, k), 1) << k;
    }
    // The table's boxes on page 2 (E.1) and page 3 (E.2), and the summator
    // whose lines each box's position holds.
    for (int osoba = 0; osoba < 2; ++osoba)
        for (int k = 0; k < 35; ++k) {
            // The taxpayer's boxes start at field 19 of page 2 with position 52, the spouse's at
            // field 1 of page 3 with position 87.
            const int nrStrony = osoba ? 3 : 2;
            const int pole = (osoba ? 1 : 19) + k;
            const int pozycja = (osoba ? 87 : 52) + k;
            const std::string gdzie = "page " + std::to_string(nrStrony) + " field " + std::to_string(pole);
            ASSERT_EQ(fd->ZnajdzNrPola(nrStrony, pole), pozycja) << gdzie;
            const auto &sub = fd->aPole[std::size_t(pozycja - 1)];
            if (!kPolaE[k].sumator) {
                EXPECT_EQ(sub.size(), 1u) << gdzie;
                continue;
            }
            // The box's own value and ten lines of the summator. Index 0 is the value, so the
            // summator's number is checked from index 1 on; the spouse's is 10 higher, 20 against
            // 10 for the first row.
            ASSERT_EQ(sub.size(), 11u) << gdzie;
            for (std::size_t i = 1; i < sub.size(); ++i)
                EXPECT_EQ(sub[i].nSumator, kPolaE[k].sumator + 10 * osoba) << gdzie;
        }
    // The boxes have been filled from the data by now, so their contents are left out of the
    // check.
    oczekujTabele(strona(2), 19, 1630, true, false);
}

TEST_F(Strona2Zmiana, AnEditReachesItsPositionAndAnUnchangedOneDoesNothing)
{
    otworz(2);
    pokaz(2);
    // The spouse's return relief, then the taxpayer's maternity allowance.
    wpisz(4, QStringLiteral("1"));
    EXPECT_EQ(fd->Pole(37), QStringLiteral("1"));
    EXPECT_EQ(obliczenia, 1);
    for (int p = 42; p <= 51; ++p)
        EXPECT_EQ(fd->W(p), Decimal(0)) << "a relief changes no amount of D.2: " << p;
    // Field 15 is position 48, an amount; the text must arrive as 123450 hundredths.
    wpisz(15, QStringLiteral("1234.50"));
    EXPECT_EQ(fd->W(48), Decimal::fromParts(123450, 2));
    EXPECT_EQ(obliczenia, 2);
    // Page 2 is shown, so it was redrawn at once.
    EXPECT_EQ(strona(2).pole(15)->poptresc, strona(2).pole(15)->trescwidoczna());

    // Nothing changed: no computation, the page stays as drawn.
    strona(2).Zmiana(2, 15, nullptr, nullptr);
    wpisz(4, QStringLiteral("1"));
    EXPECT_EQ(obliczenia, 2);
}

TEST_F(Strona2Zmiana, TheSummatorsForcedCallRecomputesAndOnlyMarksThePage)
{
    otworz(1);
    pokaz(2);
    // As when a summator closes: through field 1 (position 34), forced.
    fd->TSub(46, 1, QStringLiteral("300.00"));
    const QString pokazane = strona(2).pole(13)->poptresc;
    strona(2).przerysuj = false;
    // Field 1 itself has not changed, so without the forced flag there would be no edit to react
    // to. Forced, the block recomputes and brings the new amount into the boxes.
    ZMIANAPIT37_2(2, 1, {}, true);
    EXPECT_EQ(obliczenia, 1);
    EXPECT_TRUE(strona(2).przerysuj);
    EXPECT_EQ(fd->W(46), Decimal(300));
    EXPECT_FALSE(strona(2).pole(13)->trescwpisana().isEmpty());
    // The drawn text lags behind the box's contents until the page is next painted.
    EXPECT_EQ(strona(2).pole(13)->poptresc, pokazane) << "marked for redrawing, not redrawn";

    // With another page shown it still recomputes and leaves page 2 unmarked.
    pokaz(1);
    // The flag is cleared first, so the check below shows what this call did and not what the
    // earlier one left.
    strona(2).przerysuj = false;
    ZMIANAPIT37_2(2, 1, {}, true);
    EXPECT_EQ(obliczenia, 2);
    EXPECT_FALSE(strona(2).przerysuj);

    // Without a form's data there is nothing to change.
    oAktywnyFormularzDane().reset();
    ZMIANAPIT37_2(2, 1, {}, true);
    EXPECT_EQ(obliczenia, 2);
}

TEST_F(Strona2Zmiana, SnapshotOfPage2WithEnteredValues)
{
    otworz(2);
    pokaz(2);
    // Two tick boxes and two amounts in section D, then income, costs and advance in the first row
    // of the table, fields 19, 20 and 23, which are positions 52, 53 and 56.
    wpisz(1, QStringLiteral("1"));
    wpisz(4, QStringLiteral("1"));
    wpisz(9, QStringLiteral("45000.00"));
    wpisz(12, QStringLiteral("2300.00"));
    wpisz(19, QStringLiteral("52000.00"));
    wpisz(20, QStringLiteral("3000.00"));
    wpisz(23, QStringLiteral("4100"));
    StanFormularzy &st = stanFormularzy();
    Formularz &s2 = strona(2);
    // Clears the drawing area first, so that the picture and the count below hold nothing from
    // earlier painting.
    st.oForm->wyczysc();
    s2.Rysuj(st.oForm.get(), nullptr, false, true, {0, 0}, {0, 0}, true, false);
    const QImage &obraz = *st.oForm->obraz();
    // The page stands at the bottom left of the drawing area while image rows count from the top,
    // so the cut starts wY rows above the lower edge.
    const QImage kartka = obraz.copy(0, obraz.height() - int(s2.wY), int(s2.wX), int(s2.wY));
    // Counts the pixels that are not pure white. A page that failed to draw would leave almost
    // none, whereas the grey ground alone should push the count past a quarter of the sheet.
    long atrament = 0;
    for (int y = 0; y < kartka.height(); ++y)
        for (int x = 0; x < kartka.width(); ++x)
            atrament += kartka.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(atrament, long(kartka.width()) * kartka.height() / 4) << "the grey ground, lines and texts";
    EXPECT_FALSE(kl::test::saveSnapshot(kartka, QStringLiteral("pit37_strona2")).isEmpty());
}
