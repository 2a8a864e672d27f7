/*
 * Checks the sections at the top of a form: page furniture, identifiers, identification, address,
 * and place and purpose of filing. Fields are added to a Formularz and compared by number with
 * exact positions, sizes and types, while drawings go through narysuj and are probed for ink in
 * narrow strips. Both sides pass y and a running number from one section to the next, so the tests
 * also hold the height of a section and the number it leaves behind. For the identifiers the tests
 * go on to the later steps, in which a choice field decides which of two overlapping entries is
 * shown.
 */
#include "RysunekStrony.h"

#include "annual/engine/Formularz.h"
#include "annual/engine/sections/SekcjeAdres.h"
#include "annual/engine/sections/SekcjeIdentyfikacja.h"
#include "annual/engine/sections/SekcjeMiejsceICel.h"
#include "annual/engine/sections/SekcjeNipPesel.h"
#include "annual/engine/sections/SekcjeStrony.h"
#include "annual/engine/StanFormularzy.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/printer/PrzestrzenPrezentacji.h"
#include "testsupport/Snapshot.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

class Sekcje : public RysunekStrony {
protected:

    // Each test gets a new page with room for 40 fields. A test can add a second section at a
    // higher number, such as 10, without touching the fields of the first.
    Formularz strona{40, 2100, 2950, 800, 1123, nullptr, nullptr};
};

// pos and size describe the field itself, ramka and rozmiarRamki the frame kept beside them in
// _pos and _size. A field checked here must also belong to no sum, so sumator is expected to be 0.
void oczekujPole(const CPole &p, QPoint pos, QSize size, QPoint ramka, QSize rozmiarRamki, int typ, int dl,
                 bool edycja)
{
    EXPECT_EQ(p.pos, pos);
    EXPECT_EQ(p.size, size);
    EXPECT_EQ(p._pos, ramka);
    EXPECT_EQ(p._size, rozmiarRamki);
    EXPECT_EQ(p.typ, typ);
    EXPECT_EQ(p.dl, dl);
    EXPECT_EQ(p.editable, edycja);
    EXPECT_EQ(p.sumator, 0);
}

TEST_F(Sekcje, PageFurnitureLiesWhereTheSheetPutsIt)
{
    double y = 1500;
    const QImage img = narysuj([&y](Formularz &f) {
        ZAZAZA(f);
        NUMERSTRONY(f, QStringLiteral(" PIT-36 "), 31, 1, 11);
        // y is set again here because the callback changes the variable outside it, and the check
        // after the drawing needs a single pass from 1500.
        y = 1500;
        FORMULARZWYSWIETLSEPARATORSEKCJI(f, y);
        FORMULARZWYSWIETLSEPARATORSEKCJI(f, y);
    });
    saveSnapshot(img, QStringLiteral("sections/meble-strony"));
    EXPECT_EQ(y, 1480);
    EXPECT_GT(ink(img, 300, 2736, 1900, 2744), 300); // the heading rule
    EXPECT_GT(ink(img, 165, 2744, 360, 2810), 50);   // "ZAZAZA"
    EXPECT_GT(ink(img, 1530, 196, 1934, 244), 200);  // odd page: box on the right
    EXPECT_EQ(ink(img, 160, 196, 570, 244), 0);
    // Two separators of 10 each leave three lines, since the end of the first at 1490 is also the
    // start of the second.
    for (const double linia : {1500, 1490, 1480})
        EXPECT_GT(ink(img, 300, linia - 3, 1900, linia + 3), 300) << linia;
    EXPECT_EQ(ink(img, 300, 1470, 1900, 1476), 0);

    // Page 0 and page 2 count as even: the box goes to the left margin.
    for (const int nr : {0, 2}) {
        const QImage p = narysuj([nr](Formularz &f) { NUMERSTRONY(f, QStringLiteral("PIT-37"), 30, nr, 5); });
        EXPECT_GT(ink(p, 160, 196, 570, 244), 200) << nr;
        EXPECT_EQ(ink(p, 1525, 196, 1934, 244), 0) << nr;
    }
}

