#pragma once

#include "runtime/Export.h"

#include <QString>

#include <optional>
#include <utility>

namespace kl {

class Formularz;
class FormularzDane;

// The box of one person's tax identifier: a strike-out choice ("0" NIP,
// "1" PESEL) with the caption, and a NIP and a PESEL comb laid over each
// other, of which only the chosen one is shown.

// Horizontal span {x, width} of a box; none: {165, 1100}.
using RozpietoscSekcji = std::optional<std::pair<int, int>>;

KL_EXPORT void FORMULARZWYSWIETLNIPPESEL(Formularz &strona, double &y, int &nr, RozpietoscSekcji xw = {});
KL_EXPORT void FORMULARZDODAJPOLADANYCHNIPPESEL(Formularz &strona, double &y, int &n,
                                                std::optional<bool> lEdycja, int pozycja,
                                                const QString &osoba, RozpietoscSekcji xw = {},
                                                std::optional<QString> uwaga = {},
                                                std::optional<QString> podpisNip = {});
// Sets the choice n and its entries' kinds; redraws the shown entry when the
// choice itself has changed.
KL_EXPORT void ZMIANAFORMULARZNIPPESEL(Formularz &strona, int n, int zmienione);
KL_EXPORT void UZUPELNIJFORMULARZNIPPESEL(Formularz &strona, int n);
// The person's (1 taxpayer, 2 spouse) chosen identifier from the set.
KL_EXPORT QString NIPLUBPESEL(const FormularzDane &dane, int osoba);

// The taxpayer alone, in fields 1 to 3.
KL_EXPORT void FORMULARZWYSWIETLNIPPESEL_1(Formularz &strona, double &y, int &nr);
KL_EXPORT void FORMULARZDODAJPOLADANYCHNIPPESEL_1(Formularz &strona, double &y, int &n);
KL_EXPORT void ZMIANAFORMULARZNIPPESEL_1(Formularz &strona, int zmienione);
KL_EXPORT void UZUPELNIJFORMULARZNIPPESEL_1(Formularz &strona);

// Taxpayer and spouse one below the other, in fields 1 to 6.
KL_EXPORT void FORMULARZWYSWIETLNIPPESEL_2(Formularz &strona, double &y, int &nr);
KL_EXPORT void FORMULARZDODAJPOLADANYCHNIPPESEL_2(Formularz &strona, double &y, int &n,
                                                  std::optional<bool> lEdycjaMalzonka,
                                                  std::optional<QString> podpisNip = {});
KL_EXPORT void ZMIANAFORMULARZNIPPESEL_2(Formularz &strona, int zmienione);
KL_EXPORT void UZUPELNIJFORMULARZNIPPESEL_2(Formularz &strona);

// Taxpayer and spouse side by side on one row (attachments).
KL_EXPORT void FORMULARZWYSWIETLNIPPESEL_2_ZAL(Formularz &strona, double &y, int &nr);
KL_EXPORT void FORMULARZDODAJPOLADANYCHNIPPESEL_2_ZAL(Formularz &strona, double &y, int &n,
                                                      std::optional<bool> lEdycjaMalzonka);

// Two filing subjects one below the other.
KL_EXPORT void FORMULARZWYSWIETLNIPPESEL_2PODMIOTY(Formularz &strona, double &y, int &nr);
KL_EXPORT void FORMULARZDODAJPOLADANYCHNIPPESEL_2PODMIOTY(Formularz &strona, double &y, int &n,
                                                          std::optional<bool> lEdycjaDrugiego);
KL_EXPORT void ZMIANAFORMULARZNIPPESEL_2PODMIOTY(Formularz &strona, int zmienione);
KL_EXPORT void UZUPELNIJFORMULARZNIPPESEL_2PODMIOTY(Formularz &strona);

} // namespace kl
