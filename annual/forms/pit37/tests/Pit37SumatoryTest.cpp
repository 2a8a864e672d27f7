/*
 * Exercises the panes that itemise a PIT37 amount: opening one from a page box, recomputing it
 * after an edit, closing it so that entries and totals go back to the form's data, and totalling
 * without a pane. The fixture first builds a set and makes its form the active one; a test then
 * either fills plain pages without tabs or opens the real form and sends it key and mouse events.
 * The code under test finds the active set, form data, pages and open pane through global
 * accessors, so the setup must come before any call and must be undone afterwards.
 */
#include "annual/forms/pit37/Pit37.h"

#include "annual/engine/CPole.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzUruchom.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/summators/Sumator.h"
#include "annual/engine/summators/Sumatory.h"
#include "annual/engine/tests/PorzadkiFormularza.h"
#include "annual/shell/KLGrupaZakladek.h"
#include "suite/functions/ScriptedDialogs.h"
#include "suite/printer/PrzestrzenPrezentacji.h"
#include "testsupport/Snapshot.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

using namespace kl;

namespace {

// Factors from sheet units to pixels. They must match the sizes 2100, 2950, 800 and 1123 given to
// the pages in stronyBezZakladek, or the expected pane geometry no longer fits.
constexpr double kx = 800 / 2100.0;
constexpr double ky = 1123 / 2950.0;

// Reads elements 1 to ile, since elementSumatora counts from 1, and returns their texts as a list
// that one comparison can check.
QStringList teksty(const std::vector<Value> &tablica, int ile)
{
    QStringList t;
    for (int i = 1; i <= ile; ++i)
        t << elementSumatora(tablica, i).text();
    return t;
}

// A set with the taxpayer's PIT-37 shown, its summators installed.
class Pit37Sumatory : public ::testing::Test {
protected:
    // Clears the global state that zestaw and otworz set, so that nothing leaks into the next
    // test. The first pane test also calls it after each of its cases, and the framework then
    // calls it once more, so it has to work on state that is already cleared.
    void TearDown() override
    {
        FSum().reset();
        kl::test::zamknijFormularzIZestaw();
        *sumatorFormularza(pit37::TypFormularza) = RodzajSumatora{};
        stanFormularzy().TypFormularza.reset();
    }

    // The settlement and the switch are set before StworzFormularze, so the form is created with
    // them in place. This matters for the settlement, because nSklada decides whether position 123
    // gets summator lines.
    void zestaw(int nSklada, bool dodatkowe = false)
    {
        kl::test::przygotujObszarFormularza(okno);
        zainstalujSumatoryPIT37();
        z = std::make_shared<FormularzZestawienie>();
        z->nSklada = nSklada;
        z->lPit37[1] = true;
        z->lDodatkoweSumatory = dodatkowe;
        z->StworzFormularze();
        oAktywneZestawienie() = z;
        fd = z->ZnajdzFormularz(1, QStringLiteral("PIT37"));
        ASSERT_TRUE(fd);
        oAktywnyFormularzDane() = fd;
        stanFormularzy().TypFormularza = pit37::TypFormularza;
    }

    // Five pages of plain amount boxes, one per slot the positions bind, with
    // the contributions' boxes where page 3 puts them; no tab strip.
    void stronyBezZakladek()
    {
        F().clear();
        for (int n = 1; n <= 5; ++n) {
            // The box count comes from PolaStron, so the numbers bound by the positions index real
            // boxes. Pole is a vector counted from 0, so Pole[35] below is box 36.
            auto f =
                std::make_shared<Formularz>(pit37::PolaStron[n - 1], 2100, 2950, 800, 1123, nullptr, nullptr);
            for (int i = 1; i <= f->ilPole; ++i)
                f->Pole[size_t(i - 1)] =
                    std::make_shared<CPole>(QPoint(200, 2000), QSize(210, 50), QPoint(190, 2000),
                                            QSize(230, 50), QString(), 3, Decimal(-1), false, true);
            F().push_back(f);
        }
        // Only nSklada 2 gives box 37 a summator. Its last two arguments are then true and 1,
        // otherwise false and 0.
        const bool wspolnie = z->nSklada == 2;
        strona(3).Pole[35] =
            std::make_shared<CPole>(QPoint(1450, 1435), QSize(210, 50), QPoint(1440, 1435), QSize(230, 50),
                                    QString(), 3, Decimal(-1), false, true, 1);
        strona(3).Pole[36] =
            std::make_shared<CPole>(QPoint(1700, 1435), QSize(210, 50), QPoint(1690, 1435), QSize(230, 50),
                                    QString(), 3, Decimal(-1), false, wspolnie, wspolnie ? 1 : 0);
    }

    Formularz &strona(int n) const { return *F()[size_t(n - 1)]; }

    std::shared_ptr<Sumator> otworz(int kod, int nrStrony, int pole)
    {
        // The cast gives null when no pane was made, so callers check the result before using it.
        // Storing it in FSum() makes it the current pane in place of the one opened before.
        auto s = std::dynamic_pointer_cast<Sumator>(ZROBSUMATOR(kod, nrStrony, pole));
        FSum() = s;
        return s;
    }

    // The text is set before the notification because the recomputation reads the boxes as they
    // stand. Tests that assign tresc directly rely on this: nothing is computed from such a box
    // until the next wpisz on the same pane.
    static void wpisz(Sumator &s, int pole, const QString &tresc)
    {
        s.pole(pole)->tresc = tresc;
        ZMIANASUMATOR(s, pole);
    }

