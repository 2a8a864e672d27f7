#pragma once

#include "runtime/Export.h"
#include "suite/application/archiwa/AppBackUp.h"

#include <QString>

namespace kl::wertola {

// The user's backup of the firm's data over the backup engine: the whole
// firm folder with its subfolders, while the main window has no module
// window open (or there is no main window). The temporary folder of the
// program is emptied first; a backup written records today as the last
// backup (ArchiwumOstatnie, and the start-up reminder's own date). In office
// mode the engine leaves SQL alone.
class KL_EXPORT BackUp : public AppBackUp {
public:
    // docelowy: the archive to write at once ("zip" added when it has no
    // extension of an archive); empty opens the engine's window.
    explicit BackUp(const QString &docelowy = {});

    static void initClass() { AppBackUp::initClass(); }

    static constexpr const char *KOMUNIKAT_OKNA =
        "Należy zamknąć wszystkie okna, aby wykonać kopię bezpieczeństwa.";

protected:
    void przedRozpoczeciem() override;
    void poZakonczeniu() override;
};

} // namespace kl::wertola
