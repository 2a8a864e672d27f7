#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <memory>
#include <optional>

namespace kl {

class FormularzDane;
class KLGrupaZakladek;
class Sumator;
class ZakladkaFormularza;

// PIT-37 (30): the return of a person, alone or with a spouse, whose income
// is taxed on the scale and comes only from sources a payer reports. Every
// other form copies this anatomy: the value store's declaration, the opener
// with its fill and check, one file per page, the rules as steps and the
// e-declaration.

// Declares the 168 positions with their sub-fields and binds the hooks.
KL_EXPORT void INICJALIZUJFORMULARZDANEPIT37(FormularzDane &fd);
// The rules: (store, changed position or 0, its sub-field, the rules flag,
// false in the set's expert mode).
KL_EXPORT void OBLICZFORMULARZDANEPIT37(FormularzDane &fd, int pozycja = 0, int subPole = 1,
                                        bool reguly = true);

// Opens the PIT-37 of person 0 (taxpayer) or 1 (spouse); a joint return is
// always the taxpayer's. The program reaches it through the year profile
// (URUCHOMPIT37 of the form runtime).
namespace rok2024 {
KL_EXPORT bool URUCHOMPIT37(int osoba);
}
KL_EXPORT void UZUPELNIJPIT37();
KL_EXPORT Value SPRAWDZFORMULARZPIT37();
KL_EXPORT void ZMIENIONODODATKOWESUMATORYPIT37(FormularzDane &fd, bool wlaczone);

// The summators: the contributions of part F (1, and 3 for the PIT/O lines)
// and the income rows, 10 to 16 the taxpayer's and 20 to 26 the spouse's.
KL_EXPORT std::shared_ptr<Sumator> ZROBSUMATORPIT37(int kod, int strona, int pole);
KL_EXPORT void ZMIANASUMATORPIT37(Sumator &sumator, int pole);
KL_EXPORT int ZAKONCZSUMATORPIT37(Sumator &sumator, KLGrupaZakladek *zakladki, ZakladkaFormularza *zakladka);
KL_EXPORT void PODSUMUJSUMATORPIT37(int numer, bool zachowaj = false, bool przelacznik = false);
// The field-change hook of pages 2 and 3: (page, new active field, the field
// left, tab strip), as the page engine calls it.
KL_EXPORT void NAZMIANEPOLAPIT37(std::optional<int> strona, int pole, int opuszczone,
                                 KLGrupaZakladek *zakladki);
// Installs the summators' row of the dispatch table for type 2.
KL_EXPORT void zainstalujSumatoryPIT37();

namespace pit37 {

inline constexpr int LiczbaPozycji = 168;
inline constexpr int TypFormularza = 2;
// Field slots of pages 1 to 5.
inline constexpr int PolaStron[5] = {44, 53, 50, 28, 5};
// The spouse's income-table position is the taxpayer's plus this.
inline constexpr int PrzesuniecieMalzonka = 35;
// The filing purpose; its sub-fields 3 to 11 hold the correction's
// justification.
inline constexpr int PozycjaCelu = 7;

// The editions of the return the older tax years' programs carry with this
// anatomy, and what differs in their declaration and opening.
struct Wydanie {
    int rokOd, rokDo;
    int numer;             // PIT-37 (n)
    int pozycji;           // 0 where the edition's count is not kept here
    int polaStron[5];      // field slots of pages 1 to 5, 0 where not kept
    int pozycjaCelu;       // the filing purpose with the justification's lines
    bool korektaPoZmianie; // filling and page 1's change set the correction boxes
    // The shading the opening sets: grey, dark and accent, red-green-blue.
    int szary[3], ciemny[3], akcent[3];
};
inline constexpr Wydanie Wydania[] = {
    {2023, 2024, 30, 168, {44, 53, 50, 28, 5}, 7, true, {217, 217, 217}, {191, 191, 191}, {220, 199, 182}},
    {2022, 2022, 29, 167, {40, 51, 50, 29, 3}, 10, false, {220, 220, 220}, {150, 150, 150}, {220, 199, 182}},
    {2021, 2021, 28, 0, {}, 0, false, {217, 217, 217}, {191, 191, 191}, {220, 199, 182}},
    {2020, 2020, 27, 0, {}, 0, false, {217, 217, 217}, {191, 191, 191}, {220, 199, 182}},
    {2019, 2019, 26, 0, {}, 0, false, {217, 217, 217}, {191, 191, 191}, {220, 199, 182}},
    {2018, 2018, 25, 0, {}, 0, false, {217, 217, 217}, {191, 191, 191}, {220, 199, 182}},
};

} // namespace pit37

} // namespace kl
