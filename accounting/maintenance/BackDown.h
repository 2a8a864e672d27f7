#pragma once

#include "runtime/Export.h"
#include "suite/application/archiwa/AppBackDown.h"

#include <QString>

namespace kl::wertola {

// The restore of the firm's data over the restore engine, while the main
// window has no module window open. Before the firm folder is cleared the
// user may take an automatic archive of the current data (the forced
// close-down); when that archive fails, the restore stops and nothing is
// changed. The control table "Kontrola.dbf" always stays, and after a daily
// automatic archive also the folder's pictures and PDFs. Afterwards the
// program is pointed at an existing year (or the current year is created),
// the maintenance rebuilds every index file, the SQL copy is refreshed
// outside office mode and the company is loaded again.
class KL_EXPORT BackDown : public AppBackDown {
public:
    BackDown();

    bool lPytajCzyPrzedPrzywroceniemUtworzycKopie = true;

    static void initClass() { AppBackDown::initClass(); }

    // The program's loading of the company of the current data folders
    // (WYBIERZTAFIRME); none installed: nothing to reload.
    static std::function<void()> &WYBIERZTAFIRME();

    static constexpr const char *KOMUNIKAT_OKNA =
        "Należy zamknąć wszystkie okna, aby wykonać przywracanie kopii bezpieczeństwa.";
    static constexpr const char *PYTANIE_O_KOPIE =
        "Przed przywróceniem kopii bezpieczeństwa zalecane jest utworzenie automatycznej kopii "
        "bezpieczeństwa.\r\n\r\nCzy chcesz teraz wykonać kopię bezpieczeństwa?";

protected:
    bool przygotowanieDoPrzywroceniaKopiiBezpieczenstwa() override;
    void poZakonczeniu() override;
};

} // namespace kl::wertola
