#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {
class OknoModalne;
}

namespace kl::wertola {

// The choice shown at check-out when a working copy of the firm is found
// that was not sent back: the server's data, the local data, or a stop.
class KL_EXPORT OknoDanychLokalnych {
public:
    struct Dane {
        QString nazwa;         // the archive's name
        int plikiSerwera = -1; // below 0: not shown
        QString dataSerwera;   // empty: not shown
        int plikiLokalne = -1;
        QString dataLokalna;
        bool niekompletne = false; // the copy has no "Tabele" folder
    };

    OknoDanychLokalnych() = delete;

    // Shows the window and waits until it is gone: "S" for the server's
    // data, "L" for the local data, "W" for the stop, empty when it was
    // closed otherwise (or no window could be shown).
    static QString pokaz(const Dane &dane);
    // The window while it is shown (tests look at and press it); null else.
    static OknoModalne *biezace();
};

} // namespace kl::wertola
