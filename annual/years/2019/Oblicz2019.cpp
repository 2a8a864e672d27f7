/*
 * Runs the 2024 calculation for 2019 with its arguments unchanged, between two trace lines when
 * diagnostics are on.
 */
#include "annual/engine/FormularzDane.h"
#include "annual/years/2019/Warianty2019.h"
#include "suite/core/Diagnostyka.h"

namespace kl::rok2019 {

void Oblicz(FormularzDane &fd, int pozycja, int subPole)
{
    Diagnostyka &diag = DIAGNOSTYKA();
    if (diag.wlaczona())
        diag.trace(QStringLiteral("+FormularzDane:Oblicz"));
    rok2024::Oblicz(fd, pozycja, subPole);
    // Reached only if the calculation returns without throwing.
    if (diag.wlaczona())
        diag.trace(QStringLiteral("-FormularzDane:Oblicz"));
}

} // namespace kl::rok2019
