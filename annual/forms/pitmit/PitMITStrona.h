#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <memory>
#include <optional>

namespace kl {

class Formularz;
class KLGrupaZakladek;
class ZakladkaFormularza;

// The one page of PIT/MIT: header, part A (identification), part B (five
// rows of fixed assets) and part C (the monthly tax base).

// Creates the page with its 31 fields on its tab.
KL_EXPORT std::shared_ptr<Formularz> ZROBPITMIT(KLGrupaZakladek *Z, ZakladkaFormularza *Zz);
// The two fields of the next row of part B.
KL_EXPORT void DODAJPOLAPITMIT_INFO(Formularz &strona, double &y, int &n);
// The printed form behind the fields (the page's background block).
KL_EXPORT void RYSUJPITMIT(Formularz &strona);
// Row block r (1 to 5) of part B.
KL_EXPORT void RYSUJPITMIT_INFO(Formularz &strona, double &y, int &nr, int r);
// (page number, edited field, an unused value, the force flag).
KL_EXPORT void ZMIANAPITMIT(std::optional<int> strona, int pole, const Value &nieuzywane = {},
                            bool wymus = false);

} // namespace kl
