#pragma once

#include "runtime/Export.h"

#include <memory>

namespace kl {

class Formularz;
class KLGrupaZakladek;
class Sumator;
class ZakladkaFormularza;

// The generic summator of code 96: a foreign income as revenue less cost,
// never below 0, the two kept as sub-fields 2 and 3 of the position.

// None when the opening field shows no position.
KL_EXPORT std::shared_ptr<Sumator> ZROBSUMATORDOCHODZAGRANICA(int kod, int strona, int pole);
KL_EXPORT void ZMIANASUMATORDOCHODZAGRANICA(Sumator &s, int pole);
KL_EXPORT int ZAKONCZSUMATORDOCHODZAGRANICA(Sumator &s, KLGrupaZakladek *zakladki,
                                            ZakladkaFormularza *zakladka);
KL_EXPORT void SUMATORDOCHODZAGRANICARYSUJ(Sumator &s, int rodzaj = 0);
// Stores revenue and cost; with lSuma also the income into the position.
KL_EXPORT void DOCHODZAGRANICAZAPAMIETAJIPRZELICZDOGLOWNEGO(Formularz &s, int pozycja, bool lSuma = true);
KL_EXPORT void DOCHODZAGRANICAPRZELICZ(Formularz &s, int pole);

} // namespace kl
