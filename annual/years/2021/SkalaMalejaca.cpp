/*
 * Computes income tax on a base by bracket, then subtracts a reducing amount that is interpolated
 * linearly on two stretches of the base. The thresholds are fixed here, while the first rate and
 * the amounts come from the caller's SkalaMalejaca.
 */
#include "annual/years/2021/SkalaMalejaca.h"

#include <algorithm>

namespace kl::rok2021 {

namespace {

const Decimal kDolna(8000);
const Decimal kSrodkowa(13000);
const Decimal kProg(85528);
const Decimal kGorna(127000);
const Decimal kStawka2(32);

// The quotient held exactly where it ends, else to twelve places, which
// leaves the whole-złoty rounding of the forms untouched.
Decimal iloraz(const Decimal &licznik, const Decimal &mianownik)
{
    const int miejsca = std::min(std::max(licznik.scale() + 6, 12), Decimal::MaxScale);
    // Dereferenced unchecked, so the divisor must not be zero; the callers here pass 100, 5000 and
    // 41472.
    return *licznik.divided(mianownik, miejsca);
}

Decimal procent(const Decimal &kwota, const Decimal &stawka)
{
    return iloraz(kwota * stawka, Decimal(100));
}

} // namespace

Decimal progSkaliMalejacej()
{
    return kProg;
}

Decimal kwotaZmniejszajaca(const Decimal &podstawa, const SkalaMalejaca &s)
{
    if (podstawa <= kDolna)
        return s.kwotaPelna;
    // With amounts 1360 and 525.12, a base of 10000 gives 1360 - 834.88 * 2000 / 5000 = 1026.048.
    if (podstawa <= kSrodkowa)
        return s.kwotaPelna -
               iloraz((s.kwotaPelna - s.kwotaSrednia) * (podstawa - kDolna), kSrodkowa - kDolna);
    if (podstawa <= kProg)
        return s.kwotaSrednia;
    if (podstawa <= kGorna)
        return s.kwotaSrednia - iloraz(s.kwotaSrednia * (podstawa - kProg), kGorna - kProg);
    return Decimal(0);
}

Decimal podatekWgSkaliMalejacej(const Decimal &podstawa, const SkalaMalejaca &s)
{
    Decimal podatek = podstawa <= kProg ? procent(podstawa, s.stawka1)
                                        : procent(podstawa - kProg, kStawka2) + s.podatekProgu;
    podatek = podatek - kwotaZmniejszajaca(podstawa, s);
    // A base of 5000 at 17 per cent gives 850 - 1360, which becomes 0.
    if (podatek < Decimal(0))
        podatek = Decimal(0);
    return podatek.normalized();
}

} // namespace kl::rok2021
