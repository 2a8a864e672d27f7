#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

// The program-wide variables of the annual program that the model reads.

// Whether notices about capped values are shown; true at start, not saved.
KL_EXPORT bool &POKAZUJ_INFORMACJE();
// The program folder; the other years' programs are looked for in it.
KL_EXPORT QString &KatalogProgramu();

} // namespace kl
