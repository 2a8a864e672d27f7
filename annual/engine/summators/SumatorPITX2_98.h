#pragma once

#include "runtime/Export.h"

#include <memory>

namespace kl {

class Formularz;
class KLGrupaZakladek;
class Sumator;
class ZakladkaFormularza;

// The generic summator of code 98: the credit for tax paid abroad on the
// foreign revenue of art. 30b, limited (ust. 5a and 5b) and not (ust. 5c),
// in six cells kept as sub-fields 2 to 7 of the main position.

// None for a form without the configuration (only PIT-38 has one).
KL_EXPORT std::shared_ptr<Sumator> ZROBSUMATORPITX2_98(int kod, int strona, int pole);
KL_EXPORT void ZMIANASUMATORPITX2_98(Sumator &s, int pole);
KL_EXPORT int ZAKONCZSUMATORPITX2_98(Sumator &s, KLGrupaZakladek *zakladki, ZakladkaFormularza *zakladka);
KL_EXPORT void SUMATORPITX2_98RYSUJ(Sumator &s, int rodzaj = 0);

KL_EXPORT void PITX2_98SUMATORAWSZYSTKOWEJSCIOWE(int kod, int pole, int &start, double &y, int &p, int &krok);
KL_EXPORT void PITX2_98SUMATORAKROKIPOLE(int kod, int pole, int &p, int &krok);
KL_EXPORT void PITX2_98PRZELICZ(Formularz &s, int zmienione);
KL_EXPORT void PITX2_98ZAPAMIETAJIPRZELICZDOGLOWNEGO(Formularz &s, int p, int krok);

} // namespace kl
