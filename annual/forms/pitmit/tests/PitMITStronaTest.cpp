// The PIT/MIT page: its 31 fields in the boxes of the printed form, what
// the drawing prints where, edits reaching the copy, and the page as the
// screen shows it.
#include "annual/forms/pitmit/PitMITStrona.h"
#include "annual/forms/pitmit/PitMIT.h"
#include "annual/forms/pitmit/tests/ZestawPitMIT.h"

#include "annual/engine/CPole.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/tests/OczekiwanePole.h"
#include "annual/engine/tests/StronyFormularzaTest.h"
#include "annual/engine/tests/ZapisRysunku.h"
#include "suite/printer/Kolory.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kl;
using kl::test::narysuj;
using kl::test::sprawdzNapisy;
using kl::test::zapiszObraz;

namespace {

using Oczekiwane = kl::test::OczekiwanePole;

// Builds the expected places: the header and part A are listed one by one, the rows and months are
// computed. Fields 2 and 3 have the same box because only one of them is visible at a time.
std::vector<Oczekiwane> oczekiwanePola()
{
    std::vector<Oczekiwane> w = {
        {1, {175, 2700}, {1060, 36}, {170, 2710}, {1080, 19}, 23, 1, false, true},
        {2, {185, 2660}, {1060, 50}, {175, 2660}, {1080, 45}, 2, 13, true, true},
        {3, {185, 2660}, {1060, 50}, {175, 2660}, {1080, 45}, 8, 11, true, true},
        {4, {1275, 2660}, {415, 50}, {0, 0}, {0, 0}, -1, 100, false, false},
        {5, {1040, 2410}, {260, 50}, {930, 2410}, {380, 50}, 1, 4, true, false},
        {6, {1780, 2410}, {130, 50}, {1390, 2410}, {530, 50}, 0, 2, true, true},
        {7, {255, 2220}, {560, 50}, {245, 2220}, {580, 50}, 0, 40, false, true},
        {8, {855, 2220}, {560, 50}, {845, 2220}, {580, 50}, 0, 40, false, true},
        // A date field keeps its eight digits whatever length it was given.
        {9, {1455, 2220}, {455, 50}, {1445, 2220}, {475, 50}, 4, 8, false, true},
    };
    // Each row lies 135 below the one before and holds a name and a number. Row 1 has y = 2145 -
    // 130 = 2015 and fields 10 and 11, row 5 has y = 1475 and fields 18 and 19.
    for (int r = 1; r <= 5; ++r) {
        const int y = 2145 - 135 * (r - 1) - 130;
        w.push_back({8 + 2 * r, {255, y}, {1255, 50}, {245, y}, {1275, 50}, 0, 400, false, true});
        w.push_back({9 + 2 * r, {1550, y}, {360, 50}, {1540, y}, {380, 50}, 1, -1, false, true});
    }
    // The months stand in two lines of six columns, 230 apart. Month 8 is column 2 of the lower
    // line, so x = 780, y = 1185 and the field is 27.
    for (int m = 1; m <= 12; ++m) {
        const int c = m <= 6 ? m : m - 6;
        const int y = m <= 6 ? 1295 : 1185;
        const int x = 550 + 230 * (c - 1);
        w.push_back({19 + m, {x + 20, y}, {190, 50}, {x + 10, y}, {210, 50}, 1, -1, false, true});
    }
    return w;
}

class PitMITStronaTest : public kl::test::StronyFormularzaTest {
protected:
    // The base class sets up first, then the two greys are put into the runtime's state. The
    // drawing cases look for shaded areas, so the shades must be there before a page is drawn.
    void SetUp() override
    {
        StronyFormularzaTest::SetUp();
        stanFormularzy().FormSzary = kolorRGB(217, 217, 217);
        stanFormularzy().FormCiemny = kolorRGB(191, 191, 191);
    }

    // Copy 1 of the taxpayer's PIT/MIT to PIT-36 shown as the opening
    // function leaves it: the store active, the page in F.
    void pokaz()
    {
        z = std::make_shared<FormularzZestawienie>();
        z->nSklada = 1;
        // Marks the set as initialised. While this flag is true, the opening function treats the
        // set as unusable.
        z->lInicjalizacja = false;
        z->cRok = QStringLiteral("2024");
        z->aDaneOsobowe[1][3] = QStringLiteral("Wójcik");
        z->aDaneOsobowe[1][1] = QStringLiteral("1234563218");
        oAktywneZestawienie() = z;
        z->DodajFormularz(1, QStringLiteral("PITMIT"), QStringLiteral("PIT36"));
        fd = z->WybierzWszystkie(1, QStringLiteral("PITMIT")).at(0);
        ASSERT_EQ(fd->aPole.size(), 22u);
        // The active form is set before the page is filled, because the fill function takes no
        // arguments and has to find its copy there.
        oAktywnyFormularzDane() = fd;
        F() = {ZROBPITMIT(nullptr, nullptr)};
        UZUPELNIJPITMIT();
    }

