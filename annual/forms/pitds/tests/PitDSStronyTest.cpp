/*
 * Checks the three PIT/DS pages for several tax years: where their fields lie, what clicks and
 * edits do, and what is drawn. A year's profile is put in force first, because the pages take
 * their layout from it. The field tests build a page and compare its fields. The edit tests place
 * a value store and the pages in the global form state, type into a page and read the result from
 * both. The drawing tests run a page's drawing function against a recorder and look up texts,
 * lines and bands by place.
 */
#include "annual/forms/pitds/PitDSStrony.h"
#include "annual/forms/pitds/PitDS.h"

#include "annual/engine/CPole.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/sections/WejscieKreatoraDS.h"
#include "annual/engine/tests/OczekiwanePole.h"
#include "annual/engine/tests/StronyFormularzaTest.h"
#include "annual/engine/tests/ZainstalowanyProfil.h"
#include "annual/engine/tests/ZapisRysunku.h"
#include "annual/profile/YearProfile.h"
#include "suite/printer/Kolory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace kl;
using kl::test::narysuj;
using kl::test::sprawdzNapisy;
using kl::test::ZapisRysunku;
using kl::test::zapiszObraz;

namespace {

// The year's program, with the PIT/DS value store declared by its own
// initialiser.
class ProfilRoku : public kl::test::ZainstalowanyProfil {
public:
    // Must be created before a page or a store is built, since the year in force decides the
    // layout and the declared positions.
    explicit ProfilRoku(int rok)
        : ZainstalowanyProfil(rok, [](YearProfile &p) {
              p.zmienFormularz(QStringLiteral("PITDS")).inicjalizuj = INICJALIZUJFORMULARZDANEPITDS;
          })
    {
    }
};

using Oczekiwane = kl::test::OczekiwanePole;

void porownaj(const Formularz &f, const Oczekiwane &o)
{
    kl::test::sprawdzPole(f, o);
}

// Page 1's fields of the rows of part B, at the heights of the year.
std::vector<Oczekiwane> wierszeB(const int (&y1)[3], const int (&y2)[3], const int (&y3)[3],
                                 const int (&y4)[3])
{
    // A row takes seven fields, so row j starts at 7 + 7 * j and the last field is 27. y1 and y2
    // are the heights of the two long text lines, y3 of branch and size, y4 of the amounts, each
    // listed for rows 1 to 3. A field lies 10 inside its box on the left and on the right.
    std::vector<Oczekiwane> w;
    for (int j = 0; j < 3; ++j) {
        const int k = 7 * j;
        w.push_back({7 + k, {255, y1[j]}, {1655, 50}, {245, y1[j]}, {1675, 50}, 0, 200, false, true});
        w.push_back({8 + k, {255, y2[j]}, {1655, 50}, {245, y2[j]}, {1675, 50}, 0, 200, false, true});
        w.push_back({9 + k, {255, y3[j]}, {810, 50}, {245, y3[j]}, {830, 50}, 0, 2, false, true});
        w.push_back({10 + k, {1105, y3[j]}, {805, 50}, {1095, y3[j]}, {825, 50}, 1, -1, false, true});
        w.push_back({11 + k, {255, y4[j]}, {525, 50}, {245, y4[j]}, {545, 50}, 3, -1, false, true});
        w.push_back({12 + k, {820, y4[j]}, {525, 50}, {810, y4[j]}, {545, 50}, 3, -1, false, true});
        // The row's result is computed by the store, so this box alone is read-only: its last flag
        // is false, and its type differs from that of the two amounts beside it.
        w.push_back({13 + k, {1385, y4[j]}, {525, 50}, {1375, y4[j]}, {545, 50}, 7, -1, false, false});
    }
    return w;
}

// The wizard calls the click actions reach.
struct Wywolanie {
    int strona, pole;
    // Comparison by value lets a test check the whole list of calls at once, their number
    // included.
    bool operator==(const Wywolanie &) const = default;
};

// Puts a recorder in place of the wizard window for as long as it lives, so a click action can be
// run without opening anything. The hook is global, hence the old one is put back at the end.
class PodmienionyKreator {
public:
    PodmienionyKreator() : m_poprzedni(oknoKreatoraDS())
    {
        // The lambda keeps a pointer to this object, so the object must stay where it is until its
        // destructor has taken the hook out.
        oknoKreatoraDS() = [this](int s, int p) { wywolania.push_back({s, p}); };
    }
    ~PodmienionyKreator() { oknoKreatoraDS() = m_poprzedni; }
    std::vector<Wywolanie> wywolania;

private:
    OknoKreatoraDS m_poprzedni;
};

class PitDSStronyTest : public kl::test::StronyFormularzaTest {
protected:
    void SetUp() override
    {
        StronyFormularzaTest::SetUp();
        stanFormularzy().FormSzary = kolorRGB(217, 217, 217);
    }

    // A set whose taxpayer files copy 1 of PIT/DS to PIT-36, shown as the
    // opening function leaves it: the store active, the three pages in F.
    void pokaz()
    {
        z = std::make_shared<FormularzZestawienie>();
        z->nSklada = 1;
        z->cRok = QStringLiteral("2024");
        z->aDaneOsobowe[1][3] = QStringLiteral("Rolnik");
        oAktywneZestawienie() = z;
        // The store gets a bare pointer to the set; z in the fixture keeps the set alive for it.
        fd = std::make_shared<FormularzDane>(z.get(), 1, QStringLiteral("PITDS"), 1, QStringLiteral("PIT36"));
        ASSERT_EQ(fd->aPole.size(), 28u);
        oAktywnyFormularzDane() = fd;
        // The pages have to stand in F in page order before UaktualnijFormularz runs, because that
        // call fills them from the store.
        F() = {ZROBPITDS(nullptr, nullptr), ZROBPITDS_2(nullptr, nullptr), ZROBPITDS_3(nullptr, nullptr)};
        fd->UaktualnijFormularz();
    }

    // Held here as well as in the global slot, so a test can empty the slot and still look into
    // the store.
    std::shared_ptr<FormularzDane> fd;
};

} // namespace

// ---------------------------------------------------------------- fields