    ScriptedDialogs dialogi;
    QWidget okno;
    std::shared_ptr<FormularzZestawienie> z;
    std::shared_ptr<FormularzDane> fd;
};

// ---------------------------------------------------------------- opening

TEST_F(Pit37Sumatory, ContributionsPaneFollowsTheSettlementAndTheSwitch)
{
    struct Przypadek {
        int nSklada;
        bool dodatkowe;
        int pole;
        int kolumny;
        int wiersze;
        QStringList wierszeOpisy;
    };
    QStringList zrodla;
    for (int i = 1; i <= 10; ++i)
        zrodla << QStringLiteral("Źródło %1").arg(i);
    const QStringList trzy{QStringLiteral("Wprowadzone"), QStringLiteral("PIT-11"),
                           QStringLiteral("Źródło 3")};
    // nSklada 3 gives one column just as 1 does; two columns come only with 2. The switch changes
    // the rows from three to ten and replaces the two named rows with plain numbered ones.
    const Przypadek przypadki[] = {
        {1, false, 36, 1, 3, trzy},   {3, false, 36, 1, 3, trzy},   {2, false, 37, 2, 3, trzy},
        {2, true, 36, 2, 10, zrodla}, {1, true, 36, 1, 10, zrodla},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(testing::Message() << "nSklada " << p.nSklada << " dodatkowe " << p.dodatkowe);
        zestaw(p.nSklada, p.dodatkowe);
        stronyBezZakladek();
        // Sub-field 1 is the page box, so line i of a column is sub-field i + 1: this fills row 1
        // of the taxpayer, and the next call row 2 of the spouse. Without joint filing, sub-field
        // 3 of 123 is a kept value and must not show in the pane.
        fd->PSub(122, 2, Decimal(100));
        fd->TSub(123, 3, QStringLiteral("7.50"));
        const auto s = otworz(1, 3, p.pole);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->TypSum, 1);
        EXPECT_EQ(s->ilSum, p.kolumny);
        EXPECT_EQ(s->ilM, p.wiersze);
        EXPECT_EQ(s->ilPole, p.kolumny * p.wiersze);
        EXPECT_EQ(s->wejsciowe, p.pole);
        EXPECT_EQ(s->nrglowny, 3);
        EXPECT_EQ(s->nr, std::optional<int>(-1));
        EXPECT_DOUBLE_EQ(s->XX, 1030 * kx);
        // In sheet units this is 1310 for 3 rows and 890 for 10. Row 1 lies 60 * (rows - 1) + 5
        // higher, which gives 1435 in both cases, so it lines up with the clicked box and the
        // other rows run down from it.
        EXPECT_DOUBLE_EQ(s->YY, (1435 - 5 - 60 * (p.wiersze - 1)) * ky);
        EXPECT_DOUBLE_EQ(s->wXX, (400 + 250 * p.kolumny) * kx);
        EXPECT_DOUBLE_EQ(s->wYY, 60 * (p.wiersze + 1) * ky);
        EXPECT_DOUBLE_EQ(s->addYY, 60);
        // The spouse's box opens the pane on the spouse's column of row 1.
        EXPECT_EQ(s->aktPole, p.pole - 35);
        // The cursor position counts from 1 and starts after the last character: 7 for "100.00"
        // and 1 for an empty box.
        EXPECT_EQ(s->PoleKursor, int(s->pole(s->aktPole)->tresc.size()) + 1);

        const QStringList kolumny = p.kolumny == 2
                                        ? QStringList{QStringLiteral("Podatnik"), QStringLiteral("Małzonek")}
                                        : QStringList{QStringLiteral("Podatnik")};
        EXPECT_EQ(teksty(sumatornazwy(), p.kolumny), kolumny);
        // Fourteen row names are read so that names left over from a pane with more rows would be
        // noticed; those past the last row must be empty.
        EXPECT_EQ(teksty(sumatornazwywierszy(), 14), p.wierszeOpisy + QStringList(14 - p.wiersze, QString()));
        for (int j = 1; j <= 8; ++j) {
            const Value t = elementSumatora(sumatortypy(), j);
            EXPECT_EQ(t.isNumber(), j <= p.kolumny) << j;
            EXPECT_TRUE(t.number().isZero());
        }

        for (int i = 1; i <= p.wiersze; ++i)
            for (int j = 1; j <= p.kolumny; ++j) {
                // Boxes are numbered row by row, so row i, column j is (i - 1) * columns + j. With
                // two columns, row 2 of the spouse is box 4.
                const CPole &b = *s->pole((i - 1) * p.kolumny + j);
                EXPECT_EQ(b.pos, QPoint(420 + 250 * (j - 1), 60 * (p.wiersze - i) + 5)) << i << "," << j;
                EXPECT_EQ(b._pos, QPoint(410 + 250 * (j - 1), 60 * (p.wiersze - i) + 5));
                EXPECT_EQ(b.size, QSize(210, 50));
                EXPECT_EQ(b._size, QSize(230, 50));
                EXPECT_EQ(b.typ, 7);
                EXPECT_TRUE(b.editable);
                EXPECT_EQ(b.sumator, 0);
                EXPECT_FALSE(b.zerowpis);
                EXPECT_FALSE(b.zakres && *b.zakres >= Decimal(0)); // no cap on an entry
                EXPECT_EQ(b.tresc, fd->Pole(121 + j, i + 1));
            }
        EXPECT_EQ(s->pole(1)->tresc, QStringLiteral("100.00"));
        if (p.kolumny == 2) {
            EXPECT_EQ(s->pole(4)->tresc, QStringLiteral("7.50")); // row 2 of the spouse
        }
        // The next case calls zestaw again and needs the globals cleared first.
        TearDown();
    }
}

