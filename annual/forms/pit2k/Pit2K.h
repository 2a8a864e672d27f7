#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <memory>
#include <optional>

namespace kl {

class Formularz;
class FormularzDane;
class KLGrupaZakladek;
class ZakladkaFormularza;

// PIT-2K: the statement on the expenses of a housing investment that goes
// with the PIT/D. One per set, of the couple rather than of one person.

// Declares the positions with their sub-fields and binds the hooks.
KL_EXPORT void INICJALIZUJFORMULARZDANEPIT2K(FormularzDane &fd);
// The rules: (store, changed position or 0, its sub-field, the rules flag,
// false in the set's expert mode).
KL_EXPORT void OBLICZFORMULARZDANEPIT2K(FormularzDane &fd, int pozycja = 0, int subPole = 1,
                                        bool reguly = true);

// Opens the set's PIT-2K; false without an initialised set or without the
// attachment in it. The program reaches it through the year profile
// (URUCHOMPIT2K of the form runtime).
namespace rok2024 {
KL_EXPORT bool URUCHOMPIT2K();
}
KL_EXPORT void UZUPELNIJPIT2K();
KL_EXPORT void SPRAWDZFORMULARZPIT2K();

// The page: made on the tab strip's tab with the spouse's fields editable
// or not, drawn by its background block, and its change function (page
// number, edited field, an unused value, the change path's flag).
KL_EXPORT std::shared_ptr<Formularz> ZROBPIT2K(KLGrupaZakladek *Z, ZakladkaFormularza *Zz, bool lMalzonek);
KL_EXPORT void RYSUJPIT2K(Formularz &strona);
KL_EXPORT void ZMIANAPIT2K(std::optional<int> strona, int pole, const Value &nieuzywane = {},
                           bool wymus = false);

namespace pit2k {

inline constexpr int LiczbaPozycji = 38;
inline constexpr int LiczbaPol = 23;
inline constexpr int TypFormularza = 7;

// What the older tax years' programs do otherwise.
struct Wydanie {
    int rokOd, rokDo;
    int wydanie; // the printed form's edition
    // A sent return's fields become read-only.
    bool numerReferencyjny;
    // The birth date from a PESEL goes in as the hook's own eight digits.
    bool dataTekstem;
    // The program's date format is put back to "dd-mm-yyyy" before the form
    // is copied into the personal data.
    bool formatDatyPrzedZapisem;
};
inline constexpr Wydanie Wydania[] = {
    {2022, 2024, 9, true, false, false},
    {2020, 2021, 8, true, false, false},
    {2019, 2019, 8, false, true, false},
    {2018, 2018, 8, false, true, true},
};
// The edition of a tax year; the newest one for any year it does not know.
KL_EXPORT const Wydanie &wydanie(int rok);

} // namespace pit2k

} // namespace kl
