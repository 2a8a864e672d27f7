/*
 * Opens and closes the summator pane through two replaceable functions kept here. A closer that is
 * missing or gives no value leaves the work to the general path, which detaches the pane from its
 * main page, redraws that page and returns 0. Both paths leave FSum empty.
 */
#include "annual/engine/Sumatory.h"

#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzPokaz.h"
#include "annual/engine/ZmienneFormularzy.h"

namespace kl {

BudowniczySumatora &budowniczySumatorow()
{
    static BudowniczySumatora b;
    return b;
}

ZamykanieSumatora &zamykanieSumatorow()
{
    static ZamykanieSumatora z;
    return z;
}

std::shared_ptr<Formularz> ZROBSUMATOR(int rodzaj, int strona, int pole)
{
    const BudowniczySumatora &b = budowniczySumatorow();
    return b ? b(rodzaj, strona, pole) : nullptr;
}

int ZAKONCZSUMATOR(Formularz &sumator, KLGrupaZakladek *zakladki, ZakladkaFormularza *zakladka)
{
    const std::shared_ptr<Formularz> trzymaj = FSum(); // the pane's page outlives its own closing
    if (const ZamykanieSumatora &z = zamykanieSumatorow()) {
        if (const std::optional<int> wejscie = z(sumator, zakladki, zakladka)) {
            FSum().reset();
            return *wejscie;
        }
    }
    auto &strony = F();
    const int nr = sumator.nrglowny;
    // Pages count from 1, so page 2 is strony[1]; a number of -1 or an empty element skips the
    // redraw.
    if (nr >= 1 && nr <= static_cast<int>(strony.size()) && strony[static_cast<size_t>(nr - 1)]) {
        Formularz &glowna = *strony[static_cast<size_t>(nr - 1)];
        glowna.AktSum = false;
        glowna.FormSum.reset();
        // Drawn anew, the page covers what lay under the pane.
        POKAZ(glowna, zakladki, zakladka, true);
    }
    FSum().reset();
    return 0;
}

void ZAKONCZSUMATORJAKJEST(Formularz &strona, KLGrupaZakladek *zakladki, ZakladkaFormularza *zakladka)
{
    if (strona.AktSum && strona.FormSum) {
        // This copy keeps the pane alive when the closing resets strona.FormSum.
        const std::shared_ptr<Formularz> sumator = strona.FormSum;
        ZAKONCZSUMATOR(*sumator, zakladki, zakladka);
    }
}

} // namespace kl
