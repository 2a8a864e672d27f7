#pragma once

#include "runtime/Export.h"

#include <QString>

#include <functional>

class QWidget;

namespace kl {

// The program-wide variables of the annual program that the model reads.

// Whether notices about capped values are shown; true at start, not saved.
KL_EXPORT bool &POKAZUJ_INFORMACJE();
// The program folder; the other years' programs are looked for in it.
KL_EXPORT QString &KatalogProgramu();

// The main window as the form pane sees it: its drawing area, on which the
// pane's surface and the tab strip lie, and its handler for gaining the
// input focus, which every new form page replaces.
struct KL_EXPORT GlowneOkno {
    QWidget *drawingArea = nullptr;
    std::function<void()> naFocus;
    // Repaints the window's background.
    void UaktualnijTlo();
};
KL_EXPORT GlowneOkno &GOkno();

} // namespace kl