TEST_F(Sekcje, IdentifierBoxesOneBelowTheOtherAndTheirChoice)
{
    double y = 2700;
    int n = 1;
    // Each box is 80 high and takes three fields: the choice, the NIP entry and the PESEL entry.
    // Two boxes therefore lower y by 160 and use the numbers 1 to 6.
    FORMULARZDODAJPOLADANYCHNIPPESEL_2(strona, y, n, false, QStringLiteral("Identyfikator NIP"));
    EXPECT_EQ(y, 2540);
    EXPECT_EQ(n, 7);
    oczekujPole(*strona.pole(1), {175, 2665}, {1060, 36}, {170, 2675}, {1080, 19}, 23, 1, true);
    oczekujPole(*strona.pole(2), {185, 2625}, {1060, 50}, {175, 2625}, {1080, 45}, 2, 13, true);
    // The PESEL entry has exactly the place of the NIP entry, which works because only one of them
    // is shown at a time.
    oczekujPole(*strona.pole(3), {185, 2625}, {1060, 50}, {175, 2625}, {1080, 45}, 8, 11, true);
    EXPECT_TRUE(strona.pole(2)->pola);
    // The spouse's box lies directly below, read-only as asked.
    oczekujPole(*strona.pole(5), {185, 2545}, {1060, 50}, {175, 2545}, {1080, 45}, 2, 13, false);
    // The caption is kept in five parts, with the two names to choose between at 1 and 3. The name
    // passed in replaces the one of the first box only; the second keeps the standard one.
    EXPECT_EQ(*strona.pole(1)->aNiepotrzebneSkreslic,
              (QStringList{"1. ", "Identyfikator NIP", " / ", "numer PESEL",
                           " (niepotrzebne skreślić) podatnika"}));
    EXPECT_EQ(strona.pole(4)->aNiepotrzebneSkreslic->at(1), QStringLiteral("Identyfikator podatkowy NIP"));

    // The choice decides which entry shows; the hidden one keeps its number.
    strona.pole(2)->tresc = QStringLiteral("5260250274");
    // Of these contents only "1" and "2" select PESEL. The rest, empty and unreadable ones
    // included, fall back to NIP, and the field is rewritten as plain "0" or "1", so "2" becomes
    // "1".
    const std::pair<const char *, bool> wybory[] = {{"", false},  {" ", false}, {"0", false},
                                                    {"x", false}, {"1", true},  {"2", true}};
    for (const auto &[tresc, pesel] : wybory) {
        strona.pole(1)->tresc = QString::fromLatin1(tresc);
        UZUPELNIJFORMULARZNIPPESEL_2(strona);
        EXPECT_EQ(strona.pole(1)->tresc, pesel ? QStringLiteral("1") : QStringLiteral("0")) << tresc;
        // The hidden entry gets its type with a minus sign, so the original type can be restored
        // from it when the choice goes back.
        EXPECT_EQ(strona.pole(2)->typ, pesel ? -2 : 2) << tresc;
        EXPECT_EQ(strona.pole(3)->typ, pesel ? 8 : -2) << tresc;
        EXPECT_EQ(strona.pole(2)->tresc, QStringLiteral("5260250274"));
    }
    // A change of the choice redraws the entry now shown.
    std::vector<int> przerysowane;
    strona.bPrzerysujPole = [&](int i) { przerysowane.push_back(i); };
    strona.pole(4)->tresc = QStringLiteral("1");
    // Field 4 is the choice of the second box, and with PESEL chosen the entry shown is 4 + 2 = 6.
    // The next call names field 2, which is not a choice, and must add no redraw.
    ZMIANAFORMULARZNIPPESEL_2(strona, 4);
    ZMIANAFORMULARZNIPPESEL_2(strona, 2);
    EXPECT_EQ(przerysowane, std::vector<int>{6});
    EXPECT_EQ(strona.pole(5)->typ, -2);
}

