/*
 * Turns a browse list into its selected work area, checking list, firm and area before WorkSpace
 * is dereferenced, and selects nothing when one is missing.
 */
#include "annual/wizards/ObszarListyKreatora.h"

#include "annual/shell/widgets/KLProstaPrzegladarka.h"
#include "runtime/workarea/WorkArea.h"
#include "suite/functions/tables/FirmContext.h"

namespace kl {

WorkArea *wybierzObszarListy(KLProstaPrzegladarka *lista)
{
    if (!lista)
        return nullptr;
    FirmContext *f = FirmContext::current();
    WorkArea *a = lista->obszar();
    if (!f || !a)
        return nullptr;
    f->areas().select(*lista->WorkSpace);
    return a;
}

} // namespace kl