TEST_F(Pit37Sumatory, IncomePanesHaveTheirRowsColumnsAndComputedColumns)
{
    // kolumna is the column of the clicked box and so the box expected to be active, edycja marks
    // with false the columns the pane computes, and pierwsza is the position bound to the first
    // column.
    struct Przypadek {
        int kod;
        int nrStrony;
        int pole; // the clicked box
        int kolumna;
        QStringList kolumny;
        std::vector<bool> edycja;
        int pierwsza;
    };
    const QStringList piec{"Przychód", "Koszt", "Dochód", "Strata", "Podatek"};
    const QStringList dwie{"Przychód", "Koszt"};
    const QStringList trzy{"Przychód", "Dochód", "Podatek"};
    const std::vector<bool> p5{true, true, false, false, true};
    // The clicked box, its column and the first position must agree. Box 47 of page 2 is position
    // 80, and the row starts at 76, so the pane opens on column 5.
    const Przypadek przypadki[] = {
        {10, 2, 21, 3, piec, p5, 52},
        {11, 2, 25, 2, dwie, {true, true}, 57},
        {12, 2, 26, 1, trzy, {true, false, true}, 59},
        {16, 2, 47, 5, piec, p5, 76},
        {22, 3, 9, 2, trzy, {true, false, true}, 94},
        {25, 3, 23, 1, dwie, {true, true}, 109},
        {26, 3, 29, 5, piec, p5, 111},
    };
    zestaw(2);
    stronyBezZakladek();
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.kod);
        fd->TSub(p.pierwsza + 1, 4, QStringLiteral("12.34")); // row 3, column 2
        // A known place for the clicked box makes the vertical result predictable: 1500 - 5 - 2 *
        // 60 = 1375 sheet units for three rows.
        strona(p.nrStrony).pole(p.pole)->pos = QPoint(500, 1500);
        const auto s = otworz(p.kod, p.nrStrony, p.pole);
        ASSERT_TRUE(s);
        const int n = int(p.kolumny.size());
        EXPECT_EQ(s->ilSum, n);
        EXPECT_EQ(s->ilM, 3);
        EXPECT_EQ(s->aktPole, p.kolumna);
        EXPECT_DOUBLE_EQ(s->XX, 280 * kx);
        EXPECT_DOUBLE_EQ(s->YY, (1500 - 5 - 120) * ky);
        EXPECT_DOUBLE_EQ(s->wXX, (400 + 250 * n) * kx);
        EXPECT_EQ(teksty(sumatornazwy(), n), p.kolumny);
        EXPECT_EQ(teksty(sumatornazwywierszy(), 4),
                  (QStringList{"Źródło 1", "Źródło 2", "Źródło 3", QString()}));
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= n; ++j)
                EXPECT_EQ(s->pole((i - 1) * n + j)->editable, p.edycja[size_t(j - 1)]) << i << "," << j;
        // Row 3, column 2 is box 2 * n + 2, for example box 12 with five columns and box 6 with
        // two.
        EXPECT_EQ(s->pole(2 * n + 2)->tresc, QStringLiteral("12.34"));
    }

    // No position behind these numbers: no pane, and the page stays as it is.
    for (int kod : {2, 3, 9, 17, 19, 27, 30})
        EXPECT_FALSE(ZROBSUMATOR(kod, 2, 19)) << kod;
    // Nor without the form's data.
    oAktywnyFormularzDane().reset();
    EXPECT_FALSE(ZROBSUMATOR(10, 2, 19));
}

TEST_F(Pit37Sumatory, OnlyAnIncomePaneIsKeptAboveTheSheetsFoot)
{
    zestaw(1, true);
    stronyBezZakladek();
    strona(2).pole(43)->pos = QPoint(450, 300);
    auto s = otworz(16, 2, 43);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->ilM, 10);
    EXPECT_DOUBLE_EQ(s->YY, 50 * ky); // 300 - 5 - 540 is below the foot
    // Now 600 - 5 - 540 = 55, just above the limit of 50, so the computed place is used as it is.
    strona(2).pole(43)->pos = QPoint(450, 600);
    s = otworz(16, 2, 43);
    EXPECT_DOUBLE_EQ(s->YY, 55 * ky);

    strona(3).pole(36)->pos = QPoint(1450, 300);
    s = otworz(1, 3, 36);
    ASSERT_TRUE(s);
    // The contributions pane has the same 300 - 5 - 540 = -245 and keeps it: the limit does not
    // apply to this kind of pane.
    EXPECT_DOUBLE_EQ(s->YY, -245 * ky);
}

// ---------------------------------------------------------------- editing