TEST_F(PitDSStronyTest, PageOneFieldsLieInTheBoxesOfTheCurrentEdition)
{
    ProfilRoku profil(2024);
    const auto f = ZROBPITDS(nullptr, nullptr);
    ASSERT_EQ(f->ilPole, 27);
    ASSERT_EQ(f->Pole.size(), 27u);
    porownaj(*f, {1, {185, 2660}, {1060, 50}, {175, 2660}, {1080, 50}, 2, 13, true, true});
    porownaj(*f, {2, {1040, 2320}, {260, 50}, {930, 2320}, {380, 50}, 1, 4, true, false});
    porownaj(*f, {3, {1700, 2320}, {210, 50}, {1690, 2320}, {230, 50}, 1, 2, true, false});
    // Surname, first name, date of birth: the shared section's, inside boxes at 1975.
    for (const auto &[n, typ, x] : {std::tuple{4, 0, 255}, std::tuple{5, 0, 855}, std::tuple{6, 4, 1455}}) {
        ASSERT_TRUE(f->pole(n)) << n;
        EXPECT_EQ(f->pole(n)->typ, typ) << n;
        EXPECT_EQ(f->pole(n)->pos, QPoint(x, 1980)) << n;
        EXPECT_TRUE(f->pole(n)->editable) << n;
    }
    // In this edition the rows lie 530 apart, for instance 1670, 1140 and 610 for the first line
    // of each.
    for (const Oczekiwane &o :
         wierszeB({1670, 1140, 610}, {1590, 1060, 530}, {1510, 980, 450}, {1340, 810, 280}))
        porownaj(*f, o);
    EXPECT_TRUE(f->Tlo);
    EXPECT_TRUE(f->Zmiana);
}

TEST_F(PitDSStronyTest, PageOneOfEditionFourCountsTheCopiesAndPacksTheRows)
{
    ProfilRoku profil(2019);
    const auto f = ZROBPITDS(nullptr, nullptr);
    ASSERT_EQ(f->Pole.size(), 27u);
    porownaj(*f, {2, {1040, 2320}, {260, 50}, {930, 2320}, {380, 50}, 1, 4, true, false});
    // Box 3 is wider here and can be edited. It runs from 1390 to the same right edge as in the
    // newer edition, 1390 + 530 = 1690 + 230 = 1920.
    porownaj(*f, {3, {1780, 2320}, {130, 50}, {1390, 2320}, {530, 50}, 0, 2, true, true});
    for (int n = 4; n <= 6; ++n)
        EXPECT_EQ(f->pole(n)->pos.y(), 1970) << n;
    // The rows lie 520 apart here, so row 1 is where the newer edition has it, row 2 is 10 higher
    // and row 3 is 20 higher.
    for (const Oczekiwane &o :
         wierszeB({1670, 1150, 630}, {1590, 1070, 550}, {1510, 990, 470}, {1340, 820, 300}))
        porownaj(*f, o);
}

TEST_F(PitDSStronyTest, PageTwoFieldsAreTheSameInEveryEdition)
{
    // One year for each of the editions (6), (5) and (4).
    for (const int rok : {2024, 2021, 2019}) {
        SCOPED_TRACE(rok);
        ProfilRoku profil(rok);
        const auto f = ZROBPITDS_2(nullptr, nullptr);
        ASSERT_EQ(f->ilPole, 37);
        ASSERT_EQ(f->Pole.size(), 37u);
        const int Y1[] = {2405, 1760, 1115}, Y2[] = {2325, 1680, 1035}, Y3[] = {2245, 1600, 955},
                  Y4[] = {1960, 1315, 670};
        for (int j = 0; j < 3; ++j) {
            // A row of part C takes 11 fields and lies 645 below the one before it: fields 1 to
            // 11, 12 to 22 and 23 to 33.
            const int k = 11 * j;
            // The share, 5 + k, is limited to 100 and is narrower than its box by 60 instead of
            // the usual 20. The results, 10 + k and 11 + k, have the last flag true, unlike the
            // result box on page 1.
            const Oczekiwane w[] = {
                {1 + k, {255, Y1[j]}, {1655, 50}, {245, Y1[j]}, {1675, 50}, 0, 200, false, true},
                {2 + k, {255, Y2[j]}, {1655, 50}, {245, Y2[j]}, {1675, 50}, 0, 200, false, true},
                {3 + k, {255, Y3[j]}, {525, 50}, {245, Y3[j]}, {545, 50}, 0, 2, false, true},
                {4 + k, {820, Y3[j]}, {525, 50}, {810, Y3[j]}, {545, 50}, 1, -1, false, true},
                {5 + k, {1385, Y3[j]}, {485, 50}, {1375, Y3[j]}, {545, 50}, 3, 100, false, true},
                {6 + k, {255, Y4[j]}, {245, 50}, {245, Y4[j]}, {265, 50}, 3, -1, false, true},
                {7 + k, {540, Y4[j]}, {240, 50}, {530, Y4[j]}, {260, 50}, 3, -1, false, true},
                {8 + k, {820, Y4[j]}, {245, 50}, {810, Y4[j]}, {265, 50}, 3, -1, false, true},
                {9 + k, {1105, Y4[j]}, {240, 50}, {1095, Y4[j]}, {260, 50}, 3, -1, false, true},
                {10 + k, {1385, Y4[j]}, {245, 50}, {1375, Y4[j]}, {265, 50}, 7, -1, false, true},
                {11 + k, {1670, Y4[j]}, {240, 50}, {1660, Y4[j]}, {260, 50}, 7, -1, false, true},
            };
            for (const Oczekiwane &o : w)
                porownaj(*f, o);
        }
        // The four totals of part D stand 425 apart and are read-only, since the store sums them
        // up.
        porownaj(*f, {34, {255, 345}, {385, 50}, {245, 345}, {405, 50}, 3, -1, false, false});
        porownaj(*f, {35, {680, 345}, {385, 50}, {670, 345}, {405, 50}, 3, -1, false, false});
        porownaj(*f, {36, {1105, 345}, {385, 50}, {1095, 345}, {405, 50}, 3, -1, false, false});
        porownaj(*f, {37, {1530, 345}, {380, 50}, {1520, 345}, {400, 50}, 3, -1, false, false});
    }
}

TEST_F(PitDSStronyTest, PageThreeHasNoFields)
{
    ProfilRoku profil(2024);
    const auto f = ZROBPITDS_3(nullptr, nullptr);
    EXPECT_EQ(f->ilPole, 0);
    EXPECT_TRUE(f->Pole.empty());
    EXPECT_TRUE(f->Tlo);
    // The change hook is needed even on a page without fields: calling it recomputes the form and
    // marks the page for redrawing.
    EXPECT_TRUE(f->Zmiana);
    EXPECT_EQ(f->pX, 2100);
    EXPECT_EQ(f->pY, 2950);
}

