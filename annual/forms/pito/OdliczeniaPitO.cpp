#include "annual/forms/pito/OdliczeniaPitO.h"

#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/profile/YearProfile.h"

namespace kl {

namespace {

// The PIT/O totals of the taxpayer's column, deductions from income and
// from tax; the spouse's column is the next position. The older editions'
// positions are kept with them.
struct PozycjeSum {
    int rok;
    int zDochodu;
    int zPodatku;
};
constexpr PozycjeSum kPozycjeSum[] = {
    {2024, 42, 57}, {2023, 42, 56}, {2022, 46, 60}, {2021, 40, 54},
    {2020, 38, 52}, {2019, 34, 48}, {2018, 32, 46},
};

PozycjeSum pozycjeRoku()
{
    const int rok = profil().rok();
    for (const PozycjeSum &p : kPozycjeSum)
        if (p.rok == rok)
            return p;
    return kPozycjeSum[0];
}

// How many PIT/O the person attaches to that main return; an unknown return
// has no counter and is let through (it then finds no PIT/O).
std::optional<int> liczbaPitO(const FormularzZestawienie &z, int osoba, const QString &glowny)
{
    if (glowny == QLatin1String("PIT36"))
        return z.nPit36PitO[osoba];
    if (glowny == QLatin1String("PIT36L"))
        return z.nPit36LPitO[osoba];
    if (glowny == QLatin1String("PIT37"))
        return z.nPit37PitO[osoba];
    if (glowny == QLatin1String("PIT28"))
        return z.nPit28PitO[osoba];
    return std::nullopt;
}

} // namespace

Decimal ODLICZENIAPITO(int osoba, int rodzaj, const QString &glowny)
{
    const auto &z = oAktywneZestawienie();
    if (osoba < 1 || osoba > 2 || !z)
        return Decimal();
    // Spouses filing jointly keep both columns in the taxpayer's PIT/O.
    const bool wspolnie = z->nSklada == 2;
    const int wlasciciel = wspolnie ? 1 : osoba;
    if (const std::optional<int> ile = liczbaPitO(*z, wlasciciel, glowny); ile && *ile < 1)
        return Decimal();
    const auto pito = z->ZnajdzFormularz(wlasciciel, QStringLiteral("PITO"), 1, glowny);
    if (!pito)
        return Decimal();
    // A PIT/O on screen or being recomputed already holds current totals.
    if (pito != oAktywnyFormularzDane() && !pito->lUaktualniany)
        pito->Oblicz();
    const PozycjeSum p = pozycjeRoku();
    const int pozycja = rodzaj == 0 ? p.zDochodu : p.zPodatku;
    return pito->W(wspolnie ? pozycja + osoba - 1 : pozycja);
}

} // namespace kl
