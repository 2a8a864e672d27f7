#include "annual/engine/sections/PodatekWgSkali.h"

#include "annual/profile/YearProfile.h"

#include <algorithm>
#include <stdexcept>

namespace kl {

namespace {

// Rate × amount / 100 held exactly: two more decimals than the product has.
Decimal procent(const Decimal &kwota, const Decimal &stawka)
{
    const Decimal iloczyn = kwota * stawka;
    const int miejsca = std::min(iloczyn.scale() + 2, Decimal::MaxScale);
    return *iloczyn.divided(Decimal(100), miejsca);
}

} // namespace

Decimal OBLICZPODATEKWGSKALI(const Decimal &podstawa, const SkalaPodatku &skala)
{
    Decimal podatek;
    if (podstawa <= skala.prog)
        podatek = procent(podstawa, skala.stawka1) - skala.kwotaZmniejszajaca;
    else
        podatek =
            procent(podstawa - skala.prog, skala.stawka2) + skala.podatekProgu - skala.kwotaZmniejszajaca;
    if (podatek < Decimal(0))
        podatek = Decimal(0);
    return podatek.normalized();
}

Decimal OBLICZPODATEKWGSKALI(const Decimal &podstawa)
{
    return profil().warianty().podatekWgSkali.wpis(podstawa);
}

Decimal rok2024::OBLICZPODATEKWGSKALI(const Decimal &podstawa)
{
    const std::optional<SkalaPodatku> skala = profil().skalaPodatku();
    // A year whose scale is not the model's picks a computation of its own.
    if (!skala)
        throw std::logic_error("the tax year's program computes its scale in a variant of its own: " +
                               profil().rokTekst().toStdString());
    return OBLICZPODATEKWGSKALI(podstawa, *skala);
}

} // namespace kl
