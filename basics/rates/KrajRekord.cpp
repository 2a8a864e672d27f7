/*
 * Reads table KRAJ of the current firm into a list of KrajRekord objects, from which KodKraju
 * fills its repository.
 */
#include "basics/rates/KrajRekord.h"

#include "basics/rates/TabeleWalutIKrajow.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableFunctions.h"

namespace kl {

std::vector<KrajRekord> KrajRekord::inicjalizujRepozytorium()
{
    std::vector<KrajRekord> repozytorium;
    FirmContext *firma = FirmContext::current();
    // Without a firm, or when KRAJ cannot be opened, the list is empty, and KodKraju::ensureKraj()
    // will try again on its next call.
    if (!firma)
        return repozytorium;
    zadeklarujTabeleWalutIKrajow();
    WorkAreas::Selection wybor(firma->areas());
    if (OTWORZZBIOR(QStringLiteral("KRAJ")) < 0)
        return repozytorium;
    WorkArea *kraj = firma->areas().current();
    while (!kraj->eof()) {
        repozytorium.emplace_back(kraj->get(u"ALPHA3").text(), kraj->get(u"KRAJ").text(),
                                  kraj->get(u"NAZWA").text(), kraj->get(u"EN").text());
        if (!kraj->skip())
            break;
    }
    ZAMKNIJZBIOR();
    return repozytorium;
}

} // namespace kl
