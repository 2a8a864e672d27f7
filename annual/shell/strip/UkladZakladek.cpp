/*
 * Starts from the struct's defaults, which hold from 2021 on, and overwrites them for older years;
 * the two conditions stack, so 2019 and earlier pass through both blocks.
 */
#include "annual/shell/strip/UkladZakladek.h"

namespace kl {

UkladZakladek ukladZakladek(int rok)
{
    UkladZakladek u;
    if (rok <= 2020) {
        u.szerokoscPaneluStrona = 200;
        u.szerokoscStrona = 30;
        u.xPrzycisk3 = 145;
        u.xPrzycisk4 = 175;
        // True for 2020 alone; 2019 and earlier get false.
        u.wysrodkowane = rok == 2020;
    }
    if (rok <= 2019) {
        u.szerokoscPaneluDeklaracja = 250;
        u.xPrzycisk8 = 105;
        u.xPrzycisk5 = 135;
        u.xDeklaracja = 160;
        u.szerokoscDeklaracja = 30;
        u.xPrzycisk6 = 195;
        u.xPrzycisk7 = 225;
        u.maksimumDeklaracji = 20;
    }
    return u;
}

} // namespace kl
