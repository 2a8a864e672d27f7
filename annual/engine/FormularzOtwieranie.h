#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace kl {

class Formularz;
class KLGrupaZakladek;
class ZakladkaFormularza;

// Bringing a form onto the pane and taking it off.

// Prepares the pane and the runtime's state for a new form; false, with
// nothing changed, when there is no value store to show.
KL_EXPORT bool INICJALIZACJAFORMULARZA();
// Makes the new form's tab strip on the main window's drawing area.
KL_EXPORT void TWORZGRUPEZAKLADEK();
// Takes the shown form off the pane, committing its pages' changes.
KL_EXPORT void ZAKONCZENIEFORMULARZA();
// The same, and releases the off-screen surfaces.
KL_EXPORT void ZAKONCZENIEFORMULARZAALL();
// Opens the last shown form again by its type code.
KL_EXPORT void URUCHOMFORMULARZAKTUALNY();

// The desktop's width in pixels, for the display scale; a fixed width takes
// the screen's place (a setting, and for tests).
KL_EXPORT int szerokoscPulpitu();
KL_EXPORT void ustawSzerokoscPulpitu(std::optional<int> szerokosc);

// What a form's opener hands to the opening protocol.
struct KL_EXPORT OtwieranyFormularz {
    QString cFormularz; // the form's tag in the set, "PIT37"
    int typFormularza = 0;
    QString tytul; // "PIT-37"
    int strony = 0;
    // The form's own accent colour, when it has one.
    std::optional<int> kolor;
    // An attachment: its copy (from 0) and the tag of its return.
    std::optional<int> kopia;
    std::optional<QString> doFormularza;
    // An attachment of which the filer may have several on that return: how
    // many there are, the opener of copy n (from 0) of the same filer and
    // return, and how many the strip lets be added (its default when none).
    std::optional<int> iloscKopii;
    std::function<bool(int)> otworzKopie;
    std::optional<int> maksimumKopii;
    // Page i (from 1) on its tab.
    std::function<std::shared_ptr<Formularz>(int, KLGrupaZakladek *, ZakladkaFormularza *)> zrobStrone;
    // Fills the pages from the value store.
    std::function<void()> uzupelnij;
    // The form's check.
    std::function<Value()> sprawdz;
};

// The opening protocol every form opener follows: closes the shown form,
// makes the form active in the set, prepares the pane, builds the strip and
// the pages, fills them and activates page 1. False when the set is not
// initialised or the pane cannot be prepared.
KL_EXPORT bool otworzFormularz(int osoba, const OtwieranyFormularz &opis);

} // namespace kl
