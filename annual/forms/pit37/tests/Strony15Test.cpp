/*
 * Checks pages one and five of the PIT-37 form in three ways: the layout of pages built directly
 * by ZROBPIT37 and ZROBPIT37_5, the behaviour of a form opened by URUCHOMPIT37, and the texts
 * recorded while the RYSUJ functions draw. Tests that open the form call zestaw first, because it
 * installs the active set; after that strona, pole and F reach the pages, and
 * oAktywnyFormularzDane the stored values. Box numbers count from 1 on each page and differ from
 * the printed position numbers, since one position can own several boxes.
 */
#include "annual/forms/pit37/Pit37.h"
#include "annual/forms/pit37/Pit37Strony.h"

#include "annual/engine/CPole.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/tests/StronyFormularzaTest.h"
#include "annual/engine/tests/ZapisRysunku.h"

#include <gtest/gtest.h>

using namespace kl;
using kl::test::narysuj;
using kl::test::sprawdzNapisy;
using kl::test::zapiszObraz;

namespace {

// A set with a PIT-37 for each person who files one, shown on the main
// window's pane.
class Strony15Test : public kl::test::StronyFormularzaTest {
protected:
    // Values 1 and 2 of sklada give a single PIT-37, and 3 gives one to the second person as well.
    // Names and flags are filled in before StworzFormularze, and the set becomes the active one
    // only once its forms exist.
    void zestaw(int sklada)
    {
        z = std::make_shared<FormularzZestawienie>();
        z->nSklada = sklada;
        z->lPit37[1] = true;
        z->lPit37[2] = sklada == 3;
        z->aDaneOsobowe[1][3] = QStringLiteral("Nowak");
        z->aDaneOsobowe[1][1] = QStringLiteral("1234563218");
        z->aDaneOsobowe[2][3] = QStringLiteral("Nowakowa");
        z->StworzFormularze();
        oAktywneZestawienie() = z;
    }
};

// Page 1's positions, field by field, as the declaration binds them.
std::vector<int> pozycjeStrony1()
{
    // Entry n - 1 holds the position of box n. The 20 entries listed here cover positions 1 to 9,
    // where a position repeats once for each of its boxes; the loop adds 24 more, one box each,
    // which makes 44. So box 21 is position 10 and box 33 is position 22.
    std::vector<int> p{1, 1, 1, 2, 2, 2, 3, 4, 5, 6, 7, 7, 8, 8, 9, 9, 9, 9, 9, 9};
    for (int poz = 10; poz <= 33; ++poz)
        p.push_back(poz);
    return p;
}

// One expected box: pole is its number on the page from 1, and pos with size and _pos with _size
// are the two rectangles a CPole keeps. In most rows below, the second is wider and starts further
// left than the first.
struct Obszar {
    int pole;
    int typ;
    int dl;
    QPoint pos;
    QSize size;
    QPoint _pos;
    QSize _size;
};

void porownaj(const Formularz &f, const Obszar &o)
{
    const CPole *p = f.pole(o.pole);
    // The later lines dereference p, so a missing box must stop here. The assertion leaves only
    // this function, and the caller's loop goes on to its next row.
    ASSERT_TRUE(p) << o.pole;
    EXPECT_EQ(p->typ, o.typ) << o.pole;
    EXPECT_EQ(p->dl, o.dl) << o.pole;
    kl::test::sprawdzObszar(*p, o.pole, o.pos, o.size, o._pos, o._size);
}

} // namespace

