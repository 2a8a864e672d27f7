#pragma once

#include "runtime/Export.h"

namespace kl {

class FormularzDane;
class FormularzZestawienie;

namespace pit37 {

// One run of the PIT-37 rules: what the run fixes at its start and hands to
// each group of steps.
struct Obliczenie {
    FormularzDane &fd;
    FormularzZestawienie *zestaw = nullptr; // never null while the rules run
    int pozycja = 0;                        // the changed position, 0 for a full recomputation
    int subPole = 1;
    bool reguly = true;  // false in the set's expert mode
    int skladajacy = 1;  // the filer: 1 taxpayer, 2 spouse
    int partner = 0;     // the other spouse of a joint return, else 0
    int osobaUrzedu = 1; // whose tax office the return names
    bool menu = false;   // the forms tree is to be rebuilt
};

// The social insurance contributions of part F, positions 122 and 123.
KL_EXPORT void skladkiSpoleczne(Obliczenie &o);
// The notices on costs, the exempt revenue of part D and the income tables.
KL_EXPORT void przychodyIDochody(Obliczenie &o);
// Parts F to M: deductions, tax, liability, refunds, the 1.5 % amount and
// the attachments.
KL_EXPORT void odliczeniaIPodatek(Obliczenie &o);
// The organisation's share (section L).
KL_EXPORT void wniosekOPP(Obliczenie &o);
// Expert mode keeps what was entered, but an amount for the organisation
// above what the tax allows is brought down to it: no wizard's request for
// the largest amount is ever sent as it stands.
KL_EXPORT void limitWnioskuOPP(Obliczenie &o);

} // namespace pit37
} // namespace kl