TEST_F(Pit37Sumatory, EditingComputesIncomeAndLossOfEveryRow)
{
    zestaw(1);
    stronyBezZakladek();
    auto s = otworz(10, 2, 19);
    ASSERT_TRUE(s);
    // Row 2 is boxes 6 to 10.
    s->pole(6)->tresc = QStringLiteral("1000");
    // One notification is enough for both boxes: income is revenue less cost, 1000 - 250 = 750,
    // and the loss stays 0.
    wpisz(*s, 7, QStringLiteral("250"));
    EXPECT_EQ(s->pole(8)->tresc, QStringLiteral("750.00"));
    EXPECT_EQ(s->pole(9)->tresc, QStringLiteral("0.00"));
    EXPECT_TRUE(s->przerysuj);
    EXPECT_EQ(s->pole(7)->poptresc, QStringLiteral("250"));
    // 1000 - 1200 is negative, so income shows 0 and the loss column takes the 200. The two are
    // never both above 0 in a row.
    wpisz(*s, 7, QStringLiteral("1200"));
    EXPECT_EQ(s->pole(8)->tresc, QStringLiteral("0.00"));
    EXPECT_EQ(s->pole(9)->tresc, QStringLiteral("200.00"));
    // Every row is recomputed, whichever box was edited.
    s->pole(11)->tresc = QStringLiteral("-40");
    s->pole(1)->tresc = QStringLiteral("10");
    wpisz(*s, 5, QStringLiteral("3"));
    EXPECT_EQ(s->pole(13)->tresc, QStringLiteral("0.00"));
    EXPECT_EQ(s->pole(14)->tresc, QStringLiteral("40.00"));
    EXPECT_EQ(s->pole(3)->tresc, QStringLiteral("10.00"));
    EXPECT_EQ(s->pole(5)->tresc, QStringLiteral("3")); // the advance is not computed

    // A box index of 0 or less changes nothing.
    s->pole(7)->tresc = QStringLiteral("1");
    s->przerysuj = false;
    ZMIANASUMATOR(*s, 0);
    ZMIANASUMATOR(*s, -3);
    EXPECT_EQ(s->pole(8)->tresc, QStringLiteral("0.00"));
    EXPECT_FALSE(s->przerysuj);

    // The pension row: income is the revenue, never below 0.
    s = otworz(12, 2, 26);
    wpisz(*s, 1, QStringLiteral("-40"));
    EXPECT_EQ(s->pole(2)->tresc, QStringLiteral("0.00"));
    wpisz(*s, 4, QStringLiteral("300"));
    EXPECT_EQ(s->pole(5)->tresc, QStringLiteral("300.00"));
    EXPECT_EQ(s->pole(3)->tresc, QString());

    // Two-column rows and the contributions compute nothing.
    for (auto [kod, nrStrony, pole] : {std::tuple{11, 2, 24}, std::tuple{1, 3, 36}}) {
        s = otworz(kod, nrStrony, pole);
        s->pole(1)->tresc = QStringLiteral("500");
        wpisz(*s, 2, QStringLiteral("100"));
        EXPECT_EQ(s->pole(1)->tresc, QStringLiteral("500")) << kod;
        EXPECT_EQ(s->pole(2)->tresc, QStringLiteral("100")) << kod;
    }
}

// ---------------------------------------------------------------- closing

TEST_F(Pit37Sumatory, ClosingStoresTheEntriesAndTheColumnTotals)
{
    zestaw(1);
    stronyBezZakladek();
    // Row 7 is not shown with the additional summators off; it stays and counts.
    fd->TSub(52, 8, QStringLiteral("50.00"));
    fd->TSub(56, 8, QStringLiteral("4"));
    auto s = otworz(10, 2, 19);
    ASSERT_TRUE(s);
    strona(2).AktSum = true;
    s->pole(1)->tresc = QStringLiteral("1000");
    wpisz(*s, 2, QStringLiteral("250"));
    wpisz(*s, 5, QStringLiteral("120"));
    s->pole(6)->tresc = QStringLiteral("500");
    wpisz(*s, 7, QStringLiteral("600.5"));

    // Closing returns the number of the page box the pane was opened from, marks the page as
    // having no open pane and drops the pane's boxes, so s must not be used for entries
    // afterwards.
    EXPECT_EQ(ZAKONCZSUMATOR(*s, nullptr, nullptr), 19);
    EXPECT_FALSE(strona(2).AktSum);
    EXPECT_TRUE(s->Pole.empty());
    // Typed entries are stored as typed, without added decimals, while computed columns are stored
    // with two. An untouched row stays empty instead of becoming 0.00.
    EXPECT_EQ(fd->Pole(52, 2), QStringLiteral("1000"));
    EXPECT_EQ(fd->Pole(53, 3), QStringLiteral("600.5"));
    EXPECT_EQ(fd->Pole(54, 2), QStringLiteral("750.00"));
    EXPECT_EQ(fd->Pole(55, 3), QStringLiteral("100.50"));
    EXPECT_EQ(fd->Pole(52, 4), QString());
    EXPECT_EQ(fd->Pole(52, 8), QStringLiteral("50.00"));
    // 1000 + 500 from the pane and 50 from the hidden row 7 make 1550. Likewise the costs are 250
    // + 600.5 = 850.50 and the tax is 120 + 4 = 124.
    EXPECT_EQ(fd->W(52), Decimal(1550));
    EXPECT_EQ(fd->W(53), Decimal::fromParts(85050, 2));
    EXPECT_EQ(fd->W(56), Decimal(124));
    // The page shows the totals.
    EXPECT_EQ(strona(2).pole(19)->tresc, QStringLiteral("1550.00"));
    EXPECT_EQ(strona(2).pole(23)->tresc, fd->Pole(56));
    // The other rows' entries are not touched.
    EXPECT_EQ(fd->W(57), Decimal(0));
    EXPECT_TRUE(dialogi.shown().empty());
}

