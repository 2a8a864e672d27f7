#pragma once

#include "runtime/Export.h"

namespace kl {

// Puts the year table KURS (downloaded rates: WALUTA, DATA, TABELA, KURS)
// into the table dictionary, unless a module has already declared it.
KL_EXPORT void zadeklarujTabeleKURS();

} // namespace kl
