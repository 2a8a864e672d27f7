#include "basics/warehouse/FunkcjeMagazynu.h"

#include "suite/functions/tables/FirmContext.h"

namespace kl {

Decimal FunkcjeMagazynu::rodzajDokumentu(const Value &rodzaj)
{
    if (rodzaj.isNumber())
        return rodzaj.number();
    FirmContext *firma = FirmContext::current();
    const WorkArea *obszar = firma ? firma->areas().current() : nullptr;
    if (!obszar)
        return 0;
    const int pole = obszar->fieldPos(u"TYP_FAKT");
    return pole > 0 ? obszar->get(pole).number() : Decimal(0);
}

bool FunkcjeMagazynu::wartosciDokumentuZapisaneWWalucieObcej(const Value &rodzaj)
{
    const Decimal r = rodzajDokumentu(rodzaj);
    return r == Decimal(21) || r == Decimal(22) || r == Decimal(23);
}

bool FunkcjeMagazynu::podatnikiemJestNabywca(const Value &rodzaj)
{
    const Decimal r = rodzajDokumentu(rodzaj);
    return r == Decimal(2) || r == Decimal(9);
}

} // namespace kl