TEST_F(Pit37Sumatory, ClosingTheJointContributionsPaneTotalsBothSpouses)
{
    zestaw(2);
    stronyBezZakladek();
    // The values the rules keep on 122 count in its total as well.
    fd->PSub(122, 12, Decimal(5));
    auto s = otworz(1, 3, 37);
    ASSERT_TRUE(s);
    // With two columns the odd boxes go to 122 and the even ones to 123, so box 3 is row 2 of the
    // taxpayer and box 6 row 3 of the spouse.
    wpisz(*s, 1, QStringLiteral("100"));
    wpisz(*s, 2, QStringLiteral("300"));
    wpisz(*s, 3, QStringLiteral("20.25"));
    wpisz(*s, 6, QStringLiteral("1"));
    EXPECT_EQ(ZAKONCZSUMATOR(*s, nullptr, nullptr), 37);
    EXPECT_EQ(fd->Pole(122, 3), QStringLiteral("20.25"));
    EXPECT_EQ(fd->Pole(123, 4), QStringLiteral("1"));
    // 100 + 20.25 from the pane and the 5 kept in sub-field 12 make 125.25.
    EXPECT_EQ(fd->WNOgr(122), Decimal::fromParts(12525, 2));
    EXPECT_EQ(fd->WNOgr(123), Decimal(301));
    // The PIT/O lines share the box numbers under summator 3 and are not touched.
    EXPECT_EQ(fd->Pole(124, 2), QString());
    EXPECT_EQ(fd->Pole(125, 2), QString());
}

// ---------------------------------------------------------------- totals

TEST_F(Pit37Sumatory, TotalsFollowTheKeepAndSwitchFlags)
{
    zestaw(2);
    stronyBezZakladek();
    // Sub-field 1 is the total and 2 to 11 are the ten entries, so the list shows both sides of
    // the comparison that the totalling makes.
    const auto wpisy = [this](int p) {
        QStringList t;
        for (int sub = 1; sub <= 11; ++sub)
            t << fd->Pole(p, sub);
        return t;
    };
    const QStringList pusteWiersze(9, QStringLiteral("0.00"));

    // Switching on keeps a total its entries do not make up, as the first entry.
    fd->PSub(122, 1, Decimal(500));
    // The second argument is the keep flag and the third tells that the additional summators are
    // being switched. The total of 500 differs from the entries' sum of 0, so it becomes the first
    // entry and the other nine are set to 0.00.
    PODSUMUJSUMATORPIT37(1, true, true);
    EXPECT_EQ(wpisy(122), QStringList({"500.00", "500.00"}) + pusteWiersze);
    // The spouse's column agrees (both 0): its entries stay as they are.
    EXPECT_EQ(fd->Pole(123, 2), QString());
    EXPECT_EQ(fd->WNOgr(123), Decimal(0));

    // Entries that make up the total stay, also beyond the third row.
    fd->PSub(123, 2, Decimal(100));
    fd->PSub(123, 8, Decimal(200));
    fd->PSub(123, 1, Decimal(300));
    PODSUMUJSUMATORPIT37(1, true, true);
    EXPECT_EQ(fd->Pole(123, 8), QStringLiteral("200.00"));
    EXPECT_EQ(fd->Pole(123, 3), QString());

    // Switching off makes every total the sum of all its entries.
    fd->PSub(123, 1, Decimal(999));
    PODSUMUJSUMATORPIT37(1, false, true);
    EXPECT_EQ(fd->WNOgr(123), Decimal(300));
    EXPECT_EQ(fd->WNOgr(122), Decimal(500));

    // A capped total is compared as stored: entries that make it up stay.
    fd->PSub(122, 2, Decimal(120000));
    PODSUMUJSUMATORPIT37(1);
    // If the limited 100000 were compared with the entries' 120000, the two would differ and the
    // first entry would be overwritten. It keeps 120000.00, so the stored amount is what counts.
    fd->OgrSub(122, 1, Decimal(100000));
    PODSUMUJSUMATORPIT37(1, true, true);
    EXPECT_EQ(fd->Pole(122, 2), QStringLiteral("120000.00"));
    EXPECT_EQ(fd->WNOgr(122), Decimal(120000));

    // Outside the switch the keep flag resets only an empty total.
    fd->PSub(57, 3, Decimal(70));
    PODSUMUJSUMATORPIT37(11, true);
    EXPECT_EQ(fd->Pole(57, 2), QStringLiteral("0.00"));
    EXPECT_EQ(fd->Pole(57, 3), QStringLiteral("0.00"));
    EXPECT_EQ(fd->W(57), Decimal(0));
    fd->PSub(58, 1, Decimal(9));
    fd->PSub(58, 4, Decimal(70));
    PODSUMUJSUMATORPIT37(11, true);
    EXPECT_EQ(fd->W(58), Decimal(70));
    EXPECT_EQ(fd->Pole(58, 4), QStringLiteral("70.00"));

    // The spouse's rows lie 35 positions on.
    fd->PSub(92, 5, Decimal(11));
    fd->PSub(93, 6, Decimal(22));
    PODSUMUJSUMATORPIT37(21);
    EXPECT_EQ(fd->W(92), Decimal(11));
    EXPECT_EQ(fd->W(93), Decimal(22));
    EXPECT_EQ(fd->W(57), Decimal(0));

    // Numbers without a first position change nothing.
    fd->PSub(124, 2, Decimal(40));
    // The entry of 40 in 124 has no matching total, so any totalling of that position would change
    // the snapshot.
    const QStringList przed = wpisy(124) + wpisy(52) + wpisy(69);
    for (int kod : {2, 3, 5, 9, 17, 29, 0, -1})
        PODSUMUJSUMATORPIT37(kod, true, true);
    EXPECT_EQ(wpisy(124) + wpisy(52) + wpisy(69), przed);
}