// ---------------------------------------------------------------- wizard

TEST_F(PitDSStronyTest, BranchAndSizeCellsOfEveryRowOpenTheWizardOnThatRow)
{
    ProfilRoku profil(2024);
    struct Strona {
        // A function pointer lets both page builders go through the same loop.
        std::shared_ptr<Formularz> (*zrob)(KLGrupaZakladek *, ZakladkaFormularza *);
        int nr;
        std::vector<std::pair<int, int>> komorki; // field -> the row's branch-number field
    };
    // The branch and the size cell of a row both name the branch cell. On page 1 field 17 is the
    // size in row 2, and its click opens the wizard for field 16.
    const Strona strony[] = {
        {ZROBPITDS, 1, {{9, 9}, {10, 9}, {16, 16}, {17, 16}, {23, 23}, {24, 23}}},
        {ZROBPITDS_2, 2, {{3, 3}, {4, 3}, {14, 14}, {15, 14}, {25, 25}, {26, 25}}},
    };
    for (const Strona &s : strony) {
        const auto f = s.zrob(nullptr, nullptr);
        // Goes through all the fields of the page, so a click action on a cell outside the list
        // fails too.
        for (int n = 1; n <= f->ilPole; ++n) {
            const auto it =
                std::find_if(s.komorki.begin(), s.komorki.end(), [n](const auto &k) { return k.first == n; });
            const Value &b = f->pole(n)->bWykonaj;
            if (it == s.komorki.end()) {
                EXPECT_TRUE(b.isUndefined()) << s.nr << "/" << n;
                continue;
            }
            ASSERT_TRUE(b.blockRef()) << s.nr << "/" << n;
            // The action is a code block. Its text is compared first; then it is run and has to
            // reach the wizard exactly once with the same page and field.
            EXPECT_EQ(b.blockRef()->source(),
                      QStringLiteral("{||KreatorDS():new(%1, %2)}").arg(s.nr).arg(it->second))
                << s.nr << "/" << n;
            PodmienionyKreator kreator;
            b.eval();
            EXPECT_EQ(kreator.wywolania, (std::vector<Wywolanie>{{s.nr, it->second}})) << s.nr << "/" << n;
        }
    }
}

// ---------------------------------------------------------------- edits

TEST_F(PitDSStronyTest, EditsLandInTheirRowsSubFieldAndRedrawThePage)
{
    ProfilRoku profil(2024);
    pokaz();
    // Nothing was typed yet: the surname came from the set's personal data by way of the store.
    EXPECT_EQ(pole(1, 4).tresc, QStringLiteral("Rolnik"));

    // Row 2's revenue and costs: position 11 and 12, sub-field 2.
    wpisz(1, 18, QStringLiteral("1000"));
    EXPECT_TRUE(strona(1).przerysuj);
    wpisz(1, 19, QStringLiteral("1500"));
    // Field 18 is 11 + 7, the revenue of row 2, and 19 is 12 + 7, its costs. Rows 1 and 3 must
    // stay at zero.
    EXPECT_EQ(fd->WSub(11, 2), Decimal(1000));
    EXPECT_EQ(fd->WSub(12, 2), Decimal(1500));
    EXPECT_TRUE(fd->WSub(11, 1).isZero());
    EXPECT_TRUE(fd->WSub(11, 3).isZero());
    // The row's income is the rules' and reaches the read-only box of row 2.
    EXPECT_EQ(fd->WSub(13, 2), Decimal(-500));
    // The text is parsed, so the check does not hang on how the amount is written.
    EXPECT_EQ(Decimal::parseLeading(pole(1, 20).tresc), Decimal(-500));
    // What the redraw drew is what the fields hold now.
    EXPECT_EQ(pole(1, 20).poptresc, pole(1, 20).trescwidoczna());

    // Page 2: row 3's share is sub-field 3 of position 18, row 2's branch
    // sub-field 2 of position 16.
    wpisz(2, 27, QStringLiteral("25"));
    // Field 27 is 5 + 2 * 11, and field 14 below is 3 + 11.
    EXPECT_EQ(fd->WSub(18, 3), Decimal(25));
    EXPECT_TRUE(strona(2).przerysuj);
    wpisz(2, 14, QStringLiteral("7"));
    EXPECT_EQ(fd->Pole(16, 2), QStringLiteral("07"));
    // The page takes the value back from the store, so it shows the padded 07 and not the 7 that
    // was typed.
    EXPECT_EQ(pole(2, 14).tresc, QStringLiteral("07"));
}

TEST_F(PitDSStronyTest, AChangeTheStoreDoesNotTakeLeavesThePageAlone)
{
    ProfilRoku profil(2024);
    pokaz();
    wpisz(1, 11, QStringLiteral("250"));
    ASSERT_EQ(fd->WSub(11, 1), Decimal(250));

    // The same value again: nothing changed, no redraw.
    strona(1).przerysuj = false;
    // The text is taken from the page itself, which may write the amount in another way than it
    // was typed.
    wpisz(1, 11, pole(1, 11).tresc);
    EXPECT_FALSE(strona(1).przerysuj);

    // A share above 100 is refused: the store keeps what it had.
    wpisz(2, 5, QStringLiteral("40"));
    ASSERT_EQ(fd->WSub(18, 1), Decimal(40));
    strona(2).przerysuj = false;
    // A refusal moves neither the stored 40 nor the redraw flag. The 100 typed next is accepted,
    // so the limit itself is still allowed.
    wpisz(2, 5, QStringLiteral("150"));
    EXPECT_EQ(fd->WSub(18, 1), Decimal(40));
    EXPECT_FALSE(strona(2).przerysuj);
    wpisz(2, 5, QStringLiteral("100"));
    EXPECT_EQ(fd->WSub(18, 1), Decimal(100));

    // Without a shown form there is no store to take it: nothing happens.
    oAktywnyFormularzDane().reset();
    // The text is set directly and the handler called by hand. With the slot empty it must return
    // without marking the page, whose flag was cleared above, and without reaching the store that
    // fd still holds.
    pole(1, 12).tresc = QStringLiteral("99");
    ZMIANAPITDS(1, 12);
    EXPECT_FALSE(strona(1).przerysuj);
    EXPECT_TRUE(fd->WSub(12, 1).isZero());
}

