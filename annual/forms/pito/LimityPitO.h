#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"

#include <QString>

namespace kl {

// What the PIT/O attachment tells the set about a person's tax and child
// relief; each looks the forms up in the open set. Person 1 taxpayer, 2 spouse.

// The tax of the person's main return, 0 without an open set or that return.
KL_EXPORT Decimal LIMITZPODATKUPITO(int osoba, const QString &formularz);
// The tax still available for the child relief after the PIT/O's earlier
// deductions; caps PIT/O positions 44 to 47 on the way.
KL_EXPORT Decimal LIMITNADZIECIPOLICZPITO(int osoba, const QString &formularz);
// The child relief deducted in the PIT/O.
KL_EXPORT Decimal WPISANEODLICZENIEZTYTULUDZIECIPITO(int osoba, const QString &formularz);

} // namespace kl