TEST_F(Strony15Test, PagesHoldTheDeclaredFieldsInBindingOrder)
{
    zestaw(2);
    ASSERT_TRUE(rok2024::URUCHOMPIT37(0));
    ASSERT_EQ(F().size(), 5u);
    const auto fd = oAktywnyFormularzDane();
    ASSERT_TRUE(fd);

    const std::vector<int> p1 = pozycjeStrony1();
    // The declared count and the container size are checked separately, and both come before the
    // loop because it indexes p1 by box number.
    ASSERT_EQ(strona(1).ilPole, 44);
    ASSERT_EQ(strona(1).Pole.size(), 44u);
    for (int n = 1; n <= 44; ++n) {
        EXPECT_TRUE(strona(1).pole(n)) << n;
        EXPECT_EQ(fd->ZnajdzNrPola(1, n), p1[std::size_t(n - 1)]) << n;
    }
    // Position 163 has two boxes. Positions 166 and 167 are signature places with a caption but no
    // box, so box 5 jumps to 168.
    const int p5[] = {163, 163, 164, 165, 168};
    ASSERT_EQ(strona(5).ilPole, 5);
    ASSERT_EQ(strona(5).Pole.size(), 5u);
    for (int n = 1; n <= 5; ++n) {
        EXPECT_TRUE(strona(5).pole(n)) << n;
        EXPECT_EQ(fd->ZnajdzNrPola(5, n), p5[n - 1]) << n;
    }
    EXPECT_EQ(pole(1, 21).trescwpisana(), QStringLiteral("Nowak"));
    EXPECT_EQ(pole(1, 33).trescwpisana(), QStringLiteral("Nowakowa"));

    zapiszObraz(strona(1), QStringLiteral("pit37_strona1"));
    zapiszObraz(strona(5), QStringLiteral("pit37_strona5"));
}

TEST_F(Strony15Test, PageOneBoxesLieWhereThePrintedFormHasThem)
{
    // The colour has to be set before the page is built, because boxes 7 and 8 are expected below
    // to carry it as their background.
    stanFormularzy().FormCiemny = 0x123456;
    const auto f = ZROBPIT37(nullptr, nullptr, true);
    ASSERT_EQ(f->Pole.size(), 44u);
    const Obszar obszary[] = {
        {2, 2, 13, {185, 2660}, {1060, 50}, {175, 2660}, {1080, 45}},
        {6, 8, 11, {185, 2580}, {1060, 50}, {175, 2580}, {1080, 45}},
        {7, -1, 100, {1275, 2660}, {415, 50}, {0, 0}, {0, 0}},
        {8, -1, 100, {1710, 2660}, {200, 50}, {0, 0}, {0, 0}},
        {9, 1, 4, {1020, 2345}, {260, 50}, {1010, 2345}, {280, 50}},
        {10, 0, 200, {185, 1785}, {1735, 50}, {175, 1785}, {1755, 50}},
        {11, 22, 1, {230, 1720}, {260, 20}, {175, 1705}, {700, 50}},
        {14, 22, 1, {910, 1670}, {20, 20}, {890, 1615}, {1030, 80}},
        {15, 22, 1, {230, 1470}, {20, 20}, {175, 1455}, {700, 50}},
        {18, 22, 1, {230, 1320}, {20, 20}, {175, 1305}, {700, 50}},
        {19, 22, 1, {910, 1470}, {20, 20}, {890, 1455}, {1030, 50}},
        {20, 22, 1, {910, 1420}, {20, 20}, {890, 1405}, {1030, 50}},
    };
    for (const Obszar &o : obszary)
        porownaj(*f, o);
    EXPECT_EQ(f->pole(7)->kolorTla, 0x123456);
    EXPECT_EQ(f->pole(8)->kolorTla, 0x123456);
    EXPECT_TRUE(f->pole(9)->pola);
    EXPECT_EQ(f->pole(11)->tresc, QStringLiteral("1"));

    // C.1 and C.2: twelve boxes in four rows each, the spouse's 400 lower.
    struct Pudelko {
        int typ, dl, x, w, wiersz;
    };
    const Pudelko c[] = {{0, 40, 185, 630, 0},  {0, 40, 855, 560, 0},  {4, 8, 1455, 455, 0},
                         {0, 50, 185, 480, 1},  {0, 50, 705, 585, 1},  {0, 50, 1330, 580, 1},
                         {0, 50, 185, 495, 2},  {0, 50, 720, 790, 2},  {0, 50, 1550, 160, 2},
                         {0, 50, 1750, 160, 2}, {0, 50, 185, 1145, 3}, {0, 7, 1370, 540, 3}};
    for (int osoba = 0; osoba < 2; ++osoba)
        for (int i = 0; i < 12; ++i) {
            // Y grows upwards, so a later row has a smaller value. The last box, with osoba 1, i
            // 11 and wiersz 3, gets 995 - 240 - 400 + 5 = 360 and number 21 + 12 + 11 = 44. Its
            // second rectangle starts 10 further left, at 1360, and is 20 wider, at 560.
            const int y = 995 - 80 * c[i].wiersz - 400 * osoba + 5;
            porownaj(*f, {21 + 12 * osoba + i,
                          c[i].typ,
                          c[i].dl,
                          {c[i].x, y},
                          {c[i].w, 50},
                          {c[i].x - 10, y},
                          {c[i].w + 20, 50}});
        }
}

