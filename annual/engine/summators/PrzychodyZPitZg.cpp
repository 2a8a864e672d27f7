/*
 * Scans the form data of the active set once and adds up three amounts from each matching
 * attachment, at positions chosen by the return's name. An unlisted name selects no positions, so
 * the sums stay zero.
 */
#include "annual/engine/summators/PrzychodyZPitZg.h"

#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"

#include <vector>

namespace kl {

std::array<Decimal, 3> POBIERZPRZYCHODIKOSZTYIPODATEKZPITZG(int osoba, const QString &zwrot)
{
    std::array<Decimal, 3> wynik{};
    std::vector<int> pozycje;
    if (zwrot == QLatin1String("PIT36L"))
        pozycje = {27};
    else if (zwrot == QLatin1String("PIT38"))
        pozycje = {29, 31};
    else if (zwrot == QLatin1String("PIT39"))
        pozycje = {33};
    const std::shared_ptr<FormularzZestawienie> z = oAktywneZestawienie();
    if (!z)
        return wynik;
    for (const auto &f : z->aFormularzDane) {
        if (!f || f->cFormularz != QLatin1String("PITZG") || f->KtoSklada() != osoba || f->cInfo != zwrot)
            continue;
        for (const int p : pozycje) {
            wynik[0] += f->WSub(p, 2);
            wynik[1] += f->WSub(p, 3);
            // The tax stands one position after the revenue and cost: PIT38 reads positions 29 and
            // 31 above, and 30 and 32 here.
            wynik[2] += f->W(p + 1);
        }
    }
    return wynik;
}

} // namespace kl
