#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"

#include <memory>

namespace kl {

class Formularz;
class KLGrupaZakladek;
class Sumator;
class ZakladkaFormularza;

// The generic summator of code 99: the flat tax on revenue obtained abroad
// of the two groups of art. 30a ust. 1 pkt 1-3 and pkt 4-5 and the foreign
// tax deductible from it, in twelve cells kept as sub-fields 2 to 13 of the
// section's first position.

// None when the shown form has no such section.
KL_EXPORT std::shared_ptr<Sumator> ZROBSUMATORPITX2(int kod, int strona, int pole);
KL_EXPORT void ZMIANASUMATORPITX2(Sumator &s, int pole);
KL_EXPORT int ZAKONCZSUMATORPITX2(Sumator &s, KLGrupaZakladek *zakladki, ZakladkaFormularza *zakladka);
KL_EXPORT void SUMATORPITX2RYSUJ(Sumator &s, int rodzaj);

// The section served from the opening field: the starting cell, the pane's
// y, the first position and the step. False for a form without one.
KL_EXPORT bool PITX2SUMATORAWSZYSTKOWEJSCIOWE(int kod, int pole, int &start, double &y, int &p, int &krok);
KL_EXPORT bool PITX2SUMATORAKROKIPOLE(int kod, int pole, int &p, int &krok);
KL_EXPORT void PITX2PRZELICZ(Formularz &s, int zmienione);
// Stores the cells; with lSumy also the flat tax and the deduction.
KL_EXPORT void PITX2ZAPAMIETAJIPRZELICZDOGLOWNEGO(Formularz &s, int p, int krok, bool lSumy = true);
KL_EXPORT Decimal PITX2SUMA(const Decimal &a, const Decimal &b);

} // namespace kl