TEST_F(Sekcje, IdentifierBoxesSideBySideShareOneRow)
{
    double y = 2700;
    int nr = 1;
    const QImage img = narysuj([&](Formularz &f) {
        y = 2700;
        nr = 1;
        FORMULARZWYSWIETLNIPPESEL_2_ZAL(f, y, nr);
    });
    EXPECT_EQ(y, 2620);
    // Each box prints one number although it holds three fields, so the drawing goes from 1 to 3
    // while the fields go from 1 to 7.
    EXPECT_EQ(nr, 3);
    // Both frames on one row, from 165 to 1930; nothing below it.
    EXPECT_GT(ink(img, 163, 2630, 168, 2690), 10);
    EXPECT_GT(ink(img, 1045, 2630, 1051, 2690), 10);
    EXPECT_GT(ink(img, 1927, 2630, 1933, 2690), 10);
    EXPECT_EQ(ink(img, 100, 2400, 2000, 2610), 0);

    y = 2700;
    int n = 1;
    FORMULARZDODAJPOLADANYCHNIPPESEL_2_ZAL(strona, y, n, std::nullopt);
    EXPECT_EQ(y, 2620);
    EXPECT_EQ(n, 7);
    EXPECT_EQ(strona.pole(4)->pos, QPoint(1058, 2665));
    // The entry keeps the offset from its choice field that the stacked layout has, 10 to the
    // right and 40 lower.
    EXPECT_EQ(strona.pole(5)->pos, QPoint(1068, 2625));
    EXPECT_TRUE(strona.pole(5)->editable);
    EXPECT_EQ(strona.pole(4)->aNiepotrzebneSkreslic->at(4), QStringLiteral(" (niepotrz.skreślić) małżonka"));

    // An empty note leaves one blank before the person word, no brackets.
    y = 2000;
    n = 10;
    FORMULARZDODAJPOLADANYCHNIPPESEL(strona, y, n, true, 1, QStringLiteral("podatnika"), {}, QString());
    EXPECT_EQ(strona.pole(10)->aNiepotrzebneSkreslic->at(4), QStringLiteral(" podatnika"));
}

TEST_F(Sekcje, IdentificationRowsAndAddressTakeTheirHeightsAndLayouts)
{
    // The left edge and the width of the surname box. Its right edge is the same in both layouts,
    // 165 + 670 = 235 + 600 = 835, so the boxes after it need not move.
    struct L {
        std::optional<QString> rodzaj;
        int x, w;
    };
    // The kind is compared exactly: a trailing blank is the standard layout.
    const L uklady[] = {{QStringLiteral("PIT-37"), 165, 670},
                        {std::nullopt, 235, 600},
                        {QStringLiteral("PIT-37 "), 235, 600},
                        {QStringLiteral("PIT/O"), 235, 600}};
    for (const L &u : uklady) {
        Formularz s(20, 2100, 2950, 800, 1123, nullptr, nullptr);
        double y = 2000;
        int n = 1;
        FORMULARZDODAJPOLADANYCHIDENTYFIKACYJNYCH(s, y, n, u.rodzaj, false);
        // Four rows of 80 make the 320. A field stands 5 above the end of its row: 1925 in the
        // first, 1845 in the second and 1685 in the last.
        EXPECT_EQ(y, 1680);
        EXPECT_EQ(n, 13);
        oczekujPole(*s.pole(1), {u.x + 20, 1925}, {u.w - 40, 50}, {u.x + 10, 1925}, {u.w - 20, 50}, 0, 40,
                    false);
        oczekujPole(*s.pole(3), {1455, 1925}, {455, 50}, {1445, 1925}, {475, 50}, 4, 8, false);
        // Country, then the town row and the postcode of 7 characters.
        const int adres = u.x == 165 ? 520 : 450;
        oczekujPole(*s.pole(4), {u.x + 20, 1845}, {adres - 40, 50}, {u.x + 10, 1845}, {adres - 20, 50}, 0, 50,
                    false);
        EXPECT_EQ(s.pole(11)->pos, QPoint(u.x + 20, 1685));
        oczekujPole(*s.pole(12), {1370, 1685}, {540, 50}, {1360, 1685}, {560, 50}, 0, 7, false);
    }

    // The short row: only "PIT/O" moves the surname.
    for (const auto &[rodzaj, x] :
         {std::pair{std::optional<QString>("PIT/O"), 165}, std::pair{std::optional<QString>("pit/o"), 235},
          std::pair{std::optional<QString>(), 235}}) {
        Formularz s(4, 2100, 2950, 800, 1123, nullptr, nullptr);
        double y = 1000;
        int n = 1;
        FORMULARZDODAJPOLADANYCHIDENTYFIKACYJNYCHKROTKO(s, y, n, rodzaj);
        EXPECT_EQ(y, 920);
        EXPECT_EQ(n, 4);
        EXPECT_EQ(s.pole(1)->pos, QPoint(x + 20, 925));
        EXPECT_TRUE(s.pole(2)->editable);
        EXPECT_EQ(s.pole(2)->pos, QPoint(855, 925));
    }

    // Drawn: twelve numbers and 320 lower; the boxes start where the fields do.
    double y = 2000;
    int nr = 0;
    const QImage img = narysuj([&](Formularz &f) {
        y = 2000;
        nr = 8;
        FORMULARZWYSWIETLDANEIDENTYFIKACYJNE(f, y, nr, QStringLiteral("PIT-37"));
        // The address goes on from the y and number the identification left. It adds 240 to the
        // 320, which gives 1440, and 9 numbers to the 12, which takes 8 to 29.
        FORMULARZWYSWIETLDANEADRESOWE(f, y, nr);
    });
    saveSnapshot(img, QStringLiteral("sections/identyfikacja"));
    EXPECT_EQ(y, 1440);
    EXPECT_EQ(nr, 29);
    EXPECT_GT(ink(img, 162, 1930, 168, 1990), 10); // PIT-37 row at 165
    EXPECT_EQ(ink(img, 150, 1460, 225, 1670), 0);  // the standard block starts at 235
    EXPECT_GT(ink(img, 232, 1460, 238, 1670), 20);
}