TEST_F(Strony15Test, PageFiveBoxesLieWhereThePrintedFormHasThem)
{
    // The page is built on its own with no set prepared, and its five boxes are still expected to
    // be editable.
    const auto f = ZROBPIT37_5(nullptr, nullptr, false);
    ASSERT_EQ(f->Pole.size(), 5u);
    const Obszar obszary[] = {
        {1, 22, -1, {770, 2595}, {20, 20}, {750, 2580}, {350, 50}},
        {2, 22, -1, {1170, 2595}, {20, 20}, {1150, 2580}, {350, 50}},
        {3, 0, 400, {185, 2417}, {855, 50}, {175, 2417}, {865, 50}},
        {4, 0, 400, {1070, 2417}, {850, 50}, {1060, 2417}, {860, 50}},
        {5, 0, 400, {185, 2115}, {1725, 50}, {175, 2115}, {1745, 50}},
    };
    for (const Obszar &o : obszary) {
        porownaj(*f, o);
        EXPECT_TRUE(f->pole(o.pole)->editable) << o.pole;
        EXPECT_EQ(f->pole(o.pole)->sumator, 0) << o.pole;
    }
}

// Which person's boxes take typing: the settlement type decides.
struct Rozliczenie {
    int sklada;
    int osoba;
    bool wspolnie;
};

// Adds the parameter to the fixture, so each case runs with zestaw and the page helpers at hand.
class Strony15Edycja : public Strony15Test, public ::testing::WithParamInterface<Rozliczenie> {};

TEST_P(Strony15Edycja, TheSpouseBoxesTakeTypingOnlyInAJointReturn)
{
    const Rozliczenie r = GetParam();
    zestaw(r.sklada);
    ASSERT_TRUE(rok2024::URUCHOMPIT37(r.osoba));
    // A joint return belongs to person 0 even when opened for person 1, as the case {2, 1, true}
    // shows. With separate returns, as in {3, 1, false}, the person asked for stays.
    EXPECT_EQ(stanFormularzy().KtoSklada, r.wspolnie ? 0 : r.osoba);
    const Formularz &s1 = strona(1);
    // Both ends of the range are included, and the calls below cover boxes 1 to 44 without a gap.
    const auto edytowalne = [&](int od, int doPola, bool oczekiwane) {
        for (int n = od; n <= doPola; ++n)
            EXPECT_EQ(s1.pole(n)->editable, oczekiwane) << n;
    };
    edytowalne(1, 3, true);
    edytowalne(4, 6, r.wspolnie);
    edytowalne(7, 9, false);
    edytowalne(10, 12, true);
    edytowalne(13, 14, false); // not a correction
    // Position 9 owns boxes 15 to 20. Its first four squares are read-only in every case here,
    // while squares 5 and 6, boxes 19 and 20, stay open together with the taxpayer's own data up
    // to box 32.
    edytowalne(15, 18, false);
    edytowalne(19, 32, true);
    edytowalne(33, 44, r.wspolnie);
    for (int n = 1; n <= 5; ++n)
        EXPECT_TRUE(strona(5).pole(n)->editable) << n;
}

INSTANTIATE_TEST_SUITE_P(Rozliczenia, Strony15Edycja,
                         ::testing::Values(Rozliczenie{1, 0, false}, Rozliczenie{2, 1, true},
                                           Rozliczenie{3, 1, false}));

