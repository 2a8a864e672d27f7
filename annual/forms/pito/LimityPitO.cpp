/*
 * Looks forms up in the open set to tell how much tax is left for the child relief: the second
 * function starts from the first one's amount and takes the PIT/O's earlier deductions off it.
 */
#include "annual/forms/pito/LimityPitO.h"

#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"

namespace kl {

Decimal LIMITZPODATKUPITO(int osoba, const QString &formularz)
{
    const auto &z = oAktywneZestawienie();
    const auto fd = z ? z->ZnajdzFormularz(osoba, formularz) : nullptr;
    if (!fd)
        return Decimal();
    if (formularz == QLatin1String("PIT36"))
        return fd->W(291);
    if (formularz == QLatin1String("PIT36L"))
        return fd->W(77);
    if (formularz == QLatin1String("PIT37"))
        return fd->W(130) + fd->W(132);
    if (formularz == QLatin1String("PIT28"))
        return fd->W(227);
    return Decimal();
}

Decimal LIMITNADZIECIPOLICZPITO(int osoba, const QString &formularz)
{
    Decimal kwota = LIMITZPODATKUPITO(osoba, formularz);
    const auto &z = oAktywneZestawienie();
    const auto pito = z ? z->ZnajdzFormularz(osoba, QStringLiteral("PITO"), 1, formularz) : nullptr;
    if (!pito)
        return Decimal();
    // The deductions before the child relief take their part of the tax first.
    for (int pozycja = 44; pozycja <= 47; ++pozycja) {
        // The cap comes before the read, so W gives the capped value. With 1000 of tax, 700 in
        // position 44 and 500 in 45, position 45 is cut to 300 and nothing is left.
        pito->Ogr(pozycja, kwota);
        kwota -= pito->W(pozycja);
    }
    return kwota;
}

Decimal WPISANEODLICZENIEZTYTULUDZIECIPITO(int osoba, const QString &formularz)
{
    const auto &z = oAktywneZestawienie();
    if (!z)
        return Decimal();
    // A joint return keeps both parents' relief in the taxpayer's PIT/O.
    const int wlasciciel = z->nSklada == 2 ? 1 : osoba;
    const auto pito = z->ZnajdzFormularz(wlasciciel, QStringLiteral("PITO"), 1, formularz);
    if (!pito)
        return Decimal();
    // In a joint return person 2 reads position 51; nSklada 3 reads 50 for either person.
    return pito->W(z->nSklada == 3 ? 50 : 50 + osoba - 1);
}

} // namespace kl
