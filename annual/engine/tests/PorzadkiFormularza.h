#pragma once

#include "annual/engine/FormularzOtwieranie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/shell/KLGrupaZakladek.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "suite/core/display/DPISCALE.h"

namespace kl::test {

// What a test that showed a form leaves behind: the form taken off the pane,
// its tabs, pages, value store and set gone, the pane's area forgotten and
// the display settings back to the screen's.
inline void zamknijFormularzIZestaw()
{
    ZAKONCZENIEFORMULARZA();
    if (stanFormularzy().ZFormularz)
        stanFormularzy().ZFormularz->usunWszystkie();
    F().clear();
    oAktywneZestawienie().reset();
    oAktywnyFormularzDane().reset();
    GOkno().drawingArea = nullptr;
    ustawSzerokoscPulpitu(std::nullopt);
    DPISCALE::ustawNScale(std::nullopt);
}

} // namespace kl::test