TEST_F(PitDSStronyTest, PageThreeChangeRecomputesAndMarksOnlyItself)
{
    ProfilRoku profil(2024);
    pokaz();
    strona(1).przerysuj = false;
    strona(3).przerysuj = false;
    // There is no field to name on page 3, so 0 is passed. The flags are cleared beforehand,
    // because filling the pages may have set them.
    strona(3).Zmiana(3, 0, nullptr, nullptr);
    EXPECT_TRUE(strona(3).przerysuj);
    EXPECT_FALSE(strona(1).przerysuj);
}

// ---------------------------------------------------------------- drawing

TEST_F(PitDSStronyTest, PageOnePrintsHeaderIdentificationAndTheThreeRowsOfB)
{
    ProfilRoku profil(2024);
    // This z is the record of the drawing and hides the fixture's set of the same name.
    const auto z = narysuj(RYSUJPITDS);
    // Each entry gives the text, its size, x and y. Heights written as sums start from the top of
    // a row, 1865, 1335 or 805, go down to the foot of a box and 50 up to its caption: caption 7
    // in row 1 lies at 1865 - 200 + 50 = 1715.
    sprawdzNapisy(*z, {
                          {"1. Identyfikator podatkowy NIP podatnika", 36, 175, 2705},
                          {"PIT/DS", 70, 175, 2580},
                          {"2. Rok", 36, 930, 2365},
                          {"3. Nr załącznika", 36, 1690, 2365},
                          {"Załącznik do zeznań: PIT-36 i PIT-36L.", 36, 175, 2275},
                          {"podatkowej księgi przychodów i rozchodów.", 36, 175, 2225},
                          {"wypełnić kolejny(e) załącznik(i) PIT/DS.", 36, 175, 2150},
                          {"UWAGA: Wykaz działów specjalnych produkcji rolnej z numerami i jednostkami miar "
                           "znajduje się w części E.",
                           36, 175, 2125},
                          {"A. DANE IDENTYFIKACYJNE PODATNIKA", 56, 175, 2055},
                          {"4. Nazwisko", 36, 245, 2025},
                          {"6. Data urodzenia (dzień-miesiąc-rok)", 36, 1445, 2025},
                          {"B. DANE DOTYCZĄCE DZIAŁÓW SPECJALNYCH PRODUKCJI ROLNEJ", 56, 175, 1905},
                          {"Część B wypełniają podatnicy prowadzący działy specjalne produkcji rolnej "
                           "indywidualnie.",
                           40, 235, 1870},
                          {"B.1. DANE DOTYCZĄCE DZIAŁU SPECJALNEGO PRODUKCJI ROLNEJ (1)", 56, 175, 1805},
                          {"B.1.1. OKREŚLENIE DZIAŁU SPECJALNEGO PRODUKCJI ROLNEJ", 46, 175, 1759},
                          {"B.2. DANE DOTYCZĄCE DZIAŁU SPECJALNEGO PRODUKCJI ROLNEJ (2)", 56, 175, 1275},
                          {"B.3.2. DANE DOTYCZĄCE PRZYCHODÓW, KOSZTÓW, DOCHODÓW / STRAT (w zł i gr)", 46, 175,
                           805 - 406},
                          {"7. Miejsce prowadzenia działu (adres)", 36, 245, 1865 - 200 + 50},
                          {"9. Numer działu", 36, 245, 1335 - 360 + 50},
                          {"10. Rozmiar", 36, 1095, 805 - 360 + 50},
                          {"13. Dochód / strata", 36, 1375, 805 - 530 + 50},
                          {"(6)", 30, 1730, 200},
                          {"/3", 30, 1880, 200},
                      });
    // The title, centred on the sheet, and the year's lead-in ending at box 2.
    for (const auto &[t, y] : {std::pair{"INFORMACJA O WYSOKOŚCI DOCHODU (STRATY)", 2455},
                               std::pair{"Z DZIAŁÓW SPECJALNYCH PRODUKCJI ROLNEJ ", 2395}}) {
        // The x of a centred text depends on its measured width, so only the height is exact; x
        // merely has to lie right of the margin at 175.
        const auto w = z->gdzie(QString::fromUtf8(t), 60);
        ASSERT_EQ(w.size(), 1u) << t;
        EXPECT_GT(w.front().x(), 175) << t;
        EXPECT_NEAR(w.front().y(), y, 1e-6) << t;
    }
    // Every row has its own boxes with the same numbers, and the loss note.
    const QString strata =
        QStringLiteral("Jeżeli wystąpiła strata, należy poprzedzić kwotę straty znakiem \"-\" (minus).");
    // Fatal on a wrong count, because the loop below indexes all three places.
    const auto noty = z->gdzie(strata, 40);
    ASSERT_EQ(noty.size(), 3u);
    const auto przychody = z->gdzie(QStringLiteral("11. Przychód"), 36);
    ASSERT_EQ(przychody.size(), 3u);
    for (int j = 0; j < 3; ++j) {
        // The places are expected from the top row down. For j = 1 the top is 1335, the loss note
        // lies at 1335 - 447 = 888 and the revenue caption at 1335 - 480 = 855.
        const double t = 1865 - 530 * j;
        EXPECT_NEAR(noty[std::size_t(j)].y(), t - 447, 1e-6);
        EXPECT_NEAR(przychody[std::size_t(j)].y(), t - 530 + 50, 1e-6);
        EXPECT_TRUE(z->linia(t)) << t;
        EXPECT_TRUE(z->linia(t - 60)) << t;
        EXPECT_TRUE(z->linia(t - 360)) << t;
    }
    EXPECT_TRUE(z->linia(2125));
    EXPECT_TRUE(z->linia(2115));
    EXPECT_TRUE(z->linia(1975));
    EXPECT_TRUE(z->linia(1965));
    // The numbers are the foot and the top of the background band.
    EXPECT_TRUE(z->tlo(275, 2305));
    // The form has three rows, so a heading for a fourth would mean that the drawing went one row
    // too far.
    EXPECT_TRUE(
        z->gdzie(QStringLiteral("B.4. DANE DOTYCZĄCE DZIAŁU SPECJALNEGO PRODUKCJI ROLNEJ (4)"), 56).empty());
}

