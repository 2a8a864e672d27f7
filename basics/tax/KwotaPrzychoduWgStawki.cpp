/*
 * Finds the booked amount for a lump-sum rate: the rate is matched to a position of the rate list,
 * and STAWKARYCZALTUCOMBODOBAZA turns that position into the number passed to wartoscKsiegowa.
 * Position 6, for example, asks for 7.
 */
#include "basics/tax/StawkiRyczaltu.h"

#include "basics/documents/FunkcjeKsiegowe.h"

namespace kl {

Decimal KWOTAPRZYCHODUOPODATKOWAWGSTAWKI(const Decimal &stawka)
{
    const Value struktura = POBIERZSTRUKTURERYCZALTU();
    Value stawki = Value::array();
    POBIERZSTAWKI(stawki);
    const QLatin1String polaStawek("STAWKAR");
    for (const Value &para : struktura.items()) {
        const QString nazwa = para.items()[0].text();
        // Unused rates are dropped here, so asking for rate 0 ends in the final 0 instead of
        // matching an empty position.
        if (para.items()[1].number().isZero() || nazwa.isEmpty())
            continue;
        // The list position is the name's last digit; sum columns never match.
        const int n = QStringView(nazwa).right(1).toInt();
        if (QStringView(nazwa).chopped(1) != polaStawek || n < 1 || size_t(n) > stawki.size())
            continue;
        if (stawki.items()[size_t(n - 1)].number() == stawka)
            return FunkcjeKsiegowe::wartoscKsiegowa(STAWKARYCZALTUCOMBODOBAZA(n));
    }
    return 0;
}

} // namespace kl