    kl::test::ProfilPitMIT profil{2024};
    std::shared_ptr<FormularzDane> fd;
};

} // namespace

TEST_F(PitMITStronaTest, TheFieldsLieInTheBoxesOfThePrintedForm)
{
    // The page is built without a set or an active form, so the places and types checked here
    // belong to the layout alone and not to any data.
    const auto f = ZROBPITMIT(nullptr, nullptr);
    ASSERT_EQ(f->ilPole, 31);
    ASSERT_EQ(f->Pole.size(), 31u);
    const auto w = oczekiwanePola();
    ASSERT_EQ(w.size(), 31u);
    for (const Oczekiwane &o : w) {
        const CPole *p = f->pole(o.pole);
        ASSERT_TRUE(p) << o.pole;
        kl::test::sprawdzPole(*f, o);
        EXPECT_TRUE(p->bWykonaj.isUndefined()) << o.pole;
        // The document number has no colour of its own in the office band.
        EXPECT_EQ(p->kolorTla.has_value(), o.pole != 4) << o.pole;
    }
    EXPECT_TRUE(f->Tlo);
    EXPECT_TRUE(f->Zmiana);
    EXPECT_EQ(f->pX, 2100);
    EXPECT_EQ(f->pY, 2950);
    // The identifier's choice strikes out the wording not given.
    ASSERT_TRUE(f->pole(1)->aNiepotrzebneSkreslic);
    EXPECT_EQ(
        f->pole(1)->aNiepotrzebneSkreslic->join(QString()),
        QStringLiteral("1. Identyfikator podatkowy NIP / numer PESEL (niepotrzebne skreślić) podatnika"));
}