TEST_F(PitDSStronyTest, PageOneOfEditionFourHasItsOwnBoxThreeAndTighterRows)
{
    ProfilRoku profil(2019);
    const auto z = narysuj(RYSUJPITDS);
    // The row tops are 1855, 1335 and 815 here, 520 apart, and the box depths are 10 smaller than
    // in the newer edition, 190 instead of 200. The leading blanks in the notes belong to the
    // texts. The sheet mark is one text, 1/4, where the newer editions draw /3 by itself.
    sprawdzNapisy(*z, {
                          {"3. Łączna liczba składanych załączników PIT/DS", 36, 1390, 2365},
                          {"4. Nazwisko", 36, 245, 2015},
                          {"B. DANE DOTYCZĄCE DZIAŁÓW SPECJALNYCH PRODUKCJI ROLNEJ", 56, 175, 1895},
                          {"   Część B wypełniają podatnicy prowadzący działy specjalne produkcji rolnej "
                           "indywidualnie.",
                           40, 235, 1860},
                          {"B.3. DANE DOTYCZĄCE DZIAŁU SPECJALNEGO PRODUKCJI ROLNEJ (3)", 56, 175, 755},
                          {"7. Miejsce prowadzenia działu (adres)", 36, 245, 1335 - 190 + 50},
                          {"13. Dochód / strata", 36, 1375, 815 - 520 + 50},
                          {"  Jeżeli wystąpiła strata, należy poprzedzić kwotę straty znakiem \"-\" (minus).",
                           40, 235, 815 - 437},
                          {"(4)", 30, 1750, 200},
                          {"1/4", 50, 1850, 195},
                      });
    // The newer edition's caption must be gone, not drawn together with the older one.
    EXPECT_TRUE(z->gdzie(QStringLiteral("3. Nr załącznika"), 36).empty());
    EXPECT_EQ(z->gdzie(QStringLiteral("W ROKU PODATKOWYM"), 60).size(), 1u);
    EXPECT_TRUE(z->linia(1855));
    EXPECT_TRUE(z->linia(1335 - 350));
    EXPECT_TRUE(z->tlo(295, 2305));
}

TEST_F(PitDSStronyTest, EveryPageCarriesTheEditionOfTheYear)
{
    // 2021 and 2022 lie on either side of the change from (5) to (6). 2019 is not in the list
    // because its sheet mark has another form and size.
    for (const auto &[rok, wydanie] :
         {std::pair{2024, "(6)"}, std::pair{2022, "(6)"}, std::pair{2021, "(5)"}, std::pair{2020, "(5)"}}) {
        ProfilRoku profil(rok);
        for (auto rysuj : {RYSUJPITDS, RYSUJPITDS_2, RYSUJPITDS_3}) {
            const auto z = narysuj(rysuj);
            EXPECT_EQ(z->gdzie(QString::fromLatin1(wydanie), 30).size(), 1u) << rok;
            EXPECT_EQ(z->gdzie(QStringLiteral("/3"), 30).size(), 1u) << rok;
        }
    }
}

TEST_F(PitDSStronyTest, PageTwoPrintsTheRowsOfCTheirTableHeadersAndTheTotals)
{
    ProfilRoku profil(2024);
    const auto z = narysuj(RYSUJPITDS_2);
    // The row tops are 2600, 1955 and 1310, 645 apart, and captions follow from them as on page 1:
    // caption 18 in row 2 lies at 1955 - 360 + 50 = 1645. Longer captions and the footnote are
    // listed in the pieces in which they are drawn, since a text is looked up whole.
    sprawdzNapisy(*z, {
                          {"C. DANE DOTYCZĄCE DZIAŁÓW SPECJALNYCH PRODUKCJI ROLNEJ", 56, 175, 2675},
                          {"w formie spółki niebędącej osobą prawną.", 40, 235, 2605},
                          {"C.2. DANE DOTYCZĄCE DZIAŁU SPECJALNEGO PRODUKCJI ROLNEJ (2)", 56, 175, 1895},
                          {"C.3.1. OKREŚLENIE DZIAŁU SPECJALNEGO PRODUKCJI ROLNEJ", 46, 175, 1310 - 106},
                          {"14. Miejsce prowadzenia działu (adres)", 36, 245, 2600 - 200 + 50},
                          {"18. Udział podatnika", 36, 1375, 1955 - 360 + 50},
                          {"19.", 36, 245, 1310 - 645 + 50},
                          {"24.", 36, 1660, 2600 - 645 + 50},
                          {"D. ŁĄCZNY PRZYCHÓD, KOSZTY, DOCHÓD LUB STRATA PODATNIKA Z DZIAŁÓW", 56, 175, 595},
                          {"   SPECJALNYCH PRODUKCJI ROLNEJ (w zł i gr) 1)", 56, 175, 540},
                          {"Kwoty z poz. od 25 do 28 należy wpisać odpowiednio do wiersza nr 4 w części E.1 "
                           "lub E.2 zeznania PIT-36 albo do wiersza nr 2 w części E zeznania PIT-36L.",
                           40, 235, 503},
                          {"25. Przychody", 36, 245, 470},
                          {"28. Strata", 36, 1520, 470},
                          {"(suma kwot ze wszystkich poz. 11 i", 36, 245, 445},
                          {"20)", 36, 245, 420},
                          {"26 należy odjąć kwotę z poz. 25)", 36, 1520, 395},
                          {"1)", 36, 165, 290},
                          {"odpowiednie kwoty ze wszystkich załączników", 36, 205, 265},
                          {"(6)", 30, 365, 200},
                          {"/3", 30, 515, 200},
                      });
    // Each row's "%" mark and table headers; the centred headers sit 37
    // and 72 below their frames' tops.
    EXPECT_EQ(z->gdzie(QStringLiteral("%"), 50).size(), 3u);
    const auto przychod = z->gdzie(QStringLiteral("Przychód"), 40);
    ASSERT_EQ(przychod.size(), 3u);
    const auto podatnika = z->gdzie(QStringLiteral("na podatnika"), 40);
    ASSERT_EQ(podatnika.size(), 3u);
    for (int j = 0; j < 3; ++j) {
        const double t = 2600 - 645 * j;
        // In row 1 this header lies at 2600 - 450 - 37 = 2113, and the one for the taxpayer's part
        // at 2600 - 490 - 72 = 2038.
        EXPECT_NEAR(przychod[std::size_t(j)].y(), t - 450 - 37, 1e-6);
        EXPECT_GT(przychod[std::size_t(j)].x(), 245);
        EXPECT_NEAR(podatnika[std::size_t(j)].y(), t - 490 - 72, 1e-6);
        EXPECT_TRUE(z->linia(t));
        EXPECT_TRUE(z->linia(t - 360));
    }
    EXPECT_EQ(z->gdzie(QStringLiteral("przypadające na"), 40).size(), 3u);
    EXPECT_TRUE(z->linia(665));
    EXPECT_TRUE(z->linia(655));
    EXPECT_TRUE(z->tlo(340, 2735));
}