TEST_F(Pit37Sumatory, TotalsRecomputeTheFormUnlessKept)
{
    zestaw(1);
    stronyBezZakladek();
    fd->PSub(52, 1, Decimal(10000));
    fd->PSub(122, 1, Decimal(100));
    fd->PSub(122, 2, Decimal(100));
    // The 1.00 is a marker: it survives as long as the form is not recomputed, and 10000 - 100 =
    // 9900 replaces it once it is.
    fd->T(127, QStringLiteral("1.00"));
    // The switch keeping the totals leaves the form as it is.
    PODSUMUJSUMATORPIT37(1, true, true);
    EXPECT_EQ(fd->Pole(127), QStringLiteral("1.00"));
    PODSUMUJSUMATORPIT37(1);
    EXPECT_EQ(fd->W(127), Decimal(9900)); // income after the contributions
}

TEST_F(Pit37Sumatory, FilingSinglyTheContributionsTotalTouchesOnlyTheTaxpayer)
{
    zestaw(1);
    stronyBezZakladek();
    // Without joint filing 123 has its box and the two stored values only.
    ASSERT_EQ(fd->PoleLiczbaSub(123), 3);
    fd->PSub(122, 4, Decimal(30));
    // 77 and 1 do not agree, so if 123 were treated as a column, its second sub-field would be
    // overwritten with 77.
    fd->PSub(123, 1, Decimal(77));
    fd->PSub(123, 2, Decimal(1));
    // Switching on: 123's total and stored values are not the summator's.
    PODSUMUJSUMATORPIT37(1, true, true);
    EXPECT_EQ(fd->Pole(122, 2), QStringLiteral("0.00")); // 122's empty total became its first entry
    EXPECT_EQ(fd->Pole(122, 4), QStringLiteral("0.00"));
    EXPECT_EQ(fd->WNOgr(123), Decimal(77));
    EXPECT_EQ(fd->Pole(123, 2), QStringLiteral("1.00"));
}

TEST_F(Pit37Sumatory, AnotherFormsDataIsNeverTotalled)
{
    zestaw(1);
    stronyBezZakladek();
    auto obcy = std::make_shared<FormularzDane>(z.get(), 1, QStringLiteral("PIT37"));
    // The data is built with the positions of a PIT37 and then renamed, so the name alone is what
    // stops the totalling. The total stays 0 although there is an entry of 9.
    obcy->cFormularz = QStringLiteral("PIT36");
    obcy->PSub(122, 3, Decimal(9));
    oAktywnyFormularzDane() = obcy;
    PODSUMUJSUMATORPIT37(1);
    EXPECT_EQ(obcy->WNOgr(122), Decimal(0));
    oAktywnyFormularzDane().reset();
    PODSUMUJSUMATORPIT37(1); // no form shown: nothing to do
}

// ---------------------------------------------------------------- field hook

TEST_F(Pit37Sumatory, FieldHookActsOnlyOnPage4WithTheAdditionalSummatorsOff)
{
    zestaw(1);
    stronyBezZakladek();
    // Sub-field 2 of position 140 is a value kept off the page. The hook's work is to bring it
    // into the page box, number 4 on page 4; position 141 goes with box 5 in the same way.
    fd->TSub(140, 2, QStringLiteral("12.00"));
    fd->TSub(141, 2, QStringLiteral("3.00"));
    CPole &p140 = *strona(4).pole(4);
    // Set beforehand so that the later check can tell that the hook clears it.
    p140.zerowpis = true;

    // What the page engine passes: the page, 0 and the field left.
    NAZMIANEPOLAPIT37(4, 0, 4, nullptr);
    EXPECT_EQ(p140.tresc, QString());
    // On pages 2 and 3, where it is installed, nothing happens either.
    NAZMIANEPOLAPIT37(3, 36, 0, nullptr);
    NAZMIANEPOLAPIT37(2, 4, 0, nullptr);
    EXPECT_EQ(strona(3).pole(36)->tresc, QString());
    EXPECT_EQ(strona(2).pole(4)->tresc, QString());
    NAZMIANEPOLAPIT37(std::nullopt, 4, 0, nullptr);
    EXPECT_EQ(p140.tresc, QString());

    // With the switch on, the same arguments that work further down leave the box empty.
    z->lDodatkoweSumatory = true;
    NAZMIANEPOLAPIT37(4, 4, 0, nullptr);
    EXPECT_EQ(p140.tresc, QString());

    z->lDodatkoweSumatory = false;
    NAZMIANEPOLAPIT37(4, 4, 0, nullptr);
    EXPECT_EQ(p140.tresc, QStringLiteral("12.00"));
    EXPECT_FALSE(p140.zerowpis);
    EXPECT_TRUE(p140.zachowajPuste);
    EXPECT_TRUE(p140.pozwalajWpisacPustePole);
    NAZMIANEPOLAPIT37(4, 5, 0, nullptr);
    EXPECT_EQ(strona(4).pole(5)->tresc, QStringLiteral("3.00"));
    // Another box of page 4 is left alone.
    NAZMIANEPOLAPIT37(4, 6, 0, nullptr);
    EXPECT_EQ(strona(4).pole(6)->tresc, QString());
    EXPECT_FALSE(strona(4).pole(6)->zachowajPuste);
}

// ---------------------------------------------------------------- on screen

