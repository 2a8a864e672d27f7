#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>

#include <array>

namespace kl {

class FormularzDane;
class FormularzZestawienie;

// PIT/DS: the attachment of PIT-36 and PIT-36L on the income (loss) from
// special branches of agricultural production. Each person files copies of
// his or her own, numbered from 1, for one main return.

// Declares the positions with their sub-fields and binds the hooks.
KL_EXPORT void INICJALIZUJFORMULARZDANEPITDS(FormularzDane &fd);
// The rules: (store, changed position or 0, its sub-field, the rules flag,
// false in the set's expert mode).
KL_EXPORT void OBLICZFORMULARZDANEPITDS(FormularzDane &fd, int pozycja = 0, int subPole = 1,
                                        bool reguly = true);
// The totals of part D over the person's (1 or 2) copies attached to the
// main return "PIT36" (any other text: PIT-36L): revenue, costs, income, loss.
KL_EXPORT std::array<Decimal, 4> OBLICZSUMYPITDS(int osoba, const QString &cFormularzGlowny);
// The same over the copies of the given set (the one above reads the open set).
KL_EXPORT std::array<Decimal, 4> OBLICZSUMYPITDS(const FormularzZestawienie &zestaw, int osoba,
                                                 const QString &cFormularzGlowny);

// Opens copy `kopia` (from 0) of the PIT/DS of person 0 or 1 attached to
// main return 0 (PIT-36) or 1 (PIT-36L); a copy not yet in the set is added.
// The program reaches it through the year profile (URUCHOMPITDS of the form
// runtime).
namespace rok2024 {
KL_EXPORT bool URUCHOMPITDS(int osoba, int zeznanie, int kopia = 0);
}
KL_EXPORT void UZUPELNIJPITDS();
KL_EXPORT void SPRAWDZFORMULARZPITDS();

namespace pitds {

inline constexpr int LiczbaPozycji = 28;
inline constexpr int TypFormularza = 21;
// Field slots of pages 1 to 3.
inline constexpr int PolaStron[3] = {27, 37, 0};
// The branch-number and size positions of part B (page 1) and part C (page 2).
inline constexpr int DzialB = 9;
inline constexpr int DzialC = 16;

// What the older tax years' programs keep otherwise in the value store and
// its rules.
struct Wydanie {
    int rokOd, rokDo;
    int pozycji;
    // Position 3 holds how many copies the filer attaches to that return,
    // the same on every copy, in place of the copy's own number.
    bool liczbaKopiiWPoz3;
    // A sent return's fields become read-only.
    bool numerReferencyjny;
    // Positions 29 and 30 on page 3, each 2 unless set, on copy 1 only.
    bool pozycje29i30;
};
inline constexpr Wydanie Wydania[] = {
    {2020, 2024, 28, false, true, false},
    {2019, 2019, 28, true, false, false},
    {2018, 2018, 31, true, false, true},
};
// The edition of a tax year; the newest one for any year it does not know.
KL_EXPORT const Wydanie &wydanie(int rok);

} // namespace pitds

} // namespace kl