TEST_F(PitMITStronaTest, TheDrawingPrintsEveryBoxCaptionAndHeadingInItsPlace)
{
    // Runs the drawing function against a recorder, which keeps each text with its size and place
    // as well as the lines and filled areas. Each entry below gives text, size, x and y.
    const auto z = narysuj(RYSUJPITMIT);
    sprawdzNapisy(*z,
                  {
                      {"2. Nr dokumentu", 36, 1275, 2705},
                      {"3. Status", 36, 1711, 2705},
                      {"PIT/MIT", 70, 175, 2580},
                      {"4. Rok", 36, 930, 2455},
                      {"5. Łączna liczba składanych załączników PIT/MIT", 36, 1390, 2455},
                      {"Załącznik do zeznań: PIT-36, PIT-36S, PIT-36L i PIT-36LS.", 36, 175, 2365},
                      {"A. DANE IDENTYFIKACYJNE PODATNIKA", 56, 175, 2295},
                      {"6. Nazwisko", 36, 245, 2265},
                      {"7. Pierwsze imię", 36, 845, 2265},
                      {"8. Data urodzenia (dzień-miesiąc-rok)", 36, 1445, 2265},
                      {"B. DANE DOTYCZĄCE ŚRODKÓW TRWAŁYCH 1)", 56, 175, 2145},
                      {"B.1. OKREŚLENIE ŚRODKA TRWAŁEGO / ŚRODKÓW TRWAŁYCH (1)", 56, 175, 2090},
                      {"B.3. OKREŚLENIE ŚRODKA TRWAŁEGO / ŚRODKÓW TRWAŁYCH (3)", 56, 175, 1820},
                      {"B.5. OKREŚLENIE ŚRODKA TRWAŁEGO / ŚRODKÓW TRWAŁYCH (5)", 56, 175, 1550},
                      {"C. PODSTAWA OPODATKOWANIA 2)", 56, 175, 1400},
                      {"11.", 36, 560, 1340},
                      {"16.", 36, 1710, 1340},
                      {"17.", 36, 560, 1230},
                      {"22.", 36, 1710, 1230},
                      {"1)", 36, 165, 1045},
                      {"W sytuacji gdy podatnik uzyskuje przychody z więcej niż jednego środka trwałego o "
                       "tym samym symbolu Klasyfikacji Środków Trwałych,",
                       36, 200, 1045},
                      {"może je wykazać w jednym wierszu.", 36, 200, 1015},
                      {"2)", 36, 165, 985},
                      {"Jeżeli podatnik składa więcej niż jeden załącznik PIT/MIT, część C wypełnia na "
                       "jednym załączniku.",
                       36, 200, 985},
                      {"(2)", 30, 1730, 200},
                      {"/1", 30, 1880, 200},
                  });
    // Every row block numbers its boxes 9 and 10, 135 apart.
    const auto nazwy = z->gdzie(QStringLiteral("9. Nazwa środka trwałego / środków trwałych"), 36);
    const auto liczby = z->gdzie(QStringLiteral("10. Liczba"), 36);
    ASSERT_EQ(nazwy.size(), 5u);
    ASSERT_EQ(liczby.size(), 5u);
    // The captions lie 85 below the top edge of their row. Row 1 has its top at 2145 and its
    // captions at 2060, row 5 at 1605 and 1520, and a line must run along each top.
    for (int r = 0; r < 5; ++r) {
        const double t = 2145 - 135 * r;
        EXPECT_EQ(nazwy[size_t(r)], QPointF(245, t - 85)) << r;
        EXPECT_EQ(liczby[size_t(r)], QPointF(1540, t - 85)) << r;
        EXPECT_TRUE(z->linia(t)) << t;
    }
    // Looks for the number and heading that would follow the last month and the last row, which
    // catches a drawing loop that runs one step too far.
    EXPECT_TRUE(z->gdzie(QStringLiteral("23."), 36).empty());
    EXPECT_TRUE(
        z->gdzie(QStringLiteral("B.6. OKREŚLENIE ŚRODKA TRWAŁEGO / ŚRODKÓW TRWAŁYCH (6)"), 56).empty());
    // Centred and right-aligned texts: their lines, and starts past their
    // boxes' left edges.
    struct Linia {
        // The exact start of a centred or right-aligned text depends on the width of the font. So
        // y is compared exactly, while x only has to lie to the right of the given edge.
        const char *tekst;
        double rozmiar, y, odX;
        size_t ile;
    };
    for (const Linia l :
         {Linia{"INFORMACJA O ŚRODKACH TRWAŁYCH ORAZ PODSTAWIE OPODATKOWANIA", 60, 2575, 320, 1},
          Linia{"SKŁADANA PRZEZ PODATNIKA OBOWIĄZANEGO DO ZAPŁATY PODATKU, O KTÓRYM", 60, 2525, 320, 1},
          Linia{"MOWA W ART. 30G USTAWY", 60, 2475, 320, 1}, Linia{"za rok podatkowy", 60, 2425, 320, 1},
          Linia{"Objaśnienia", 36, 1110, 165, 1}, Linia{"I", 36, 1370, 550, 1},
          Linia{"VI", 36, 1370, 1700, 1}, Linia{"VII", 36, 1260, 550, 1}, Linia{"XII", 36, 1260, 1700, 1}}) {
        const auto w = z->gdzie(QString::fromUtf8(l.tekst), l.rozmiar);
        ASSERT_EQ(w.size(), l.ile) << l.tekst;
        EXPECT_DOUBLE_EQ(w.front().y(), l.y) << l.tekst;
        EXPECT_GT(w.front().x(), l.odX) << l.tekst;
    }
    // These row headings appear once for each line of months, and the second line lies 110 below
    // the first. They must start inside the heading column, between 235 and 550.
    for (const auto &[t, y1, y2] :
         {std::tuple{"Miesiące", 1370.0, 1260.0}, std::tuple{"Podstawa", 1330.0, 1220.0},
          std::tuple{"opodatkowania", 1300.0, 1190.0}}) {
        const auto w = z->gdzie(QString::fromUtf8(t), 36);
        ASSERT_EQ(w.size(), 2u) << t;
        EXPECT_DOUBLE_EQ(w[0].y(), y1) << t;
        EXPECT_DOUBLE_EQ(w[1].y(), y2) << t;
        EXPECT_GT(w[0].x(), 235) << t;
        EXPECT_LT(w[0].x(), 550) << t;
    }
    // The separators before parts A, B and C.
    for (double y : {2365.0, 2355.0, 2215.0, 2205.0, 1470.0, 1460.0})
        EXPECT_TRUE(z->linia(y)) << y;
    // The shading ends at the foot of part C; the office band is darker.
    EXPECT_TRUE(z->tlo(1180, 2395));
    // The band is searched for by its exact edges among the filled areas. It reaches from 1265 to
    // 1930 and so encloses the document number's field, which has no fill of its own.
    EXPECT_TRUE(std::any_of(z->wypelnione.begin(), z->wypelnione.end(), [](const QRectF &r) {
        return r.left() == 1265 && r.right() == 1930 && r.top() == 2655 && r.bottom() == 2735;
    }));
}

