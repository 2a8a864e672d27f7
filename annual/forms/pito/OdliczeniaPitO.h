#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"

#include <QString>

namespace kl {

// The deductions of the person's PIT/O attached to a main return: kind 0
// part B (from income), otherwise part C (from tax). Person 1 taxpayer, 2
// spouse; 0 for person 0 or when the person has no PIT/O for that return.
KL_EXPORT Decimal ODLICZENIAPITO(int osoba, int rodzaj, const QString &glowny);

} // namespace kl