// The whole form opened on the pane, driven by real key and mouse events.
class Pit37SumatoryNaEkranie : public Pit37Sumatory {
protected:
    // After zestaw(): the set's PIT-37 opened as the program opens it.
    void otworzFormularz()
    {
        ASSERT_TRUE(URUCHOMPIT37(0));
        ASSERT_EQ(F().size(), 5u);
        okno.activateWindow();
        QApplication::setActiveWindow(&okno);
    }
    // Run this before kliknij or panel: they use m_strona and the selected tab, and the page must
    // be activated on that tab to receive events.
    void pokazStrone(int n)
    {
        KLGrupaZakladek *Z = stanFormularzy().ZFormularz;
        Z->ustawAktywna(Z->Zakladka(n));
        strona(n).Aktywuj(Z, Z->Zakladka(n));
        Z->Wybrana()->setFocus();
        QApplication::processEvents();
        m_strona = n;
    }
    // Turns sheet units into a point on the tab. Sheet heights run up from the foot and widget
    // heights down from the top, so the scaled y is subtracted from the widget's height, together
    // with the scroll bar's thickness.
    QPointF naZakladce(double x, double y) const
    {
        const Formularz &f = strona(m_strona);
        const double g = SCROLLGRUBOSC();
        const QWidget *w = stanFormularzy().ZFormularz->Wybrana();
        return QPointF(x * f.wX / f.pX - f.X + 1, w->height() - (y * f.wY / f.pY - f.Y + 1 + g));
    }
    // Takes sheet units, like the box positions. sendEvent delivers press and release at once, so
    // the page has handled the click when this returns and the result can be checked directly.
    void kliknij(double x, double y)
    {
        QWidget *w = stanFormularzy().ZFormularz->Wybrana();
        const QPointF p = naZakladce(x, y);
        QMouseEvent wcisk(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(w, &wcisk);
        QMouseEvent puszczenie(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                               Qt::NoModifier);
        QApplication::sendEvent(w, &puszczenie);
    }
    void nacisnij(int key, const QString &tekst = {})
    {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, tekst);
        QApplication::sendEvent(stanFormularzy().ZFormularz->Wybrana(), &e);
    }
    // Sends each character as an event of its own with key code 0, so the page has only the
    // event's text to go by.
    void pisz(const QString &tekst)
    {
        for (QChar c : tekst)
            nacisnij(0, QString(c));
    }
    // A separate copy, so that later drawing cannot change a picture taken for comparison.
    QImage ekran() const { return stanFormularzy().oPSForm->obraz()->copy(); }
    std::shared_ptr<Sumator> panel() const
    {
        return std::dynamic_pointer_cast<Sumator>(strona(m_strona).FormSum);
    }

    int m_strona = 1;
};

TEST_F(Pit37SumatoryNaEkranie, ContributionsAreItemisedInThePaneOfTheirBox)
{
    // Two lines of each column are filled, so neither box is typed in
    // directly and a click opens the pane.
    zestaw(2);
    fd->TSub(122, 3, QStringLiteral("10.00"));
    fd->TSub(123, 3, QStringLiteral("5.00"));
    otworzFormularz();
    pokazStrone(3);
    Formularz &f = strona(3);
    ASSERT_EQ(f.pole(37)->sumator, 1);
    const QImage przed = ekran();

    kliknij(1800, 1460); // the spouse's box 123
    ASSERT_TRUE(f.AktSum);
    const auto s = panel();
    ASSERT_TRUE(s);
    EXPECT_EQ(FSum(), f.FormSum);
    EXPECT_EQ(s->TypSum, 1);
    EXPECT_EQ(s->ilSum, 2);
    // The pane opens on the spouse's column of row 1. Tab then goes row by row through both
    // columns, 2, 3, 4, 5, so the 40.5 lands in row 3 of the taxpayer and the 7 in row 3 of the
    // spouse.
    EXPECT_EQ(s->aktPole, 2);
    EXPECT_EQ(s->pole(3)->tresc, QStringLiteral("10.00"));
    pisz(QStringLiteral("300"));
    nacisnij(Qt::Key_Tab);
    EXPECT_EQ(s->aktPole, 3);
    nacisnij(Qt::Key_Tab);
    nacisnij(Qt::Key_Tab);
    EXPECT_EQ(s->aktPole, 5);
    pisz(QStringLiteral("40.5"));
    nacisnij(Qt::Key_Tab);
    pisz(QStringLiteral("7"));
    const QImage otwarty = ekran();
    kl::test::saveSnapshot(otwarty, QStringLiteral("pit37_sumator"));
    EXPECT_NE(otwarty, przed);

    // Tab past the last box closes the pane with the totals.
    nacisnij(Qt::Key_Tab);
    EXPECT_FALSE(f.AktSum);
    EXPECT_EQ(f.aktPole, 37);
    EXPECT_EQ(fd->WSub(123, 2), Decimal(300));
    EXPECT_EQ(fd->WSub(122, 4), Decimal::fromParts(405, 1));
    EXPECT_EQ(fd->WSub(123, 4), Decimal(7));
    // The 10 stored beforehand and the typed 40.5 make 50.5; for the spouse 300 + 5 + 7 = 312.
    EXPECT_EQ(fd->WNOgr(122), Decimal::fromParts(505, 1));
    EXPECT_EQ(fd->WNOgr(123), Decimal(312));
    EXPECT_EQ(f.pole(36)->trescwpisana(), fd->Pole(122));
    EXPECT_EQ(f.pole(37)->trescwpisana(), fd->Pole(123));
    EXPECT_TRUE(dialogi.shown().empty());
}