TEST_F(Strony15Test, TheCorrectionKindTakesTypingOnlyForACorrection)
{
    zestaw(1);
    ASSERT_TRUE(rok2024::URUCHOMPIT37(0));
    const auto fd = oAktywnyFormularzDane();
    EXPECT_FALSE(pole(1, 13).editable);
    EXPECT_FALSE(pole(1, 14).editable);

    wpisz(1, 12, QStringLiteral("1"));
    // Box 12 is the second box of position 7, hence sub-field 2. Typing through wpisz also unlocks
    // boxes 13 and 14, with no separate call.
    EXPECT_EQ(fd->Pole(7, 2), QStringLiteral("1"));
    EXPECT_TRUE(pole(1, 13).editable);
    EXPECT_TRUE(pole(1, 14).editable);

    // Unticked, the kind is read-only again whatever it holds; what the page
    // shows counts, not what the store holds.
    pole(1, 12).tresc = QStringLiteral("0");
    pole(1, 14).tresc = QStringLiteral("1");
    // Assigning tresc bypasses wpisz, so the switch is run by hand. It works in both directions:
    // "0" in box 12 locks boxes 13 and 14, and "1" opens them again.
    ZMIANAPIT37KOREKTA();
    EXPECT_FALSE(pole(1, 13).editable);
    EXPECT_FALSE(pole(1, 14).editable);
    pole(1, 12).tresc = QStringLiteral("1");
    ZMIANAPIT37KOREKTA();
    EXPECT_TRUE(pole(1, 13).editable);

    // Without a shown PIT-37 there is nothing to switch.
    F().clear();
    // First the pages are gone while the form's data remains, then the data is gone too. Nothing
    // is asserted; returning normally is the whole check.
    ZMIANAPIT37KOREKTA();
    oAktywnyFormularzDane().reset();
    ZMIANAPIT37KOREKTA();
}

TEST_F(Strony15Test, EditsOnPagesOneAndFiveReachTheStore)
{
    zestaw(2);
    ASSERT_TRUE(rok2024::URUCHOMPIT37(0));
    const auto fd = oAktywnyFormularzDane();

    wpisz(1, 19, QStringLiteral("1"));
    // Box 19 is the fifth of the six boxes of position 9.
    EXPECT_EQ(fd->Pole(9, 5), QStringLiteral("1"));

    // Striking out the NIP shows the PESEL comb in its place.
    wpisz(1, 1, QStringLiteral("1"));
    // Box 2 is built with typ 2, as the layout test expects, so striking out turns its sign.
    EXPECT_EQ(pole(1, 2).typ, -2);
    EXPECT_EQ(pole(1, 3).typ, 8);

    // The spouse's card is a sub-field of its own.
    wpisz(5, 2, QStringLiteral("1"));
    EXPECT_EQ(fd->Pole(163, 2), QStringLiteral("1"));
    // Ticking the second square must leave the first one empty, although both belong to position
    // 163.
    EXPECT_TRUE(fd->WSub(163, 1).isZero());
    wpisz(5, 3, QStringLiteral("600 100 200"));
    wpisz(5, 5, QStringLiteral("Jan Nowak, pełnomocnik"));
    EXPECT_EQ(fd->Pole(164), QStringLiteral("600 100 200"));
    EXPECT_EQ(fd->Pole(168), QStringLiteral("Jan Nowak, pełnomocnik"));
}

