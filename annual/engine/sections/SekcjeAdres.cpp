/*
 * Draws the numbered boxes of the address block and, in a second pass, puts a text field into
 * each. Both passes walk one shared table in the same order, so a box and its field cannot drift
 * apart in sequence or width. Each pass moves y down by 240 in total, and drawing raises nr by
 * nine.
 */
#include "annual/engine/sections/SekcjeAdres.h"

#include "annual/engine/sections/SekcjePola.h"

#include <array>

namespace kl {

namespace {

// opis starts with the full stop because the box number is put directly in front of it. In the
// table only the first box of a row differs between the layouts, and its right edge is the same in
// both: 165 + 520 and 235 + 450 are both 685.
struct Pudelko {
    const char *opis;
    int x37, w37; // the PIT-37 layout
    int x, w;     // the standard layout
    int dl;
};

using Wiersz = std::vector<Pudelko>;

const std::array<Wiersz, 3> &wiersze()
{
    static const std::array<Wiersz, 3> w{{
        {{". Kraj", 165, 520, 235, 450, 50},
         {". Województwo", 685, 625, 685, 625, 50},
         {". Powiat", 1310, 620, 1310, 620, 50}},
        {{". Gmina", 165, 535, 235, 465, 50},
         {". Ulica", 700, 830, 700, 830, 50},
         {". Nr domu", 1530, 200, 1530, 200, 50},
         {". Nr lokalu", 1730, 200, 1730, 200, 50}},
        {{". Miejscowość", 165, 1185, 235, 1115, 50}, {". Kod pocztowy", 1350, 580, 1350, 580, 7}},
    }};
    return w;
}

bool ukladPit37(const std::optional<QString> &rodzaj)
{
    return rodzaj.value_or(QString()) == QLatin1String("PIT-37");
}

} // namespace

void FORMULARZWYSWIETLDANEADRESOWE(Formularz &strona, double &y, int &nr,
                                   const std::optional<QString> &rodzaj)
{
    const bool p37 = ukladPit37(rodzaj);
    for (const Wiersz &w : wiersze()) {
        // y is lowered before the row is used, so inside the loop it is the bottom edge of the
        // boxes.
        y -= 80;
        for (const Pudelko &p : w) {
            strona.FPole(QPointF(p37 ? p.x37 : p.x, y), QSizeF(p37 ? p.w37 : p.w, 80),
                         QString::number(nr) + QString::fromUtf8(p.opis));
            ++nr;
        }
    }
}

void FORMULARZDODAJPOLADANYCHADRESOWYCH(Formularz &strona, double &y, int &n,
                                        const std::optional<QString> &rodzaj, std::optional<bool> lEdycja)
{
    const bool p37 = ukladPit37(rodzaj);
    const bool edycja = lEdycja.value_or(true);
    for (const Wiersz &w : wiersze()) {
        y -= 80;
        for (const Pudelko &p : w)
            sekcje::wstaw(strona, n,
                          sekcje::wRamce(p37 ? p.x37 : p.x, p37 ? p.w37 : p.w, static_cast<int>(y), 0, p.dl,
                                         false, edycja));
    }
}

} // namespace kl
