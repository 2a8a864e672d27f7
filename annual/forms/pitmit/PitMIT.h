#pragma once

#include "runtime/Export.h"

namespace kl {

class FormularzDane;

// PIT/MIT: the attachment of PIT-36 and PIT-36L on fixed assets and the
// monthly tax base of the tax on revenue from them. Each person files
// copies of his or her own, numbered from 1, for one main return; copy 1
// carries the identification, every copy its rows of fixed assets.

// Declares the positions with their sub-fields and binds the hooks.
KL_EXPORT void INICJALIZUJFORMULARZDANEPITMIT(FormularzDane &fd);
// The rules: (store, changed position or 0, its sub-field, the automatic
// flag, false in the set's expert mode). No amount is derived.
KL_EXPORT void OBLICZFORMULARZDANEPITMIT(FormularzDane &fd, int pozycja = 0, int subPole = 1,
                                         bool automatycznie = true);

// Opens copy `kopia` (from 0) of the PIT/MIT of person 0 or 1 attached to
// main return 0 (PIT-36) or 1 (PIT-36L); a copy past the last one is added.
// The program reaches it through the year profile (URUCHOMPITMIT of the
// form runtime).
namespace rok2024 {
KL_EXPORT bool URUCHOMPITMIT(int osoba, int zeznanie, int kopia = 0);
}
KL_EXPORT void UZUPELNIJPITMIT();
KL_EXPORT void SPRAWDZFORMULARZPITMIT();

namespace pitmit {

inline constexpr int LiczbaPozycji = 22;
inline constexpr int TypFormularza = 22;
inline constexpr int LiczbaPol = 31;
// Part B: rows of fixed assets on one copy, each sub-field r of positions
// 9 (name) and 10 (number).
inline constexpr int WierszeB = 5;

// What the older tax years' programs keep otherwise in the value store and
// its rules.
struct Wydanie {
    int rokOd, rokDo;
    int pozycji;
    // A sent return's fields become read-only at every recomputation.
    bool numerReferencyjny;
    // The birth date from a PESEL goes in as the program's date text, its
    // "-" taken out, rather than as the date's eight digits.
    bool dataJakoTekst;
    // Edition 1: positions 9 to 24 are the columns of four rows over two
    // pages, and position 12 of a row is open only while its position 11
    // holds 1.
    bool wydanie1;
};
inline constexpr Wydanie Wydania[] = {
    {2020, 2024, 22, true, false, false},
    {2019, 2019, 22, false, true, false},
    {2018, 2018, 74, false, true, true},
};
// The edition of a tax year; the newest one for any year it does not know.
KL_EXPORT const Wydanie &wydanie(int rok);

} // namespace pitmit

} // namespace kl
