#pragma once

#include "runtime/Export.h"

namespace kl {

class Formularz;
class KLGrupaZakladek;
class ZakladkaFormularza;

// Showing the shown form's pages on the pane, with the scroll bars.

// Repaints the page (a summator: the page it belongs to) when its tab is the
// selected one; lFlaga true draws it anew, false copies the bitmap.
KL_EXPORT void POKAZ(Formularz &strona, KLGrupaZakladek *zakladki, ZakladkaFormularza *zakladka, bool lFlaga);
// Repaints one field of the page.
KL_EXPORT void POKAZPOLE(Formularz &strona, KLGrupaZakladek *zakladki, ZakladkaFormularza *zakladka,
                         int nNumerPola, bool lAktywne);
// Places and sizes the two scroll bars for the page and hooks them to it.
KL_EXPORT void SCROLLE(Formularz &strona, KLGrupaZakladek *zakladki, ZakladkaFormularza *zakladka);
// Moves the scroll bars to the page's origin.
KL_EXPORT void SCROLLEUSTAW(Formularz &strona);
// The scroll bars' notifications: (position, command).
KL_EXPORT void SCROLLH(double pozycja, int polecenie, Formularz &strona, KLGrupaZakladek *zakladki);
KL_EXPORT void SCROLLV(double pozycja, int polecenie, Formularz &strona, KLGrupaZakladek *zakladki);
// Recomputes every page of the shown form and repaints the selected one.
KL_EXPORT void ODRYSUJBIEAZACYFORMULARZ();
// A hook with nothing to do in this program.
KL_EXPORT void POKAZCZEKANIE(KLGrupaZakladek *zakladki, ZakladkaFormularza *zakladka);

} // namespace kl
