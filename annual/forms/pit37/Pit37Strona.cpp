/*
 * Creates a page of the return and carries a field change through it: the change goes to the
 * active form's data first, and the result tells the caller whether to go on and redraw.
 */
#include "annual/forms/pit37/Pit37Strona.h"

#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/forms/pit37/Pit37.h"

namespace kl::pit37 {

std::shared_ptr<Formularz> nowaStrona(int nr, KLGrupaZakladek *Z, ZakladkaFormularza *Zz,
                                      std::function<void(Formularz &)> tlo)
{
    auto f =
        std::make_shared<Formularz>(PolaStron[nr - 1], 2100, 2950, 800, 1123, Z, Zz, QStringLiteral("rys"));
    f->Tlo = std::move(tlo);
    return f;
}

// False when no form is active; a change that names no page counts as one on page nr.
bool przyjmijZmiane(int nr, std::optional<int> strona, int pole, bool wymus)
{
    const auto fd = oAktywnyFormularzDane();
    return fd && fd->ZmianaWFormularzu(strona.value_or(nr), pole, wymus);
}

void przerysujStrone(int nr, int pole, bool wymus)
{
    auto &f = F();
    // Pages count from 1 and the list from 0; a page that is not there is passed over.
    if (f.size() >= std::size_t(nr) && f[std::size_t(nr - 1)])
        f[std::size_t(nr - 1)]->PrzerysujPola(wymus, pole);
}

} // namespace kl::pit37
