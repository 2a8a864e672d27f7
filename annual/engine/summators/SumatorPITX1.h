#pragma once

#include "runtime/Export.h"

#include <memory>

namespace kl {

class Formularz;
class KLGrupaZakladek;
class Sumator;
class ZakladkaFormularza;

// The generic summator of code 97: the lump-sum tax the payer did not
// collect, in its two components (art. 30a ust. 1 pkt 1-3 to grosze, the
// rest to whole złoty), kept as sub-fields 2 and 3 of the position.

// None when the shown form has no such position.
KL_EXPORT std::shared_ptr<Sumator> ZROBSUMATORPITX1(int kod, int strona, int pole);
KL_EXPORT void ZMIANASUMATORPITX1(Sumator &s, int pole);
KL_EXPORT int ZAKONCZSUMATORPITX1(Sumator &s, KLGrupaZakladek *zakladki, ZakladkaFormularza *zakladka);
KL_EXPORT void SUMATORPITX1RYSUJ(Sumator &s, int rodzaj = 0);

KL_EXPORT bool PITX1SUMATORAWSZYSTKOWEJSCIOWE(int kod, int pole, int &start, double &y, int &pozycja);
KL_EXPORT bool PITX1SUMATORAKROKIPOLE(int kod, int pole, int &pozycja);
// Stores the components; with lSuma also the total into the position.
KL_EXPORT void PITX1ZAPAMIETAJIPRZELICZDOGLOWNEGO(Formularz &s, int pozycja, bool lSuma = true);
// Nothing depends on anything inside this pane.
KL_EXPORT void PITX1PRZELICZ(Formularz &s, int pole);

} // namespace kl
