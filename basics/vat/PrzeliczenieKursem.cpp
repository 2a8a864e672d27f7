#include "basics/vat/PrzeliczenieKursem.h"

#include "basics/rates/Waluta.h"
#include "suite/functions/Rounding.h"

namespace kl {

namespace {

// Decimals kept between the division and the rounding to the grosz.
constexpr int kDokladnosc = 10;

Decimal wbudowanePrzelicz(const Decimal &kwota, const Decimal &kurs, const QString &waluta)
{
    if (Waluta::krajowa(waluta))
        return ZAOKRAGLIJ(kwota, 2);
    const Decimal wynik = (kwota * kurs).divided(Waluta::przelicznik(waluta), kDokladnosc).value_or(kwota);
    return ZAOKRAGLIJ(wynik, 2);
}

Decimal wbudowanePrzeliczOdwrotnie(const Decimal &kwota, const Decimal &kurs, const QString &waluta)
{
    if (kurs.isZero())
        return ZAOKRAGLIJ(kwota, 2);
    const Decimal wynik = *kwota.divided(kurs, kDokladnosc) * Waluta::przelicznik(waluta);
    return ZAOKRAGLIJ(wynik, 2);
}

struct Haki {
    PrzeliczenieKursem::Funkcja przelicz = wbudowanePrzelicz;
    PrzeliczenieKursem::Funkcja przeliczOdwrotnie = wbudowanePrzeliczOdwrotnie;
};

Haki &haki()
{
    static Haki h;
    return h;
}

} // namespace

Decimal PrzeliczenieKursem::przelicz(const Decimal &kwota, const Decimal &kurs, const QString &waluta)
{
    return haki().przelicz(kwota, kurs, waluta);
}

Decimal PrzeliczenieKursem::przeliczOdwrotnie(const Decimal &kwota, const Decimal &kurs,
                                              const QString &waluta)
{
    return haki().przeliczOdwrotnie(kwota, kurs, waluta);
}

void PrzeliczenieKursem::ustaw(Funkcja przelicz, Funkcja przeliczOdwrotnie)
{
    haki().przelicz = przelicz ? std::move(przelicz) : Funkcja(wbudowanePrzelicz);
    haki().przeliczOdwrotnie =
        przeliczOdwrotnie ? std::move(przeliczOdwrotnie) : Funkcja(wbudowanePrzeliczOdwrotnie);
}

} // namespace kl
