#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <memory>
#include <optional>

namespace kl {

class Formularz;
class KLGrupaZakladek;
class ZakladkaFormularza;

// The two pages of the DSF-1 (edition 2): page 1 the whole declaration with
// its 31 fields, page 2 the explanations and instructions.
KL_EXPORT std::shared_ptr<Formularz> ZROBDSF1(KLGrupaZakladek *Z, ZakladkaFormularza *Zz);
KL_EXPORT std::shared_ptr<Formularz> ZROBDSF1_2(KLGrupaZakladek *Z, ZakladkaFormularza *Zz);
KL_EXPORT void RYSUJDSF1(Formularz &strona);
KL_EXPORT void RYSUJDSF1_2(Formularz &strona);
KL_EXPORT void ZMIANADSF1(std::optional<int> strona, int pole, const Value &nieuzywane = {},
                          bool wymus = false);
KL_EXPORT void ZMIANADSF1_2(std::optional<int> strona, int pole, const Value &nieuzywane = {},
                            bool wymus = false);

// Opening, filling and the check before printing.
namespace rok2024 {
KL_EXPORT bool URUCHOMDSF1(int osoba);
}
KL_EXPORT void UZUPELNIJDSF1();
KL_EXPORT Value SPRAWDZFORMULARZDSF1();
// Takes nothing over from the set's other forms in this edition.
KL_EXPORT void UZUPELNIJDSF1ZZALACZNIKOW(std::optional<int> sklada);

} // namespace kl