TEST_F(Pit37SumatoryNaEkranie, TheTaxpayerAloneHasOneColumnAndTheSpousesBoxNoPane)
{
    zestaw(1);
    fd->TSub(122, 3, QStringLiteral("1.00"));
    otworzFormularz();
    pokazStrone(3);
    Formularz &f = strona(3);
    EXPECT_EQ(f.pole(37)->sumator, 0);
    kliknij(1800, 1460);
    EXPECT_FALSE(f.AktSum);
    kliknij(1550, 1460);
    ASSERT_TRUE(f.AktSum);
    const auto s = panel();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->ilSum, 1);
    EXPECT_EQ(s->ilPole, 3);
    EXPECT_EQ(teksty(sumatornazwywierszy(), 3), (QStringList{"Wprowadzone", "PIT-11", "Źródło 3"}));
    pisz(QStringLiteral("12"));
    // Escape closes the pane and keeps what was typed: the 12 in row 1 and the earlier 1 in row 2
    // add up to 13.
    nacisnij(Qt::Key_Escape);
    EXPECT_FALSE(f.AktSum);
    EXPECT_EQ(fd->WNOgr(122), Decimal(13));
    EXPECT_EQ(f.pole(36)->trescwpisana(), fd->Pole(122));
}

TEST_F(Pit37SumatoryNaEkranie, TheSwitchKeepsATypedAmountAndCountsEveryRowWhenOff)
{
    zestaw(1);
    otworzFormularz();
    pokazStrone(3);
    // With no entries the box takes the amount itself: its first line.
    kliknij(1550, 1460);
    ASSERT_FALSE(strona(3).AktSum);
    pisz(QStringLiteral("500"));
    nacisnij(Qt::Key_Tab);
    ASSERT_EQ(fd->WSub(122, 2), Decimal(500));
    ASSERT_EQ(fd->WNOgr(122), Decimal(500));

    // The switch, then the form opened again as the program does.
    const auto przelacz = [this] {
        z->PrzelaczDodatkoweSumatory();
        otworzFormularz();
        pokazStrone(3);
    };
    przelacz();
    EXPECT_EQ(fd->WNOgr(122), Decimal(500));
    EXPECT_EQ(fd->WSub(122, 2), Decimal(500));
    kliknij(1550, 1460);
    ASSERT_TRUE(strona(3).AktSum);
    const auto s = panel();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->ilM, 10);
    EXPECT_EQ(teksty(sumatornazwywierszy(), 2), (QStringList{"Źródło 1", "Źródło 2"}));
    EXPECT_EQ(s->pole(1)->tresc, fd->Pole(122, 2));
    // Six Tabs lead from box 1 to box 7. With one column the box number is the row number, so the
    // 200 goes to sub-field 8 and the total becomes 500 + 200 = 700.
    for (int i = 1; i < 7; ++i)
        nacisnij(Qt::Key_Tab);
    ASSERT_EQ(s->aktPole, 7);
    pisz(QStringLiteral("200"));
    nacisnij(Qt::Key_Escape);
    EXPECT_FALSE(strona(3).AktSum);
    EXPECT_EQ(fd->WNOgr(122), Decimal(700));

    // Off again: the total counts row 7, which the pane no longer shows.
    przelacz();
    EXPECT_EQ(fd->WNOgr(122), Decimal(700));
    kliknij(1550, 1460);
    ASSERT_TRUE(strona(3).AktSum);
    EXPECT_EQ(panel()->ilM, 3);
    // Closing the three-row pane writes back what it shows and must leave the 200 of row 7 in
    // place.
    nacisnij(Qt::Key_Escape);
    EXPECT_EQ(fd->WSub(122, 8), Decimal(200));
    EXPECT_EQ(fd->WNOgr(122), Decimal(700));
}

TEST_F(Pit37SumatoryNaEkranie, AnIncomeRowPaneComputesWhileTyping)
{
    zestaw(1, true);
    otworzFormularz();
    pokazStrone(2);
    Formularz &f = strona(2);
    // This edition's income boxes carry no summator; an older edition's box would.
    EXPECT_EQ(f.pole(19)->sumator, 0);
    f.pole(19)->sumator = 10;
    f.pole(19)->editable = true;
    const QPoint p = f.pole(19)->pos;
    // An offset from the box's own position puts the click inside it, wherever the form places the
    // box.
    kliknij(p.x() + 50, p.y() + 25);
    ASSERT_TRUE(f.AktSum);
    const auto s = panel();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->ilM, 10);
    EXPECT_EQ(s->ilSum, 5);
    pisz(QStringLiteral("1000"));
    nacisnij(Qt::Key_Tab);
    pisz(QStringLiteral("250"));
    // Tab does stop on the computed income box, so the 5 typed below really is aimed at box 3 and
    // has to be refused there.
    nacisnij(Qt::Key_Tab);
    EXPECT_EQ(s->pole(3)->tresc, QStringLiteral("750.00"));
    EXPECT_EQ(s->pole(4)->tresc, QStringLiteral("0.00"));
    pisz(QStringLiteral("5")); // the computed box takes no typing
    EXPECT_EQ(s->pole(3)->tresc, QStringLiteral("750.00"));
    nacisnij(Qt::Key_Escape);
    EXPECT_FALSE(f.AktSum);
    EXPECT_EQ(fd->W(52), Decimal(1000));
    EXPECT_EQ(fd->W(53), Decimal(250));
    EXPECT_EQ(fd->Pole(54, 2), QStringLiteral("750.00"));
}

} // namespace
