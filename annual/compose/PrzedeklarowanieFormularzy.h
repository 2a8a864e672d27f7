#pragma once

#include "runtime/Export.h"

namespace kl {

class FormularzZestawienie;

// After the settlement type changed: every form of the set whose declaration
// now comes out differently (positions whose sub-fields depend on joint
// filing) is declared afresh, keeping each value at its position and
// sub-field where both declarations have it. What is in memory is then what
// a save and a reopen give back, and page fields reach the slots the form's
// pages now mean. Answers how many forms were declared afresh.
KL_EXPORT int przedeklarujFormularze(FormularzZestawienie &z);

} // namespace kl