TEST_F(PitDSStronyTest, PageTwoNamesTheReturnRowsOfItsYear)
{
    {
        // The inner block ends this profile before the one for 2019 is installed, so the two never
        // overlap.
        ProfilRoku profil(2021);
        const auto z = narysuj(RYSUJPITDS_2);
        // In 2021 the note sends the amounts to part D of the PIT-36L, where the 2024 form names
        // part E.
        sprawdzNapisy(*z,
                      {{"Kwoty z poz. od 25 do 28 należy wpisać odpowiednio do wiersza nr 4 w części E.1 lub "
                        "E.2 zeznania PIT-36 albo do wiersza nr 2 w części D zeznania PIT-36L.",
                        40, 235, 503},
                       {"(5)", 30, 365, 200}});
    }
    ProfilRoku profil(2019);
    const auto z = narysuj(RYSUJPITDS_2);
    // The rows are 635 apart here, at 2600, 1965 and 1330. The 10 saved in each of the three lift
    // part D by 30: its heading lies at 625 instead of 595 and the foot of the band at 370 instead
    // of 340. The note names item numbers instead of rows of the return.
    sprawdzNapisy(
        *z,
        {
            {"   Część C wypełniają podatnicy prowadzący działy specjalne produkcji rolnej wspólnie z innym "
             "podatnikiem/podatnikami lub",
             40, 235, 2640},
            {"   w formie spółki niebędącej osobą prawną.", 40, 235, 2605},
            {"14. Miejsce prowadzenia działu (adres)", 36, 245, 1965 - 190 + 50},
            {"19.", 36, 245, 1330 - 635 + 50},
            {"D. ŁĄCZNY PRZYCHÓD, KOSZTY, DOCHÓD LUB STRATA PODATNIKA Z DZIAŁÓW", 56, 175, 625},
            {"   SPECJALNYCH PRODUKCJI ROLNEJ (w zł i gr) 1)", 56, 175, 570},
            {"Kwoty wynikające z poz. od 25 do 28 należy wpisać odpowiednio do poz. 79-82 lub poz. 136-139 "
             "zeznania PIT-36 albo do poz. 25-28 zeznania PIT-36L.",
             40, 235, 533},
            {"(suma kwot ze wszystkich poz. 11 i 20)", 36, 245, 475},
            {"(jeżeli kwota z poz. 25 jest większa od", 36, 1095, 475},
            {"należy odjąć kwotę z poz. 25)", 36, 1520, 425},
            {"1)", 36, 165, 320},
            {"odpowiednie kwoty ze wszystkich załączników", 36, 205, 295},
            {"(4)", 30, 385, 200},
            {"2/4", 50, 485, 195},
        });
    EXPECT_TRUE(z->linia(695));
    EXPECT_TRUE(z->linia(685));
    EXPECT_TRUE(z->tlo(370, 2735));
}

// ---------------------------------------------------------------- page 3

namespace {

// The letter picks the check in the test below: G is a heading at 190, P a subheading at 380, N a
// branch with number, unit and dots, E an empty line.
enum Rodzaj { G, P, N, E };
// m2 and dm3 are drawn in two pieces, the letters and a small raised digit. brak goes with the
// lines that have no unit.
enum Jedn { brak, m2, dm3, szt, rodz };
// The place of an entry in the list decides its height on the page, so the order counts and the
// empty lines have to be there. Only N lines have a numer.
struct Wiersz {
    Rodzaj rodzaj;
    const char *numer;
    const char *tekst;
    Jedn jedn;
};

// The list of part E, line by line, as the printed form has it.
const Wiersz kLista[] = {
    {G, "",
     "01-12 Uprawy w szklarniach, tunelach foliowych ogrzewanych, uprawy grzybów, roślin in vitro, hodowla "
     "entomofagów",
     brak},
    {E, "", "", brak},
    {P, "", "Szklarnie ogrzewane", brak},
    {N, "01", "Rośliny ozdobne", m2},
    {N, "02", "Rośliny pozostałe", m2},
    {N, "03", "Szklarnie nieogrzewane", m2},
    {P, "", "Tunele foliowe ogrzewane", brak},
    {N, "04", "Rośliny ozdobne", m2},
    {N, "05", "Rośliny pozostałe", m2},
    {N, "06", "Uprawa grzybów i ich grzybni (powierzchnia uprawowa)", m2},
    {N, "07", "Uprawy roślin in vitro (powierzchnia półek)", m2},
    {N, "08", "Hodowla entomofagów (powierzchnia upraw roślin żywicielskich)", m2},
    {G, "", "01-21 Chów i hodowla bydła rzeźnego i mlecznego poza gospodarstwem rolnym", brak},
    {N, "21", "Krowy", szt},
    {N, "22", "Cielęta", szt},
    {N, "23", "Pozostałe bydło rzeźne, z wyjątkiem opasów", szt},
    {G, "", "01-22 Chów i hodowla owiec i koni poza gospodarstwem rolnym", brak},
    {N, "31", "Owce - chów i hodowla", szt},
    {N, "32", "Owce - tucz", szt},
    {N, "33", "Konie rzeźne", szt},
    {N, "34", "Konie hodowlane", szt},
    {G, "", "01-23 Chów i hodowla trzody chlewnej poza gospodarstwem rolnym", brak},
    {N, "41", "Tuczniki", szt},
    {N, "42", "Prosięta i warchlaki", szt},
    {G, "", "01-24 Chów i hodowla drobiu", brak},
    {P, "", "Drób rzeźny", brak},
    {N, "51", "Kurczęta", szt},
    {N, "52", "Gęsi", szt},
    {N, "53", "Kaczki", szt},
    {N, "54", "Indyki", szt},
    {P, "", "Drób nieśny (stado reprodukcyjne)", brak},
    {N, "55", "Kury nieśne", szt},
    {N, "56", "Kury mięsne", szt},
    {N, "57", "Gęsi", szt},
    {N, "58", "Kaczki", szt},
    {N, "59", "Indyki", szt},
    {N, "60", "Drób nieśny - kury (produkcja jaj konsumpcyjnych)", szt},
    {P, "", "Wylęgarnie drobiu", brak},
    {N, "61", "Kurczęta", szt},
    {N, "62", "Gęsi", szt},
    {N, "63", "Kaczki", szt},
    {N, "64", "Indyki", szt},
    {G, "", "01-25 Pozostały chów i hodowla zwierząt", brak},
    {P, "", "Zwierzęta futerkowe", brak},
    {N, "71", "Lisy", szt},
    {N, "72", "Jenoty", szt},
    {N, "73", "Norki", szt},
    {N, "74", "Tchórze", szt},
    {N, "75", "Szynszyle", szt},
    {N, "76", "Nutrie", szt},
    {N, "77", "Króliki", szt},
    {P, "", "Zwierzęta laboratoryjne", brak},
    {N, "78", "Szczury białe", szt},
    {N, "79", "Myszy białe", szt},
    {N, "80", "Jedwabniki (produkcja kokonów)", dm3},
    {E, "", "", brak},
    {N, "81", "Pasieki", rodz},
    {N, "82", "Hodowla dżdżownic (powierzchnia łoża hodowlanego)", m2},
    {P, "", "Pozostała hodowla poza gospodarstwem rolnym", brak},
    {N, "83", "Ryby akwariowe", dm3},
    {N, "84", "Psy rasowe", szt},
    {N, "85", "Koty rasowe", szt},
};

// Names such as Gęsi or Indyki are printed more than once, so one matching place among those found
// is enough.
bool naMiejscu(const ZapisRysunku &z, const QString &t, double rozmiar, double x, double y)
{
    for (const QPointF &p : z.gdzie(t, rozmiar))
        if (std::abs(p.x() - x) < 1e-6 && std::abs(p.y() - y) < 1e-6)
            return true;
    return false;
}

// Where a text drawn at that height begins on that line.
std::optional<double> poczatek(const ZapisRysunku &z, const QString &t, double rozmiar, double y)
{
    // Returns the first match on the line. Without one the result is empty, and the caller has to
    // check for that before using it.
    for (const QPointF &p : z.gdzie(t, rozmiar))
        if (std::abs(p.y() - y) < 1e-6)
            return p.x();
    return std::nullopt;
}

} // namespace

