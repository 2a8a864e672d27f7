#pragma once

#include "runtime/Export.h"

namespace kl {

class FormularzDane;

// The DSF-1 form (the solidarity levy): its 29 positions with their page
// fields and hooks, and its computation after each change.
KL_EXPORT void INICJALIZUJFORMULARZDANEDSF1(FormularzDane &fd);
KL_EXPORT void OBLICZFORMULARZDANEDSF1(FormularzDane &fd, int pozycja, int subPole, bool automatycznie);

namespace dsf1 {
// Position 6 ends in nine data-only sub-fields that hold the correction's
// justification.
inline constexpr int PozycjaCelu = 6;
inline constexpr int PolaUzasadnienia = 9;
} // namespace dsf1

} // namespace kl
