#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"

namespace kl {

class FormularzDane;

// What the main returns ask of the set's PIT/D (housing deductions) and its
// binding to one return. Persons: 1 taxpayer, 2 spouse.

// The PIT/D's amount of kind 0 (part B.1, interest relief), 1 (part B.3,
// deductions from income) or 2 (part C.2, deductions from tax) for that
// person, when the set's PIT/D serves that binding (1: a PIT-36 or PIT-37).
KL_EXPORT Decimal ODLICZENIAPITD(int osoba, int rodzaj, int powiazanie);
// Takes a change of the return's "attached by" and "attached to" positions
// into the set's binding; true when the binding changed.
KL_EXPORT bool OBSLUZZMIANEPOLDOLACZENIAPITD(FormularzDane &fd, int osoba, int zmieniona, int pozycjaKto,
                                             int pozycjaGdzie);
// Fills the return's binding positions from the set's PIT/D when it is bound
// elsewhere, and empties them otherwise.
KL_EXPORT void OBSLUZZMIANEPOLDOLACZENIAFORMULARZA(FormularzDane &fd, int osoba, int pozycjaKto,
                                                   int pozycjaGdzie, int pozycjaMalzonka, bool naEkranie);

} // namespace kl