TEST_F(PitDSStronyTest, PageThreeListsEveryBranchWithItsNumberAndUnit)
{
    ProfilRoku profil(2024);
    const auto z = narysuj(RYSUJPITDS_3);
    // The width of a name as the same output measures it.
    const auto szerokosc = [](const QString &t) {
        // Draws the name alone from 380, where the list starts its names, and takes that start off
        // the end which the drawing reports. The dots begin after the real width of the name, so
        // it is measured and not assumed.
        double koniec = 0;
        narysuj([&](Formularz &f) { f.Tekst({380, 0}, 1745, 40, Value(t), false, false, &koniec); });
        return koniec - 380;
    };
    ASSERT_EQ(std::size(kLista), 62u);
    sprawdzNapisy(
        *z, {{"E. WYKAZ DZIAŁÓW SPECJALNYCH PRODUKCJI ROLNEJ Z NUMERAMI I JEDNOSTKAMI MIAR", 56, 190, 2675},
             {"(6)", 30, 1730, 200},
             {"/3", 30, 1880, 200}});
    EXPECT_TRUE(z->linia(2675));
    EXPECT_TRUE(z->tlo(370, 2735));

    int numerow = 0;
    for (std::size_t i = 0; i < std::size(kLista); ++i) {
        const Wiersz &w = kLista[i];
        // The lines are 35 apart from 2610 down, so the last of the 62, with index 61, lies at
        // 2610 - 2135 = 475.
        const double y = 2610 - 35 * double(i);
        const QString tekst = QString::fromUtf8(w.tekst);
        SCOPED_TRACE((tekst + QStringLiteral(" ") + QString::number(y)).toStdString());
        switch (w.rodzaj) {
        case G:
            EXPECT_TRUE(naMiejscu(*z, tekst, 40, 190, y));
            break;
        case P:
            EXPECT_TRUE(naMiejscu(*z, tekst, 40, 380, y));
            break;
        case E:
            // Nothing at all on an empty line.
            for (const auto &[p, t] : z->teksty)
                EXPECT_FALSE(std::abs(p.y() - 8 - y) < 1e-6 && p.x() > 165 && p.x() < 1930)
                    << t.toStdString();
            break;
        case N: {
            ++numerow;
            EXPECT_TRUE(naMiejscu(*z, QString::fromLatin1(w.numer), 40, 280, y));
            EXPECT_TRUE(naMiejscu(*z, tekst, 40, 380, y));
            // The unit: its letters start where the leader must stop.
            std::optional<double> litery;
            switch (w.jedn) {
            case m2:
            case dm3: {
                // The raised digit has size 30 and sits 15 above the line. It is found first,
                // because the letters are then checked to begin left of it.
                const auto cyfra =
                    poczatek(*z, w.jedn == m2 ? QStringLiteral("2") : QStringLiteral("3"), 30, y + 15);
                ASSERT_TRUE(cyfra);
                EXPECT_GT(*cyfra, 1560);
                EXPECT_LT(*cyfra, 1600);
                litery = poczatek(*z, w.jedn == m2 ? QStringLiteral("m") : QStringLiteral("dm"), 40, y);
                ASSERT_TRUE(litery);
                EXPECT_LT(*litery, *cyfra);
                break;
            }
            case szt:
                litery = poczatek(*z, QStringLiteral("szt."), 40, y);
                break;
            case rodz:
                litery = poczatek(*z, QStringLiteral("rodzina (-ny)"), 40, y);
                break;
            case brak:
                break;
            }
            // Stops here if the unit was not drawn, or if a numbered line has brak as its unit.
            ASSERT_TRUE(litery);
            EXPECT_GT(*litery, 1300);
            // The leader: consecutive dots of the 25 grid, stopping 5 before the unit.
            const std::vector<double> kropki = z->kropki(y);
            ASSERT_FALSE(kropki.empty());
            for (std::size_t k = 0; k < kropki.size(); ++k) {
                // Being on the grid is checked for each dot, and the distance to the dot before it
                // shows that no grid point was left out.
                EXPECT_EQ(std::fmod(kropki[k], 25), 0) << kropki[k];
                if (k > 0) {
                    EXPECT_EQ(kropki[k] - kropki[k - 1], 25);
                }
            }
            // ... and starting on the first grid point 5 past the name's end.
            const double koniecNazwy = 380 + szerokosc(tekst);
            // For a name ending at 1000, 1005 / 25 = 40.2 is rounded up to 41, so the first dot
            // belongs at 1025.
            EXPECT_EQ(kropki.front(), std::ceil((koniecNazwy + 5) / 25) * 25) << koniecNazwy;
            EXPECT_LE(kropki.back(), *litery - 5);
            // The next grid point would already be too near the unit, so the dots may not stop
            // early either.
            EXPECT_GT(kropki.back() + 25, *litery - 5);
            break;
        }
        }
    }
    // Each numbered line has one unit, so the counts below add up to the same number: 34 + 9 + 2 +
    // 1 = 46.
    EXPECT_EQ(numerow, 46);
    EXPECT_EQ(z->gdzie(QStringLiteral("szt."), 40).size(), 34u);
    // Texts are matched whole, so the two lines with dm are not among these nine.
    EXPECT_EQ(z->gdzie(QStringLiteral("m"), 40).size(), 9u);
    EXPECT_EQ(z->gdzie(QStringLiteral("dm"), 40).size(), 2u);
    EXPECT_EQ(z->gdzie(QStringLiteral("rodzina (-ny)"), 40).size(), 1u);
    // The last row, 105 above the band's foot.
    EXPECT_TRUE(naMiejscu(*z, QStringLiteral("85"), 40, 280, 475));
}

