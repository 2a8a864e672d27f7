#pragma once

#include "runtime/Export.h"

namespace kl {

// The form strip's measures that differ between the tax years' programs, in
// unscaled units.
struct KL_EXPORT UkladZakladek {
    double szerokoscPaneluStrona = 210;
    double szerokoscStrona = 40; // oStrona
    double xPrzycisk3 = 155;
    double xPrzycisk4 = 185;
    double szerokoscPaneluDeklaracja = 230;
    double xPrzycisk8 = 65;
    double xPrzycisk5 = 95;
    double xDeklaracja = 120;
    double szerokoscDeklaracja = 50; // oDeklaracja
    double xPrzycisk6 = 175;
    double xPrzycisk7 = 205;
    // How many attachments of a kind deklaracja allows when not told.
    int maksimumDeklaracji = 99;
    // oStrona and oDeklaracja get alignment code 3 (centred).
    bool wysrodkowane = true;
};

// The measures of a tax year's program (2024 for any year after it).
KL_EXPORT UkladZakladek ukladZakladek(int rok);

} // namespace kl
