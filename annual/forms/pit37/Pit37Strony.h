#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <memory>
#include <optional>

namespace kl {

class Formularz;
class KLGrupaZakladek;
class ZakladkaFormularza;

// The five pages of PIT-37 (30). Each page has its create function (tab
// strip, its tab, the joint flag), its drawing function (the page's
// background block) and its change function (page number, edited field, an
// unused value, the change path's flag).

// Page 1: identifiers, title block, parts A to C.
KL_EXPORT std::shared_ptr<Formularz> ZROBPIT37(KLGrupaZakladek *Z, ZakladkaFormularza *Zz, bool wspolnie);
KL_EXPORT void RYSUJPIT37(Formularz &strona);
KL_EXPORT void ZMIANAPIT37(std::optional<int> strona, int pole, const Value &nieuzywane = {},
                           bool wymus = false);
// Makes the correction-kind boxes of position 8 editable only for a correction.
KL_EXPORT void ZMIANAPIT37KOREKTA();

// Page 2: part D and the taxpayer's income table E.1.
KL_EXPORT std::shared_ptr<Formularz> ZROBPIT37_2(KLGrupaZakladek *Z, ZakladkaFormularza *Zz, bool wspolnie);
KL_EXPORT void RYSUJPIT37_2(Formularz &strona);
KL_EXPORT void ZMIANAPIT37_2(std::optional<int> strona, int pole, const Value &nieuzywane = {},
                             bool wymus = false);

// The income table of part E for person 1 (E.1) or 2 (E.2): drawn from the
// position counter and height, its 35 boxes created from the field index and
// height; both leave the height 1150 lower.
KL_EXPORT void RYSUJPIT37_SEKCJAD(Formularz &strona, int osoba, int &pozycja, double &y);
KL_EXPORT void ZROBPIT37_SEKCJAD(Formularz &strona, int osoba, bool edycja, int &pole, double &y);

// Page 3: the spouse's income table E.2 and parts F, G and H.
KL_EXPORT std::shared_ptr<Formularz> ZROBPIT37_3(KLGrupaZakladek *Z, ZakladkaFormularza *Zz, bool wspolnie);
KL_EXPORT void RYSUJPIT37_3(Formularz &strona);
KL_EXPORT void ZMIANAPIT37_3(std::optional<int> strona, int pole, const Value &nieuzywane = {},
                             bool wymus = false);
// The form's hook for the children's boxes; this edition has none.
KL_EXPORT bool USTAWPOLADZIECIPIT37();

// Page 4: parts I to N.
KL_EXPORT std::shared_ptr<Formularz> ZROBPIT37_4(KLGrupaZakladek *Z, ZakladkaFormularza *Zz, bool wspolnie);
KL_EXPORT void RYSUJPIT37_4(Formularz &strona);
KL_EXPORT void ZMIANAPIT37_4(std::optional<int> strona, int pole, const Value &nieuzywane = {},
                             bool wymus = false);

// Page 5: parts O to Q, the explanations and the notices.
KL_EXPORT std::shared_ptr<Formularz> ZROBPIT37_5(KLGrupaZakladek *Z, ZakladkaFormularza *Zz, bool wspolnie);
KL_EXPORT void RYSUJPIT37_5(Formularz &strona);
KL_EXPORT void ZMIANAPIT37_5(std::optional<int> strona, int pole, const Value &nieuzywane = {},
                             bool wymus = false);

} // namespace kl
