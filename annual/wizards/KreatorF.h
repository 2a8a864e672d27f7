#pragma once

#include "annual/compose/Kreator.h"
#include "runtime/Export.h"

namespace kl {

// The base of the wizards that write into the open set: after a write the
// form on screen is brought up to date, and a closed wizard hands the focus
// back to the main window.
class KL_EXPORT KreatorF : public Kreator {
public:
    // For a subclass without an init of its own.
    KreatorF &INIT(const QString &tytul, QSize rozmiar, const Value &trzeci = Value(),
                   const QString &naglowek = {}, bool wysrodkuj = false);
    static void INITCLASS();

    // Recomputes the shown form's data, runs every page's change rules and
    // redraws the page of the selected tab.
    KreatorF &OdswiezFormularz();
    bool destroy() override;
};

} // namespace kl
