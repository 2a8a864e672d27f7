/*
 * Draws a frame with one amount box per month and, in a second pass, places the matching amount
 * fields. Rows 1 and 3 are month headers, rows 2 and 4 hold the amounts; the display function
 * visits all four, the field function only the amount rows, adding each header's height itself.
 * The two must get the same starting y, row height and range to line up. Without a range the frame
 * is 60 plus twice the row height, 220 by default, and uses twelve box numbers.
 */
#include "annual/engine/sections/SekcjaRamkaZMiesiacami.h"

#include "annual/engine/sections/SekcjePola.h"
#include "annual/profile/YearProfile.h"

namespace kl {

namespace {

// Left edges of the six month columns. They are 235 apart, the width used for every cell, so the
// last one ends at 1930.
constexpr int kolumny[] = {520, 755, 990, 1225, 1460, 1695};

// wiersz is the header's row in the frame: 1 gives the first half-year, anything else the second.
// i counts from 0, and with kwartaly set the third and sixth months also name their quarter: row 3
// with i = 5 gives "XII / IV kwartał". Those names need fromUtf8 because Latin-1 has no "ł"; the
// bare Roman numerals are ASCII.
QString miesiac(int wiersz, int i, bool kwartaly)
{
    static const char *polrocze1[] = {"I", "II", "III", "IV", "V", "VI"};
    static const char *polrocze2[] = {"VII", "VIII", "IX", "X", "XI", "XII"};
    static const char *kwartal1[] = {"III / I kwartał", "VI / II kwartał"};
    static const char *kwartal2[] = {"IX / III kwartał", "XII / IV kwartał"};
    if (kwartaly && (i == 2 || i == 5))
        return QString::fromUtf8((wiersz == 1 ? kwartal1 : kwartal2)[i == 2 ? 0 : 1]);
    return QString::fromLatin1((wiersz == 1 ? polrocze1 : polrocze2)[i]);
}

bool wZakresie(int k, int od, int doWiersza)
{
    return od <= k && doWiersza >= k;
}

} // namespace

void FORMULARZWYSWIETLRAMKEZMIESIACAMI(Formularz &s, double &y, int &nr, const QString &opis,
                                       std::optional<bool> lKwartaly, std::optional<double> wysokosc,
                                       std::optional<bool> lZaokraglenie, std::optional<int> od,
                                       std::optional<int> doWiersza)
{
    const bool kwartaly = lKwartaly.value_or(false);
    const double h = wysokosc.value_or(80);
    const bool zaokraglenie = lZaokraglenie.value_or(true);
    // Before the 2021 program the frame is always laid whole.
    const bool zakres = profil().wydanieSekcji().zakresRamkiMiesiecy;
    const int a = zakres ? od.value_or(1) : 1, b = zakres ? doWiersza.value_or(4) : 4;
    for (int k = 1; k <= 4; ++k) {
        if (!wZakresie(k, a, b))
            continue;
        // A header row is 30 high whatever h is, and it takes no box numbers.
        if (k == 1 || k == 3) {
            s.Prost(QPointF(165, y - 30), QPointF(520, y));
            s.Tekst(QPointF(165, y - 30), 355, 36, QStringLiteral("Miesiące"), false, true);
            for (int i = 0; i < 6; ++i) {
                s.Prost(QPointF(kolumny[i], y - 30), QPointF(kolumny[i] + 235, y));
                s.Tekst(QPointF(kolumny[i], y - 30), 235, 36, miesiac(k, i, kwartaly), false, true);
            }
            y -= 30;
            continue;
        }
        s.Prost(QPointF(165, y - h), QPointF(520, y));
        // The label lines stand at fixed offsets that do not follow h. With the rounding note the
        // last line is placed at y - 80, the bottom of a row of the default height.
        s.Tekst(QPointF(175, y - 30), 319, 36, opis);
        if (zaokraglenie) {
            s.Tekst(QPointF(175, y - 55), 319, 36, QStringLiteral("(po zaokrągleniu do pełnych"));
            s.Tekst(QPointF(175, y - 80), 319, 36, QStringLiteral("złotych)"));
        }
        for (const int x : kolumny) {
            s.Prost(QPointF(x, y - h), QPointF(x + 235, y));
            s.FPole(QPointF(x, y - h), QSizeF(235, h), QString::number(nr) + QStringLiteral("."));
            ++nr;
        }
        y -= h;
    }
}

void FORMULARZDODAJPOLARAMKIZMIESIACAMI(Formularz &s, double &y, int &n, std::optional<bool> lEdycja,
                                        std::optional<double> wysokosc, std::optional<bool> lKwoty,
                                        std::optional<int> od, std::optional<int> doWiersza)
{
    const bool edycja = lEdycja.value_or(true);
    const double h = wysokosc.value_or(80);
    const int typ = lKwoty.value_or(true) ? 3 : 1;
    const bool zakres = profil().wydanieSekcji().zakresRamkiMiesiecy;
    const int a = zakres ? od.value_or(1) : 1, b = zakres ? doWiersza.value_or(4) : 4;
    // The header's 30 is taken together with the amount row below it, so the passes stay level for
    // ranges made of whole pairs: rows 1 to 2 at the default height move y by 110 in both.
    for (const int k : {2, 4}) {
        if (!wZakresie(k, a, b))
            continue;
        y -= 30;
        // The frame's top stays at y - 25 and only its bottom follows h. At h = 80 it covers the
        // same heights as the text area, y - 75 to y - 25; at h = 100 it reaches down to y - 95
        // while the text area stays where it was.
        for (const int x : kolumny)
            sekcje::wstaw(s, n,
                          std::make_shared<CPole>(QPoint(x + 20, static_cast<int>(y - 75)), QSize(195, 50),
                                                  QPoint(x + 10, static_cast<int>(y - h + 5)),
                                                  QSize(215, static_cast<int>(h - 30)), QString(), typ,
                                                  Decimal(-1), false, edycja));
        y -= h;
    }
}

} // namespace kl
