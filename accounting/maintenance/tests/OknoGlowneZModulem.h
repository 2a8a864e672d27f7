#pragma once

#include "accounting/shell/okno/Okno.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"

#include <QWidget>

namespace kl::wertola::test {

// The program's main window, shown, with one module window open in it: what
// the maintenance runs ask the user to close first.
struct OknoGlowneZModulem {
    OknoGlowneZModulem()
    {
        glowne.Create();
        glowne.Show();
        auto *modul = new QWidget;
        modul->setWindowTitle(QStringLiteral("Kontrahenci"));
        glowne.dodajOkno(modul);
        publiczne().GOkno = &glowne;
    }

    Okno glowne{false};
};

} // namespace kl::wertola::test