TEST_F(Sekcje, PlaceAndPurposeOfFiling)
{
    double y = 1860;
    int n = 1;
    FORMULARZDODAJPOLADANYCHMIEJSCEICELSKLADANIA(strona, y, n, QStringLiteral("PIT-37"));
    EXPECT_EQ(y, 1555);
    EXPECT_EQ(n, 6);
    oczekujPole(*strona.pole(1), {185, 1785}, {1735, 50}, {175, 1785}, {1755, 50}, 0, 200, true);
    EXPECT_TRUE(strona.pole(1)->bWykonaj.isBlock());
    oczekujPole(*strona.pole(2), {230, 1720}, {260, 20}, {175, 1705}, {700, 50}, 22, 1, true);
    // The purpose is set from the start, so a new form already has a choice made.
    EXPECT_EQ(strona.pole(2)->tresc, QStringLiteral("1"));
    oczekujPole(*strona.pole(5), {910, 1670}, {20, 20}, {890, 1615}, {1030, 80}, 22, 1, true);

    y = 1860;
    n = 10;
    FORMULARZDODAJPOLADANYCHMIEJSCEICELSKLADANIA(strona, y, n, QStringLiteral("DSF-1"));
    EXPECT_EQ(y, 1555);
    // DSF-1 takes four fields where PIT-37 takes five, within the same height of 305.
    EXPECT_EQ(n, 14);
    oczekujPole(*strona.pole(11), {270, 1717}, {300, 20}, {245, 1705}, {680, 50}, 20, 2, true);
    EXPECT_EQ(strona.pole(11)->tresc, QStringLiteral("1"));

    // dol is the height the section takes and numer the next free number after a start at 7. Most
    // kinds use three numbers and so give 10; PIT-28 uses two and gives 9.
    struct D {
        std::optional<QString> rodzaj;
        double dol;
        int numer;
    };
    for (const D &d : {D{std::nullopt, 310, 10}, D{QStringLiteral("PIT-37"), 330, 10},
                       D{QStringLiteral("PIT-28"), 310, 9}, D{QStringLiteral("DSF-1"), 310, 10}}) {
        double yy = 0;
        int nr = 0;
        const QImage img = narysuj([&](Formularz &f) {
            yy = 1940;
            nr = 7;
            FORMULARZWYSWIETLMIEJSCEICELZLOZENIA(f, yy, nr, QStringLiteral(" A "), d.rodzaj);
        });
        EXPECT_EQ(yy, 1940 - d.dol) << d.rodzaj.value_or("-").toStdString();
        EXPECT_EQ(nr, d.numer);
        // The office box's left edge, below the title.
        const double x = d.rodzaj == QStringLiteral("PIT-37") ? 165 : 235;
        EXPECT_GT(ink(img, x - 3, 1810, x + 3, 1850), 5);
    }
}

} // namespace
} // namespace kl::test
