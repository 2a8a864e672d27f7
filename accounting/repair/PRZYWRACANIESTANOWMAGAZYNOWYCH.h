#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>

namespace kl::wertola {

// Rebuilds the stock and weighted price of every goods card (TOWAR) by
// replaying the good's warehouse lines (OBROTYT) in document-date order,
// writing each issue line's weighted price as it goes. Asks first; in the
// network version checks the user's right and runs inside the network
// critical section named after the option. True after a completed rebuild,
// false when refused or abandoned. Reached by the program's commands by
// name.
KL_EXPORT bool PRZYWRACANIESTANOWMAGAZYNOWYCH();

// Writes into the current record of the selected work area: with a numeric
// ilosc, STAN := ilosc and CENA_WAZ := wartosc / ilosc rounded to 4
// decimals (0 for a quantity of 0); without one, CENA_WAZ := wartosc. A
// failed write is reported naming the good (magazyn, index).
KL_EXPORT void PRZYWRACANIESTANOWMAGAZYNOWYCHREPLACE(const QString &magazyn, const QString &index,
                                                     const Decimal &wartosc, const Value &ilosc = {});

} // namespace kl::wertola
