#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>

namespace kl {

// The value callable of a browser column by its name: the settlement
// columns ("OPOZNIENIE", "OPOZNIENIE_S", "BRUTTO", "VAT", "WARTOSC_Z",
// "DO_ZAPLATY", "ZWLOKA", "CZAS_DO_Z", "ZWLOKA_S", "CZAS_DO_Z_S",
// "ROZLICZONY", matched exactly) computed on the row the selected work area
// stands on when it is called; any other name goes to BLOKPOLA with the
// second argument.
KL_EXPORT Value BlokPolaR(const QString &nazwa, const Value &drugi = {});
KL_EXPORT Value BLOKPOLAR(const QString &nazwa, const Value &drugi = {});

} // namespace kl
