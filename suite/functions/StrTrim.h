#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"

#include <QString>

namespace kl {

// STRTRIM(number): the number as text with no blank before or after it
// ("1", "2", "12.50"), so that it can be joined into the source text of a
// code block.
KL_EXPORT QString STRTRIM(const Decimal &liczba);
KL_EXPORT QString STRTRIM(int liczba);
// With the width and decimals of STR, then without its blanks.
KL_EXPORT QString STRTRIM(const Decimal &liczba, int szerokosc, int miejsca = 0);

} // namespace kl
