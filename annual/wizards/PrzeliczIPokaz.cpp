/*
 * Runs a form's calculations and, if it is the active form, copies the results into its visible
 * pages.
 */
#include "annual/wizards/PrzeliczIPokaz.h"

#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzPokaz.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/shell/KLGrupaZakladek.h"

#include <vector>

namespace kl {

void przeliczIPokaz(const std::shared_ptr<FormularzDane> &oFD)
{
    if (!oFD)
        return;
    FormularzDane &fd = *oFD;
    fd.Oblicz();
    // Calculation comes before this test, so a form off screen still has its totals recalculated.
    if (oFD != oAktywnyFormularzDane())
        return;
    fd.UaktualnijFormularz();
    StanFormularzy &s = stanFormularzy();
    if (s.JestFormularz && s.ZFormularz) {
        const std::vector<ZakladkaFormularza *> zakladki = s.ZFormularz->Zakladka();
        // Pages and tabs are paired by index, and the shorter list ends the loop.
        for (size_t i = 0; i < F().size() && i < zakladki.size(); ++i)
            if (F()[i])
                POKAZ(*F()[i], s.ZFormularz, zakladki[i], true);
    }
}

} // namespace kl
