#pragma once

#include "annual/engine/FormularzOtwieranie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/shell/KLGrupaZakladek.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "suite/core/display/DPISCALE.h"

#include <QSize>
#include <QWidget>

namespace kl::test {

// The form pane as a test shows forms on it: the form runtime's variables,
// display scale 1, a desktop 1000 pixels wide, the area shown as the main
// window's drawing area and the off-screen bitmaps made on it.
inline void przygotujObszarFormularza(QWidget &obszar, QSize rozmiar = QSize(900, 1000))
{
    FORMULARZEINIT();
    DPISCALE::ustawNScale(1.0);
    ustawSzerokoscPulpitu(1000);
    obszar.resize(rozmiar);
    obszar.show();
    GOkno().drawingArea = &obszar;
    STWORZBITMAPYFORMULARZY();
}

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
