#pragma once

#include "runtime/Export.h"

#include <optional>

namespace kl {

class FormularzDane;

// What a return asks of the ORD-ZU correction justification.

// Adds the nine stored-only sub-fields of the justification to a position.
KL_EXPORT void DODAJPOLAUZASADNIENIADLAORDZU(FormularzDane &fd, int pozycja);
// Attaches the return's ORD-ZU for a correction and detaches it otherwise,
// then rebuilds the forms tree. Without the flag the purpose position says
// whether the return is a correction ("2").
KL_EXPORT void OBSLUZSKLADANIEORDZU(FormularzDane &fd, std::optional<int> pozycjaCelu,
                                    std::optional<bool> korekta = std::nullopt);
// Whether the ORD-ZU exists and holds any line of its justification.
KL_EXPORT bool CZYCOSJESTORDZU(const FormularzDane *ordzu);

} // namespace kl