TEST_F(PitMITStronaTest, EditsLandInTheirRowsSubFieldAndRedrawThePage)
{
    pokaz();
    EXPECT_EQ(pole(1, 7).tresc, QStringLiteral("Wójcik"));
    EXPECT_EQ(pole(1, 2).tresc, QStringLiteral("1234563218"));
    EXPECT_EQ(pole(1, 5).tresc, QStringLiteral("2024"));

    // Clears the flag that the filling may have left set, so that finding it set afterwards proves
    // that this edit asked for the redraw.
    strona(1).przerysuj = false;
    wpisz(1, 16, QStringLiteral("Frezarka CNC"));
    EXPECT_TRUE(strona(1).przerysuj);
    wpisz(1, 17, QStringLiteral("2"));
    wpisz(1, 19, QStringLiteral("1"));
    wpisz(1, 25, QStringLiteral("15000"));
    wpisz(1, 31, QStringLiteral("900"));
    EXPECT_EQ(fd->Pole(9, 4), QStringLiteral("Frezarka CNC"));
    EXPECT_EQ(fd->WSub(10, 4), Decimal(2));
    EXPECT_EQ(fd->WSub(10, 5), Decimal(1));
    // The edits went to rows 4 and 5. Row 1 must still be empty, which would fail if a field were
    // bound to the wrong row.
    EXPECT_TRUE(fd->Pole(10, 1).isEmpty());
    // Fields 25 and 31 are months 6 and 12, so by the distance of 9 they belong to positions 16
    // and 22.
    EXPECT_EQ(fd->W(16), Decimal(15000));
    EXPECT_EQ(fd->W(22), Decimal(900));
    // What the redraw drew is what the fields hold now.
    EXPECT_EQ(pole(1, 16).poptresc, pole(1, 16).trescwidoczna());

    // The surname typed goes to the set, through copy 1.
    wpisz(1, 7, QStringLiteral("Wójcikowa"));
    EXPECT_EQ(z->aDaneOsobowe[1][3], QStringLiteral("Wójcikowa"));
}

TEST_F(PitMITStronaTest, AChangeTheStoreDoesNotTakeLeavesThePageUndrawn)
{
    pokaz();
    wpisz(1, 20, QStringLiteral("250"));
    ASSERT_EQ(fd->W(11), Decimal(250));
    // The same value again: nothing changed, no redraw.
    strona(1).przerysuj = false;
    // Types back the text that the field shows, which may be formatted differently from "250". The
    // store must see the same value and report no change.
    wpisz(1, 20, pole(1, 20).tresc);
    EXPECT_FALSE(strona(1).przerysuj);

    // Without a shown form there is no store to take it.
    oAktywnyFormularzDane().reset();
    pole(1, 21).tresc = QStringLiteral("99");
    // Calls the change function directly, with the page still there but no active form. It must
    // return without a redraw and without reaching the copy, which this class still holds.
    ZMIANAPITMIT(1, 21);
    EXPECT_FALSE(strona(1).przerysuj);
    EXPECT_TRUE(fd->W(12).isZero());
}

TEST_F(PitMITStronaTest, ThePageAsTheScreenShowsIt)
{
    pokaz();
    wpisz(1, 8, QStringLiteral("Marek"));
    wpisz(1, 9, QStringLiteral("12031975"));
    wpisz(1, 10, QStringLiteral("Samochód ciężarowy"));
    wpisz(1, 11, QStringLiteral("1"));
    wpisz(1, 12, QStringLiteral("Wózki widłowe"));
    wpisz(1, 13, QStringLiteral("3"));
    // Gives the months 1000 to 12000, so the saved picture shows amounts of different widths in
    // all twelve boxes.
    for (int m = 1; m <= 12; ++m)
        wpisz(1, 19 + m, QString::number(1000 * m));
    // Saves a picture of the page under this name. The checks after it make sure that what was
    // typed for the picture also reached row 2 of the copy and the set's first name.
    zapiszObraz(strona(1), QStringLiteral("pitmit"));
    EXPECT_EQ(fd->Pole(9, 2), QStringLiteral("Wózki widłowe"));
    EXPECT_EQ(z->aDaneOsobowe[1][4], QStringLiteral("Marek"));
}
