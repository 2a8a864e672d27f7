#include "suite/functions/zasoby/PULAZBIOROW.h"

#include "suite/functions/tables/FirmContext.h"

namespace kl {

void PULAZBIOROW::zamknijWszystkie()
{
    FirmContext *firma = FirmContext::current();
    if (!firma)
        return;
    firma->queries().clear();
    firma->areas().closeAll();
    firma->pool().release();
}

} // namespace kl
