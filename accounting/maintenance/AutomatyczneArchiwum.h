#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl::wertola {

// The automatic archive of the firm root, taken by the maintenance at start
// and by the close-down at the end: a .zip in the program's "Archiwum"
// folder named by the firm folder and the time. The newest ten are kept.
class KL_EXPORT AutomatyczneArchiwum {
public:
    AutomatyczneArchiwum() = delete;

    static QString katalog();
    // The archive's path; empty with *blad on failure.
    static QString wykonaj(QString *blad);
    // Whether the options ask for an archive when the program ends: the key
    // "ArchiwumPrzyZakonczeniu" of the options' "[Opcje]" section, "1",
    // "T" or "tak".
    static bool przyZakonczeniu();

    static constexpr int ZACHOWYWANE = 10;
};

} // namespace kl::wertola
