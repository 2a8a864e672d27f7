#pragma once

#include "annual/engine/sections/PolaIRysunekStrony.h"
#include "annual/forms/pit37/Pit37.h"

#include <functional>
#include <memory>

namespace kl {

// What the five pages of the return share.
namespace pit37 {

using sekcje::przerysujStrone;
using sekcje::przyjmijZmiane;

// Page nr with its field slots on its tab, drawn by `tlo`.
inline std::shared_ptr<Formularz> nowaStrona(int nr, KLGrupaZakladek *Z, ZakladkaFormularza *Zz,
                                             std::function<void(Formularz &)> tlo)
{
    return sekcje::nowaStrona(PolaStron[nr - 1], Z, Zz, std::move(tlo));
}

} // namespace pit37
} // namespace kl