TEST_F(PitDSStronyTest, PageThreeOfEditionFourKeepsTheListOnTheOlderGrid)
{
    ProfilRoku profil(2019);
    const auto z = narysuj(RYSUJPITDS_3);
    // 01 is the fourth line of the list, 2610 - 3 * 35 = 2505, and 85 stays at 475, so the lines
    // keep the heights they have in the newer edition.
    sprawdzNapisy(
        *z, {{"01", 40, 280, 2505}, {"85", 40, 280, 475}, {"(4)", 30, 1750, 200}, {"3/4", 50, 1850, 195}});
    const std::vector<double> kropki = z->kropki(2505);
    ASSERT_FALSE(kropki.empty());
    for (const double x : kropki)
        EXPECT_EQ(std::fmod(x, 20), 0) << x;
    // All dots lie on multiples of 20, so n dots spanning (n - 1) * 20 leave no gap.
    EXPECT_EQ(kropki.back() - kropki.front(), 20 * double(kropki.size() - 1));
}

TEST_F(PitDSStronyTest, DotLeaderKeepsToTheGridBetweenNameAndUnit)
{
    struct Przypadek {
        int rok;
        double koniecNazwy, poczatekJednostki;
        std::vector<double> kropki;
    };
    // Both ends are included, so each case below names its first and its last dot.
    const auto od = [](double a, double b, double krok) {
        std::vector<double> v;
        for (double x = a; x <= b; x += krok)
            v.push_back(x);
        return v;
    };
    // The first dot lies at least 5 past the name and the last at least 5 before the unit. For
    // 1020 and 1030 both limits are 1025, which leaves one dot; for 1000 and 1005 they are 1005
    // and 1000, and none fits. On the grid of 20 the cap of 1925 makes 1920 the last dot.
    const Przypadek przypadki[] = {
        // The first multiple of 25 not below 1005, the last not above 1555.
        {2024, 1000, 1560, od(1025, 1550, 25)},
        // Both bounds count.
        {2024, 1020, 1030, {1025}},
        // Name and unit too close: no dots.
        {2024, 1000, 1005, {}},
        {2024, 1600, 1500, {}},
        // Never right of 1925.
        {2024, 1800, 2100, od(1825, 1925, 25)},
        // The older grid of 20.
        {2019, 1000, 1560, od(1020, 1540, 20)},
        {2019, 1800, 2100, od(1820, 1920, 20)},
    };
    for (const Przypadek &p : przypadki) {
        ProfilRoku profil(p.rok);
        // Runs the leader by itself on an otherwise empty page; 1000 is just the height at which
        // the dots are then looked up.
        const auto zapis =
            narysuj([&](Formularz &f) { RYSUJPITDSKROPKI(f, 1000, p.koniecNazwy, p.poczatekJednostki); });
        EXPECT_EQ(zapis->kropki(1000), p.kropki)
            << p.rok << " " << p.koniecNazwy << "-" << p.poczatekJednostki;
        // Each dot is a text of its own, and nothing else may be drawn.
        EXPECT_EQ(zapis->teksty.size(), p.kropki.size());
    }
}

// ---------------------------------------------------------------- pictures

TEST_F(PitDSStronyTest, ThePagesAsTheScreenShowsThem)
{
    ProfilRoku profil(2024);
    pokaz();
    // The values are typed into the pages instead of being put in the store, so the pictures show
    // what the rules made of them.
    wpisz(1, 7, QStringLiteral("Sadowa 3, 05-500 Piaseczno"));
    wpisz(1, 8, QStringLiteral("Pieczarki"));
    wpisz(1, 9, QStringLiteral("6"));
    wpisz(1, 10, QStringLiteral("420"));
    wpisz(1, 11, QStringLiteral("84000"));
    wpisz(1, 12, QStringLiteral("61000.50"));
    // The share goes in before the revenue, so that entering the total derives the taxpayer's part
    // from it: 50% of 20000 is 10000.00.
    wpisz(2, 5, QStringLiteral("50"));
    wpisz(2, 6, QStringLiteral("20000"));
    zapiszObraz(strona(1), QStringLiteral("pitds_strona1"));
    zapiszObraz(strona(2), QStringLiteral("pitds_strona2"));
    zapiszObraz(strona(3), QStringLiteral("pitds_strona3"));
    // The 6 typed above became 06, which shows that the typing went through the store's rules.
    EXPECT_EQ(fd->Pole(9, 1), QStringLiteral("06"));
}
