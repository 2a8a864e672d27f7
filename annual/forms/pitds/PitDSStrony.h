#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <memory>
#include <optional>

namespace kl {

class Formularz;
class KLGrupaZakladek;
class ZakladkaFormularza;

// The three pages of PIT/DS. Each page has its create function (tab strip,
// its tab), its drawing function (the page's background block) and its
// change function (page number, edited field, an unused value, the change
// path's flag).

// Page 1: header, part A and the branches run individually (part B).
KL_EXPORT std::shared_ptr<Formularz> ZROBPITDS(KLGrupaZakladek *Z, ZakladkaFormularza *Zz);
KL_EXPORT void RYSUJPITDS(Formularz &strona);
KL_EXPORT void ZMIANAPITDS(std::optional<int> strona, int pole, const Value &nieuzywane = {},
                           bool wymus = false);

// Page 2: the branches run jointly (part C) and the totals (part D).
KL_EXPORT std::shared_ptr<Formularz> ZROBPITDS_2(KLGrupaZakladek *Z, ZakladkaFormularza *Zz);
KL_EXPORT void RYSUJPITDS_2(Formularz &strona);
KL_EXPORT void ZMIANAPITDS_2(std::optional<int> strona, int pole, const Value &nieuzywane = {},
                             bool wymus = false);

// Page 3: part E, the list of branches with their numbers and units.
KL_EXPORT std::shared_ptr<Formularz> ZROBPITDS_3(KLGrupaZakladek *Z, ZakladkaFormularza *Zz);
KL_EXPORT void RYSUJPITDS_3(Formularz &strona);
KL_EXPORT void ZMIANAPITDS_3(std::optional<int> strona, int pole, const Value &nieuzywane = {},
                             bool wymus = false);
// The dot leader of one row of the list, on the page's fixed grid between
// the end of the row's name and the start of its unit (page x positions).
KL_EXPORT void RYSUJPITDSKROPKI(Formularz &strona, double y, double koniecNazwy, double poczatekJednostki);

} // namespace kl