TEST_F(Strony15Test, PageOnePrintsItsNumberedBoxesAndTexts)
{
    const auto z1 = narysuj(RYSUJPIT37);
    // Each row gives a text, the number gdzie also takes beside a text, and the x and y where it
    // is drawn. Captions follow their boxes: "33. Kod pocztowy" at 405 stands 45 above box 44 at
    // 360, so moving a box means changing both tables.
    sprawdzNapisy(
        *z1,
        {
            {"3. Numer dokumentu", 36, 1275, 2705},
            {"4. Status", 36, 1711, 2705},
            {"PIT-37", 70, 175, 2500},
            {"5. Rok", 36, 1010, 2390},
            {"Zeznanie PIT-37 wypełniasz, jeśli:", 36, 175, 2280},
            {"PIT-11A, PIT-40A, PIT-R lub IFT-1R,", 36, 215, 2225},
            {"4)", 36, 175, 2135},
            {"Podstawa prawna:", 36, 175, 2045},
            {"Art. 45 ust. 1 ustawy z dnia 26 lipca 1991 r. o podatku dochodowym od osób fizycznych, zwanej "
             "dalej \"ustawą\".",
             36, 400, 2045},
            {"Sposób składania:", 36, 175, 1960},
            {"Niezależnie od miejsca złożenia zeznania w poz. 6 wpisz swój urząd skarbowy.", 36, 400, 1935},
            {"A. Urząd skarbowy oraz cel złożenia zeznania", 56, 175, 1870},
            {"B. Sposób rozliczenia podatku", 56, 175, 1540},
            {"9. Sposób rozliczenia podatku (z kwadratów od 1 do 4 zaznacz tylko jeden z nich. Jeśli "
             "spełniasz warunki, dodatkowo możesz zaznaczyć kwadrat 5 lub 6):",
             36, 175, 1500},
            {"1. indywidualnie", 36, 270, 1455},
            {"4. jako osoba samotnie wychowująca dzieci", 36, 270, 1305},
            {"6. jako nierezydent w sposób wskazany w art. 29 ust. 4 ustawy - w przypadku małżonka", 36, 950,
             1405},
            {"wdowa/wdowiec.", 36, 225, 1165},
            {"C.1. Dane podatnika", 46, 175, 1105},
            {"10. Nazwisko", 36, 175, 1045},
            {"21. Kod pocztowy", 36, 1360, 805},
            {"C.2. Dane małżonka", 46, 175, 705},
            {"22. Nazwisko", 36, 175, 645},
            {"33. Kod pocztowy", 36, 1360, 405},
            {"/5", 30, 1880, 200},
        });
    // The form's name is drawn at its place first of all its copies.
    const auto nazwa = z1->gdzie(QStringLiteral("PIT-37"), 70);
    // Calling front on an empty result is undefined, so the test must stop here if the name was
    // not drawn.
    ASSERT_FALSE(nazwa.empty());
    EXPECT_NEAR(nazwa.front().x(), 175, 1e-6);
    EXPECT_NEAR(nazwa.front().y(), 2500, 1e-6);
    // The two lines lie 400 apart, like the parts C.1 and C.2, and each is 50 above its part's
    // heading.
    EXPECT_TRUE(z1->linia(1155));
    EXPECT_TRUE(z1->linia(755));
    // Page one ends at position 33, so a caption for 34 must not appear on it.
    EXPECT_TRUE(z1->gdzie(QStringLiteral("34. Nazwisko"), 36).empty());
}

TEST_F(Strony15Test, PageFivePrintsPositions163To168AndTheNotes)
{
    const auto z5 = narysuj(RYSUJPIT37_5);
    sprawdzNapisy(
        *z5,
        {
            {"163. Osoba posiadająca ważną KDR (kwadrat nr 2 możesz zaznaczyć tylko wtedy, gdy rozliczasz "
             "podatek wspólnie z małżonkiem):",
             36, 175, 2625},
            {"164. Telefon", 36, 175, 2460},
            {"165. E-Mail", 36, 1060, 2460},
            {"Q. Oświadczenie i podpis podatnika/małżonka/osoby reprezentującej podatnika lub małżonka", 56,
             175, 2340},
            {"pod rygorem odpowiedzialności karnej za fałszywe zeznania.", 36, 235, 2280},
            {"166. Podpis podatnika", 36, 175, 2240},
            {"167. Podpis małżonka", 36, 1060, 2240},
            {"168. Imię i nazwisko oraz podpis osoby uprawnionej do podpisania zeznania w imieniu podatnika "
             "lub małżonka",
             36, 175, 2160},
            {"1)", 36, 165, 1960},
            {"2)", 36, 165, 1895},
            {"8)", 36, 165, 1595},
            {"Kwota zwrotu stanowi nadpłatę w rozumieniu przepisów Ordynacji podatkowej.", 36, 200, 1505},
            {"Za podanie nieprawdy lub zatajenie prawdy i przez to narażenie podatku na uszczuplenie grozi "
             "odpowiedzialność przewidziana w Kodeksie karnym skarbowym.",
             36, 165, 1265},
            {"/5", 30, 1880, 200},
        });
    // The two headings are centred over the frame.
    for (const auto &[t, y] : {std::pair{"Objaśnienia", 2030}, std::pair{"Pouczenia", 1400}}) {
        // The heading's x depends on the width of the text, so it gets only a lower bound, while y
        // is compared exactly. The literals hold Polish letters and therefore go through fromUtf8.
        const auto w = z5->gdzie(QString::fromUtf8(t), 46);
        ASSERT_FALSE(w.empty()) << t;
        EXPECT_GT(w.front().x(), 800) << t;
        EXPECT_NEAR(w.front().y(), y, 1e-6) << t;
    }
}
