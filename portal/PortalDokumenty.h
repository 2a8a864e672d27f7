#pragma once

#include "runtime/Export.h"

#include <QString>

#include <functional>

namespace kl {

// The portal's answer to a deleted document, which the shared library reaches
// by the name "PortalApi:UsunDokument" (it has no link to this library).
class KL_EXPORT PortalDokumenty {
public:
    PortalDokumenty() = delete;

    // What the portal link offers here: the login state and the two patch
    // calls of the portal component, each true when the portal took it. The
    // login and the component wrapper install them; until then nobody is
    // logged in and nothing is sent.
    struct Polaczenie {
        std::function<bool()> jestZalogowany;
        std::function<bool(const QString &uid, const QString &tresc)> PatchLedgerEntry;
        std::function<bool(const QString &uid, const QString &tresc)> PatchDocument;
    };
    static void ustawPolaczenie(Polaczenie polaczenie);

    // On the current row of the selected work area: when it has UID and
    // UID_SYNC, UID_SYNC is 1 or 2 and the user is logged in, tells the
    // portal that the document is no longer synchronised, the ledger entry
    // first; a refused ledger-entry patch stops there. The row is not changed.
    static void UsunDokument();
    // The text both patches carry for that identifier.
    static QString trescPatcha(const QString &uid);

    // Registers UsunDokument under "PortalApi:UsunDokument"; runs when the
    // library is loaded.
    static void zarejestruj();
};

} // namespace kl
