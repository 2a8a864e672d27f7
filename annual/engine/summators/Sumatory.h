#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <functional>
#include <memory>
#include <vector>

namespace kl {

class Formularz;
class KLGrupaZakladek;
class Sumator;
class ZakladkaFormularza;

// One kind of summator: its make, change and finish functions. The make
// function gets (code, page index in F, field number) and gives the pane or
// none; the finish function writes back, redraws and gives the field number
// to select on the main page.
struct KL_EXPORT RodzajSumatora {
    std::function<std::shared_ptr<Sumator>(int kod, int strona, int pole)> zrob;
    std::function<void(Sumator &, int pole)> zmiana;
    std::function<int(Sumator &, KLGrupaZakladek *, ZakladkaFormularza *)> zakoncz;
    // A generic kind's own grid, drawn over the grey pane: (summator, kind).
    std::function<void(Sumator &, int)> rysuj;
};

// The dispatch table's rows, installed by the summators' own code. The
// generic kinds (96 to 99) are chosen by the field's code and win over the
// form; the form-specific ones by the shown form's type (1, 2, 3, 12, 13,
// 18). Any other key has no row.
KL_EXPORT RodzajSumatora *sumatorOgolny(int kod);
KL_EXPORT RodzajSumatora *sumatorFormularza(int typFormularza);

// The caption arrays of the open summator, made anew at every opening with
// every element nil: per column 8 types and 8 captions, 14 row captions.
KL_EXPORT std::vector<Value> &sumatortypy();
KL_EXPORT std::vector<Value> &sumatornazwy();
KL_EXPORT std::vector<Value> &sumatornazwywierszy();
// Element i (from 1) of a caption array; nil past its end.
KL_EXPORT Value elementSumatora(const std::vector<Value> &tablica, int i);

// The summator for that field of that page, or none when no row matches.
KL_EXPORT std::shared_ptr<Formularz> ZROBSUMATOR(int kod, int strona, int pole);
KL_EXPORT void ZMIANASUMATOR(Sumator &sumator, int pole);
// Closes the pane; the number of the field it was opened from.
KL_EXPORT int ZAKONCZSUMATOR(Formularz &sumator, KLGrupaZakladek *zakladki, ZakladkaFormularza *zakladka);
// Ends a pane open on the page, taking its totals over.
KL_EXPORT void ZAKONCZSUMATORJAKJEST(Formularz &strona, KLGrupaZakladek *zakladki,
                                     ZakladkaFormularza *zakladka);

} // namespace kl
