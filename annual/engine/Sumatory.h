#pragma once

#include "runtime/Export.h"

#include <functional>
#include <memory>
#include <optional>

namespace kl {

class Formularz;
class KLGrupaZakladek;
class ZakladkaFormularza;

// The summator pane as the page engine opens and closes it. The forms'
// summators install their builder and their closer here; until they do, no
// form has a summator and a summator field opens nothing.
using BudowniczySumatora = std::function<std::shared_ptr<Formularz>(int rodzaj, int strona, int pole)>;
// Writes the totals back and repaints the main page; gives the field the
// pane was opened from. None: the form has no closer of its own.
using ZamykanieSumatora =
    std::function<std::optional<int>(Formularz &sumator, KLGrupaZakladek *, ZakladkaFormularza *)>;
KL_EXPORT BudowniczySumatora &budowniczySumatorow();
KL_EXPORT ZamykanieSumatora &zamykanieSumatorow();

// The summator page for that field of that page, or none.
KL_EXPORT std::shared_ptr<Formularz> ZROBSUMATOR(int rodzaj, int strona, int pole);
// Closes the pane; the number of the field it was opened from, 0 without a
// closer of the form's own.
KL_EXPORT int ZAKONCZSUMATOR(Formularz &sumator, KLGrupaZakladek *zakladki, ZakladkaFormularza *zakladka);
// Ends a pane open on the page, taking its totals over.
KL_EXPORT void ZAKONCZSUMATORJAKJEST(Formularz &strona, KLGrupaZakladek *zakladki,
                                     ZakladkaFormularza *zakladka);

} // namespace kl
