#pragma once

#include "runtime/Export.h"

#include <functional>

namespace kl {

// Whether the income-tax scale deducts the tax-reducing amount. The program
// declares it false at start-up and nothing assigns it afterwards; tests and
// module libraries may install another answer.
KL_EXPORT bool CzyOdliczacKwoteWolna();
// An empty function puts the answer back to false.
KL_EXPORT void ustawCzyOdliczacKwoteWolna(std::function<bool()> odpowiedz);

} // namespace kl
