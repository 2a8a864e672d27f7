#pragma once

#include "runtime/Export.h"

namespace kl {

// The accounting-document rules: closed and suspended periods. Reached as members of
// FunkcjeKsiegowe.
//
// Both read the current row of the selected work area (its booking date and, for a row in
// a VAT register, the VAT months of both sides as the module class EwidencjaVat answers
// them); neither moves, selects nor writes anything. EwidencjaVat is reached by name: the
// registered function "EwidencjaVat" answers the class object, and "EwidencjaVat:rokVat" and
// "EwidencjaVat:miesiacVat" take it, an empty argument and the side ("Z" or "S"). Without
// the module no side has a VAT month.
struct KL_EXPORT FunkcjeKsiegoweOkresy {
    // The document falls on or before the closing date of the firm's books.
    static bool dotyczyOkresuZamknietego();
    // The document falls into a suspended month of the current accounting year.
    static bool dotyczyOkresuZawieszonego();
};

} // namespace kl
