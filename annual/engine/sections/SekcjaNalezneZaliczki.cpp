/*
 * Draws the grid of monthly advance payments and, in a second pass, puts the amount fields into
 * its cells. Both passes walk the same eight rows with the same range test and the same steps, 30
 * for a half's header and 80 for a row, so with equal start and range they stay level; a changed
 * step in one has to be repeated in the other. The whole grid is 700 high and takes 52 box
 * numbers, 24 in the first half and 28 in the second.
 */
#include "annual/engine/sections/SekcjaNalezneZaliczki.h"

#include "annual/engine/sections/SekcjePola.h"
#include "annual/profile/YearProfile.h"

#include <QStringList>

namespace kl {

namespace {

// j counts from 1. kolumna(8) is 1930, the right edge of column 7, which is why the drawing code
// can use kolumna(j + 1) as the end of any column.
double kolumna(int j)
{
    return 495 + 205.0 * (j - 1);
}

// j must stay within the half's own columns, 1 to 6 or 1 to 7, because the arrays are indexed
// without a check.
QString naglowek(int polowa, int j)
{
    static const char *pierwsza[] = {"I", "II", "III / I kwartał", "IV", "V", "VI / II kwartał"};
    static const char *druga[] = {"VII", "VIII", "IX / III kwartał", "X", "XI", "XII / IV kwartał", "Razem"};
    return QString::fromUtf8(polowa == 1 ? pierwsza[j - 1] : druga[j - 1]);
}

const QStringList &opisWiersza(int w)
{
    static const QStringList opisy[] = {
        {QStringLiteral("Należna zaliczka")},
        {QStringLiteral("Należny podatek,"), QStringLiteral("o którym mowa"),
         QStringLiteral("w art. 30g ustawy")},
        {QStringLiteral("Zapłacony podatek,"), QStringLiteral("o którym mowa"),
         QStringLiteral("w art. 30g ustawy")},
        {QStringLiteral("Zapłacona zaliczka")},
    };
    return opisy[w - 1];
}

} // namespace

void NALEZNEZALICZKIRYSUJ(Formularz &s, int &nr, double &y, std::optional<int> od,
                          std::optional<int> doWiersza)
{
    // Before the 2020 program the grid is always drawn whole.
    const bool zakres = profil().wydanieSekcji().zakresZaliczek;
    const int a = zakres ? od.value_or(1) : 1, b = zakres ? doWiersza.value_or(8) : 8;
    const auto wZakresie = [a, b](int r) { return a <= r && r <= b; };
    int r = 1;
    s.Linia(QPointF(165, y), QPointF(1930, y));
    for (int polowa = 1; polowa <= 2; ++polowa) {
        const int ile = polowa == 1 ? 6 : 7;
        // r is the first row of the half here, 1 or 5, so the header appears only when that row is
        // in range. A range of 3 to 8 draws rows 3 and 4 without a header, then the second half
        // with one.
        if (wZakresie(r)) {
            s.Prost(QPointF(165, y - 30), QPointF(495, y));
            s.Tekst(QPointF(165, y - 30), 330, 36, QStringLiteral("Miesiące"), false, true);
            for (int j = 1; j <= ile; ++j) {
                s.Prost(QPointF(kolumna(j), y - 30), QPointF(kolumna(j + 1), y));
                s.Tekst(QPointF(kolumna(j), y - 30), 205, 36, naglowek(polowa, j), false, true);
            }
            y -= 30;
        }
        // r is raised for skipped rows too, so it remains the row number in the whole grid. nr
        // moves only for boxes that are drawn, so a second page continues the numbering when it is
        // handed the nr left by the first.
        for (int w = 1; w <= 4; ++w, ++r) {
            if (!wZakresie(r))
                continue;
            s.Prost(QPointF(165, y - 80), QPointF(495, y));
            const QStringList &opis = opisWiersza(w);
            for (int i = 0; i < opis.size(); ++i)
                s.Tekst(QPointF(180, y - 30 - 25 * i), 320, 36, opis.at(i));
            for (int j = 1; j <= ile; ++j)
                s.FPole(QPointF(kolumna(j), y - 80), QSizeF(205, 80),
                        QString::number(nr++) + QStringLiteral("."));
            y -= 80;
        }
    }
}

void NALEZNEZALICZKIPOLA(Formularz &s, int &n, double &y, std::optional<bool> lEdycja, std::optional<int> od,
                         std::optional<int> doWiersza)
{
    const bool edycja = lEdycja.value_or(true);
    const WydanieSekcji wydanie = profil().wydanieSekcji();
    const bool zakres = wydanie.zakresZaliczek;
    const int a = zakres ? od.value_or(1) : 1, b = zakres ? doWiersza.value_or(8) : 8;
    // The 2019 program's grid takes grosze.
    const int typ = wydanie.zaliczkiZGroszami ? 3 : 1;
    const auto wZakresie = [a, b](int r) { return a <= r && r <= b; };
    int r = 1;
    for (int polowa = 1; polowa <= 2; ++polowa) {
        const int ile = polowa == 1 ? 6 : 7;
        // Leaves room for the header under the same condition as the drawing pass; otherwise the
        // fields of this half would sit 30 too high.
        if (wZakresie(r))
            y -= 30;
        for (int w = 1; w <= 4; ++w, ++r) {
            if (!wZakresie(r))
                continue;
            const int g = static_cast<int>(y) - 75;
            // In a cell 205 wide the frame keeps 10 free on either side and the text area 20.
            for (int j = 1; j <= ile; ++j) {
                const int x0 = static_cast<int>(kolumna(j));
                // The total column is the form's own sum.
                sekcje::wstaw(s, n,
                              std::make_shared<CPole>(QPoint(x0 + 20, g), QSize(165, 50), QPoint(x0 + 10, g),
                                                      QSize(185, 50), QString(), typ, Decimal(-1), false,
                                                      edycja && j <= 6));
            }
            y -= 80;
        }
    }
}

} // namespace kl
