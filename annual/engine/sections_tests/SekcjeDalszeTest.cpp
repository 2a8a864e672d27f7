/*
 * Runs the later sections of a tax form twice, once as ink on a page bitmap and once as input
 * fields on a bare Formularz, and checks that both use up the expected height and numbering. A
 * section takes y and a running number by reference, lowers y by its height and raises the number,
 * so the next section can start where it stopped. The table test goes through kroki and pola for
 * these steps alone. The second test looks at single fields and at ink in narrow strips, to show
 * that fields and drawn boxes meet.
 */
#include "RysunekStrony.h"

#include "annual/engine/Formularz.h"
#include "annual/engine/sections/SekcjaArt45Ust3c.h"
#include "annual/engine/sections/SekcjaInformacjeUzupelniajace.h"
#include "annual/engine/sections/SekcjaKDR.h"
#include "annual/engine/sections/SekcjaNalezneZaliczki.h"
#include "annual/engine/sections/SekcjaRamkaZMiesiacami.h"
#include "annual/engine/sections/SekcjaWniosekOPP.h"
#include "annual/engine/StanFormularzy.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/printer/PrzestrzenPrezentacji.h"
#include "testsupport/Snapshot.h"

#include <gtest/gtest.h>

#include <functional>

namespace kl::test {
namespace {

// Sections drawn through a real page into the page bitmap, and their fields.
class Rysunek : public RysunekStrony {
protected:
    // Draws one section from y 2500 and gives how far y and the number went.
    std::pair<double, int> kroki(const std::function<void(Formularz &, double &, int &)> &rysuj,
                                 int nr0 = 100)
    {
        double y = 0;
        int nr = 0;
        narysuj([&](Formularz &f) {
            // The start values are set inside the callback, next to the drawing they belong to. If
            // they were set outside, a second run of the callback would go on from the lowered y
            // and the steps would add up.
            y = 2500;
            nr = nr0;
            rysuj(f, y, nr);
        });
        // y grows upwards on the page, so drawing lowers it: a section ending at 2395 gives 2500 -
        // 2395 = 105.
        return {2500 - y, nr - nr0};
    }
    // The fields of one section added from y 2500: how far y went, and the page.
    std::pair<double, std::shared_ptr<Formularz>>
    pola(const std::function<void(Formularz &, double &, int &)> &dodaj, int ile)
    {
        auto f = std::make_shared<Formularz>(ile, 2100, 2950, 800, 1123, nullptr, nullptr);
        double y = 2500;
        int n = 1;
        dodaj(*f, y, n);
        // Fields are numbered from 1, so after ile fields the next free number is ile + 1. A
        // section that adds one field too many or too few fails here, before its height is
        // compared.
        EXPECT_EQ(n, ile + 1);
        return {2500 - y, f};
    }
};

TEST_F(Rysunek, EachSectionTakesItsHeightPositionsAndFields)
{
    // One section with its drawing and its field call. The two heights are kept apart, as are the
    // counts of printed numbers and of fields, because they need not agree: "opp37" is drawn 380
    // high but its fields take 385, and "kdr2" prints 1 number for 2 fields.
    struct P {
        const char *nazwa;
        std::function<void(Formularz &, double &, int &)> rysuj, dodaj;
        double wysokosc, wysokoscPol;
        int numery, pol;
    };
    // The partial ranges must add up to the whole. For the advance payments, 1 to 4 gives 24
    // numbers and 5 to 8 gives 28, together the 52 of the full grid, and 350 + 350 makes its
    // height of 700. Those two functions take the number before y, unlike the others here.
    const P przypadki[] = {
        {"art45",
         [](Formularz &f, double &y, int &n) {
             FORMULARZWYSWIETLINFORMACJEODOCHODACHART45UST3C(f, y, n, " R ");
         },
         [](Formularz &f, double &y, int &n) { FORMULARZDODAJPOLAINFORMACJIODOCHODACHART45UST3C(f, y, n); },
         105, 105, 1, 1},
        {"art45-2",
         [](Formularz &f, double &y, int &n) {
             FORMULARZWYSWIETLINFORMACJEODOCHODACHART45UST3C_DWIELINIE(f, y, n, "R");
         },
         [](Formularz &f, double &y, int &n) {
             FORMULARZDODAJPOLAINFORMACJIODOCHODACHART45UST3C_DWIELINIE(f, y, n);
         },
         140, 140, 1, 1},
        {"art45-1",
         [](Formularz &f, double &y, int &n) {
             FORMULARZWYSWIETLINFORMACJEODOCHODACHART45UST3C_JEDNALINIA(f, y, n, "O");
         },
         [](Formularz &f, double &y, int &n) {
             FORMULARZDODAJPOLAINFORMACJIODOCHODACHART45UST3C_JEDNALINIA(f, y, n);
         },
         140, 140, 1, 1},
        {"opp37",
         [](Formularz &f, double &y, int &n) {
             FORMULARZWYSWIETLWNIOSEKOJEDNYMPROCENCIE(f, y, n, "L", "PIT-37", 137);
         },
         [](Formularz &f, double &y, int &n) {
             FORMULARZDODAJPOLAWNIOSKUOJEDNYMPROCENCIE(f, y, n, QStringLiteral("PIT-37"));
         },
         380, 385, 4, 4},
        {"opp",
         [](Formularz &f, double &y, int &n) {
             FORMULARZWYSWIETLWNIOSEKOJEDNYMPROCENCIE(f, y, n, "S", "", 296);
         },
         [](Formularz &f, double &y, int &n) { FORMULARZDODAJPOLAWNIOSKUOJEDNYMPROCENCIE(f, y, n); }, 340,
         340, 4, 4},
        {"info37",
         [](Formularz &f, double &y, int &n) {
             FORMULARZWYSWIETLINFORMACJEUZUPELNIAJACE(f, y, n, "P", QStringLiteral("PIT-37"));
         },
         [](Formularz &f, double &y, int &n) {
             FORMULARZDODAJPOLAINFORMACJIUZUPELNIAJACYCH(f, y, n, QStringLiteral("PIT-37"));
         },
         165, 165, 2, 2},
        {"info",
         [](Formularz &f, double &y, int &n) {
             FORMULARZWYSWIETLINFORMACJEUZUPELNIAJACE(f, y, n, "T", QStringLiteral("pit-37"));
         },
         [](Formularz &f, double &y, int &n) { FORMULARZDODAJPOLAINFORMACJIUZUPELNIAJACYCH(f, y, n); }, 165,
         165, 1, 1},
        {"miesiace",
         [](Formularz &f, double &y, int &n) { FORMULARZWYSWIETLRAMKEZMIESIACAMI(f, y, n, "Podatek"); },
         [](Formularz &f, double &y, int &n) { FORMULARZDODAJPOLARAMKIZMIESIACAMI(f, y, n); }, 220, 220, 12,
         12},
        {"miesiace-3-4",
         [](Formularz &f, double &y, int &n) {
             // The range 3 to 4 keeps 6 of the 12 numbers. The field call below has to be given
             // the same options and range, or its fields would not match this drawing.
             FORMULARZWYSWIETLRAMKEZMIESIACAMI(f, y, n, "Odsetki", true, 100, false, 3, 4);
         },
         [](Formularz &f, double &y, int &n) {
             FORMULARZDODAJPOLARAMKIZMIESIACAMI(f, y, n, true, 100, false, 3, 4);
         },
         130, 130, 6, 6},
        {"miesiace-puste",
         [](Formularz &f, double &y, int &n) {
             // A range whose end lies before its start is empty: nothing is drawn or added, and y
             // and the number stay as they were.
             FORMULARZWYSWIETLRAMKEZMIESIACAMI(f, y, n, "x", {}, {}, {}, 3, 2);
         },
         [](Formularz &f, double &y, int &n) {
             FORMULARZDODAJPOLARAMKIZMIESIACAMI(f, y, n, {}, {}, {}, 3, 2);
         },
         0, 0, 0, 0},
        {"zaliczki", [](Formularz &f, double &y, int &n) { NALEZNEZALICZKIRYSUJ(f, n, y); },
         [](Formularz &f, double &y, int &n) { NALEZNEZALICZKIPOLA(f, n, y); }, 700, 700, 52, 52},
        {"zaliczki-1-4", [](Formularz &f, double &y, int &n) { NALEZNEZALICZKIRYSUJ(f, n, y, 1, 4); },
         [](Formularz &f, double &y, int &n) { NALEZNEZALICZKIPOLA(f, n, y, true, 1, 4); }, 350, 350, 24, 24},
        {"zaliczki-5-8", [](Formularz &f, double &y, int &n) { NALEZNEZALICZKIRYSUJ(f, n, y, 5, 8); },
         [](Formularz &f, double &y, int &n) { NALEZNEZALICZKIPOLA(f, n, y, false, 5, 8); }, 350, 350, 28,
         28},
        {"kdr", [](Formularz &f, double &y, int &n) { FORMULARZWYSWIETLKDR(f, y, n, " V "); },
         [](Formularz &f, double &y, int &n) { FORMULARZDODAJPOLAKDR(f, y, n); }, 160, 160, 1, 1},
        {"kdr2",
         [](Formularz &f, double &y, int &n) { FORMULARZWYSWIETLKDRMALZENSTWO(f, y, n, "W", "PIT-36"); },
         [](Formularz &f, double &y, int &n) { FORMULARZDODAJPOLAKDRMALZENSTWO(f, y, n); }, 160, 160, 1, 2},
    };
    for (const P &p : przypadki) {
        const auto [dy, dn] = kroki(p.rysuj);
        EXPECT_EQ(dy, p.wysokosc) << p.nazwa;
        EXPECT_EQ(dn, p.numery) << p.nazwa;
        // pola also checks the field count itself, through the number it ends with.
        EXPECT_EQ(pola(p.dodaj, p.pol).first, p.wysokoscPol) << p.nazwa;
    }
}

// Positions are compared with fixed page coordinates, so a shift of a section's layout shows up
// here even when its total height stays right.
TEST_F(Rysunek, FieldsLandInTheirDrawnBoxes)
{
    // Each section's first field lies inside ink drawn around it.
    auto [dy, f] = pola(
        [](Formularz &s, double &y, int &n) { FORMULARZDODAJPOLAINFORMACJIODOCHODACHART45UST3C(s, y, n); },
        1);
    // The section ends at 2500 - 105 = 2395, so the field sits 7 above its lower edge, and 20 to
    // the right of the box edge at 1480.
    EXPECT_EQ(f->pole(1)->pos, QPoint(1500, 2402));
    EXPECT_EQ(f->pole(1)->typ, 3);
    // The limit is optional, so it has to be present before the next line reads through it.
    ASSERT_TRUE(f->pole(1)->zakres);
    EXPECT_TRUE(f->pole(1)->zakres->isNegative()); // no upper limit
    const QImage img = narysuj([](Formularz &s) {
        double y = 2500;
        int nr = 250;
        FORMULARZWYSWIETLINFORMACJEODOCHODACHART45UST3C(s, y, nr, " R ");
    });
    EXPECT_GT(ink(img, 1476, 2400, 1484, 2490), 10); // the box's left edge at 1480
    EXPECT_GT(ink(img, 1926, 2400, 1934, 2490), 10); // and its right edge at 1930

    auto opp =
        pola([](Formularz &s, double &y,
                int &n) { FORMULARZDODAJPOLAWNIOSKUOJEDNYMPROCENCIE(s, y, n, QStringLiteral("PIT-37")); },
             4)
            .second;
    // Only the first field of the request carries a block to run; the other three leave theirs
    // undefined.
    EXPECT_TRUE(opp->pole(1)->bWykonaj.isBlock());
    for (int i = 2; i <= 4; ++i)
        EXPECT_TRUE(opp->pole(i)->bWykonaj.isUndefined()) << i;
    EXPECT_EQ(opp->pole(1)->pos, QPoint(185, 2225));
    EXPECT_EQ(opp->pole(1)->dl, 400);
    EXPECT_EQ(opp->pole(4)->pos, QPoint(1680, 2129));
    EXPECT_EQ(opp->pole(4)->typ, 22);

    auto mies = pola([](Formularz &s, double &y,
                        int &n) { FORMULARZDODAJPOLARAMKIZMIESIACAMI(s, y, n, false, 100, false); },
                     12)
                    .second;
    // pos is where the field itself starts and _pos is the corner of its frame, here 10 further
    // left and 20 lower.
    EXPECT_EQ(mies->pole(1)->pos, QPoint(540, 2395));
    EXPECT_EQ(mies->pole(1)->_pos, QPoint(530, 2375));
    EXPECT_EQ(mies->pole(1)->_size, QSize(215, 70));
    // The twelfth field lies 2395 - 2265 = 130 below the first. That is also the height the table
    // expects for the range 3 to 4 when 100 is passed.
    EXPECT_EQ(mies->pole(12)->pos, QPoint(1715, 2265));
    EXPECT_EQ(mies->pole(12)->typ, 1);
    EXPECT_FALSE(mies->pole(7)->editable);

    auto zal = pola([](Formularz &s, double &y, int &n) { NALEZNEZALICZKIPOLA(s, n, y); }, 52).second;
    EXPECT_TRUE(zal->pole(24)->editable);
    // Field 25 is the first one after the 24 of the range 1 to 4. That part is 350 high, so the
    // second part starts at 2150 and its first field stands 105 lower, at 2045.
    EXPECT_EQ(zal->pole(25)->pos, QPoint(515, 2500 - 350 - 30 - 75));
    // These are the last fields of the four rows of seven that follow field 24: 24 + 7 = 31, then
    // 38, 45 and 52. They hold totals and stay read-only.
    for (const int razem : {31, 38, 45, 52})
        EXPECT_FALSE(zal->pole(razem)->editable) << razem;
    EXPECT_EQ(zal->pole(31)->pos.x(), 1745);

    auto kdr =
        pola([](Formularz &s, double &y, int &n) { FORMULARZDODAJPOLAKDRMALZENSTWO(s, y, n); }, 2).second;
    EXPECT_EQ(kdr->pole(1)->pos, QPoint(770, 2360));
    EXPECT_EQ(kdr->pole(2)->_pos, QPoint(1150, 2345));

    // The month frame's boxes are drawn across the text column; none past it.
    const QImage ramka = narysuj([](Formularz &s) {
        double y = 2500;
        int nr = 427;
        FORMULARZWYSWIETLRAMKEZMIESIACAMI(s, y, nr, "Podatek", true);
    });
    saveSnapshot(ramka, QStringLiteral("sections/ramka-miesiecy"));
    // The strip is 8 wide around the column's right edge at 1930, and it stays inside the frame,
    // which reaches from 2500 down to 2280.
    EXPECT_GT(ink(ramka, 1926, 2290, 1934, 2490), 20);
    EXPECT_EQ(ink(ramka, 1940, 2270, 2100, 2510), 0);
}

} // namespace
} // namespace kl::test
