#pragma once

#include "runtime/Export.h"

namespace kl {

class FormularzDane;

// Checks of the identifiers held in a form's value store; a failure is one
// notice to the user, and the value stays as entered.

// Ten digits (dashes ignored) and the NIP check digit; an empty NIP passes.
KL_EXPORT void FORMULARZDANESPRAWDZNIP(const FormularzDane &dane, int pozycja, int subPole = 1);
// Eleven digits, the birth date held in the date position (DDMMYYYY) and
// the check digit; an empty PESEL passes, an empty date is not compared.
KL_EXPORT void FORMULARZDANESPRAWDZPESEL(const FormularzDane &dane, int pozycjaDaty, int pozycjaPesel,
                                         int subPoleDaty = 1, int subPolePesel = 1);
// Writes the birth date a PESEL encodes into the date position; a PESEL
// with no valid date writes the empty date, an empty PESEL nothing.
KL_EXPORT void PRZEPISZDATEZPESELU(FormularzDane &dane, int pozycjaPesel, int subPolePesel, int pozycjaDaty,
                                   int subPoleDaty = 1);

} // namespace kl
