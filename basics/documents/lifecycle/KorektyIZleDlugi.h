#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"

namespace kl {

// The accounting-document rules: VAT corrections and bad-debt relief. Reached as members of
// FunkcjeKsiegowe. All read the current record of the selected work area (DATA_DOST, MIES_VAT_D,
// ROK_VAT_D, KSIEGA, ZLY_DLUG, TYP_FAKT).
struct KL_EXPORT FunkcjeKsiegoweKorekty {
    // The VAT month (MIES_VAT_D, ROK_VAT_D) is not the month of the delivery date.
    static bool korektaVIIDO();
    static int korektaVIIDOrok();
    static int korektaVIIDOmiesiac();
    // The VAT quarter is not the quarter of the delivery date.
    static bool korektaVIUDO();
    static int korektaVIUDOrok();
    static int korektaVIUDOkwartal();

    // The record takes part in the bad-debt relief of a PKPiR firm.
    static bool ulgaNaZleDlugi();
    // Not negative; 0 outside the relief.
    static Decimal wartoscZobowiazanIWierzytelnosciZmniejszajacychPodstawe();
    static Decimal wartoscZobowiazanIWierzytelnosciZwiekszajacychPodstawe();
    // The record takes part in the bad-debt relief of a lump-sum firm.
    static bool ulgaNaZleDlugiWRyczalcie();
    static Decimal wartoscZobowiazanIWierzytelnosciZmniejszajacychPrzychod();
    static Decimal wartoscZobowiazanIWierzytelnosciZwiekszajacychPrzychod();
};

} // namespace kl
