#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/sections/SprawdzanieIdentyfikatorow.h"
#include "annual/forms/pitds/PitDS.h"
#include "annual/profile/YearProfile.h"
#include "runtime/Conversions.h"

namespace kl {

namespace {

constexpr int kWiersze = 3;

// The identification positions and the element of the filer's personal data
// each mirrors; the year (position 2) is the set's own member.
struct Lustro {
    int pozycja;
    int element;
};
constexpr Lustro kIdentyfikacja[] = {{1, 1}, {4, 3}, {5, 4}, {6, 8}};
constexpr int kRok = 2;
constexpr int kNumer = 3;

bool zmianaIdentyfikacji(int pozycja)
{
    return pozycja == 1 || pozycja == kRok || pozycja == 4 || pozycja == 5 || pozycja == 6;
}

// Step 1: an edit of the identification goes into the set; any other pass
// takes it from there, so every form of the set shows one person.
void identyfikacja(FormularzDane &fd, FormularzZestawienie &z, int osoba, int pozycja)
{
    DaneOsoby &dane = z.aDaneOsobowe[osoba];
    if (zmianaIdentyfikacji(pozycja)) {
        for (const Lustro &l : kIdentyfikacja)
            dane[l.element] = fd.Pole(l.pozycja);
        z.cRok = fd.Pole(kRok);
        return;
    }
    for (const Lustro &l : kIdentyfikacja)
        fd.T(l.pozycja, dane[l.element]);
    fd.T(kRok, z.cRok);
}

int liczbaKopii(const FormularzZestawienie &z, int osoba, const QString &glowny)
{
    return glowny == QLatin1String("PIT36") ? z.nPit36PitDS[osoba] : z.nPit36LPitDS[osoba];
}

// The section number as the list of part E writes it: two digits, none for 0.
void numerDzialu(FormularzDane &fd, int pozycja, int wiersz)
{
    const Decimal numer = fd.WSub(pozycja, wiersz);
    fd.TSub(pozycja, wiersz, numer.isZero() ? QString() : strZero(numer, 2));
}

void czescB(FormularzDane &fd)
{
    for (int r = 1; r <= kWiersze; ++r) {
        numerDzialu(fd, 9, r);
        fd.PSub(13, r, fd.WSub(11, r) - fd.WSub(12, r));
    }
}

// The amount times the share in per cent; the quotient by 100 is exact at
// these places, PSub then writes the positions' two decimals.
Decimal czesc(const Decimal &kwota, const Decimal &udzial)
{
    return (kwota * udzial).divided(Decimal(100), Decimal::MaxScale).value_or(Decimal());
}

// The taxpayer's parts follow the total and the share only in the row just
// edited there; elsewhere they keep what the user typed over them.
void czescC(FormularzDane &fd, int pozycja, int subPole)
{
    for (int r = 1; r <= kWiersze; ++r) {
        numerDzialu(fd, 16, r);
        if (r == subPole) {
            const Decimal udzial = fd.WSub(18, r);
            if (pozycja == 19 || pozycja == 18)
                fd.PSub(20, r, czesc(fd.WSub(19, r), udzial));
            if (pozycja == 21 || pozycja == 18)
                fd.PSub(22, r, czesc(fd.WSub(21, r), udzial));
        }
        fd.PSub(23, r, fd.WSub(19, r) - fd.WSub(21, r));
        fd.PSub(24, r, fd.WSub(20, r) - fd.WSub(22, r));
    }
}

// Part D lives on copy 1 and sums every copy; the others carry zeros.
void czescD(FormularzDane &fd, const FormularzZestawienie &z, int osoba)
{
    const bool pierwsza = fd.nZalacznikNr == 1;
    const std::array<Decimal, 4> sumy =
        pierwsza ? OBLICZSUMYPITDS(z, osoba, fd.cZalacznikDo.value_or(QString())) : std::array<Decimal, 4>{};
    for (int i = 0; i < 4; ++i)
        fd.P(25 + i, sumy[static_cast<size_t>(i)]);
}

// The older edition's positions 29 and 30: copy 1 takes 2 where nothing is
// chosen, the other copies none.
void pozycje29i30(FormularzDane &fd)
{
    for (int pozycja : {29, 30}) {
        if (fd.nZalacznikNr != 1)
            fd.P(pozycja, Decimal(0));
        else if (fd.W(pozycja).isZero())
            fd.P(pozycja, Decimal(2));
    }
}

} // namespace

void OBLICZFORMULARZDANEPITDS(FormularzDane &fd, int pozycja, int subPole, bool reguly)
{
    FormularzZestawienie *z = fd.Zestawienie();
    if (!z)
        return;
    const pitds::Wydanie &w = pitds::wydanie(profil().rok());
    const int osoba = fd.KtoSklada();
    // A store read with no person of the set has nobody to mirror.
    if (osoba != 1 && osoba != 2)
        return;

    identyfikacja(fd, *z, osoba, pozycja);
    if (w.numerReferencyjny)
        fd.UwzglednijNumerReferencyjny();
    if (!reguly)
        return;

    if (pozycja == 1)
        FORMULARZDANESPRAWDZNIP(fd, 1, 1);
    const QString glowny = fd.cZalacznikDo.value_or(QString());
    const int numer = w.liczbaKopiiWPoz3 ? liczbaKopii(*z, osoba, glowny) : fd.nZalacznikNr.value_or(0);
    fd.T(kNumer, str(Decimal(numer), 2));
    czescB(fd);
    czescC(fd, pozycja, subPole);
    czescD(fd, *z, osoba);
    if (w.pozycje29i30)
        pozycje29i30(fd);
}

std::array<Decimal, 4> OBLICZSUMYPITDS(const FormularzZestawienie &zestaw, int osoba,
                                       const QString &cFormularzGlowny)
{
    std::array<Decimal, 4> wynik{};
    if (osoba != 1 && osoba != 2)
        return wynik;
    Decimal przychod, koszty;
    const int n = liczbaKopii(zestaw, osoba, cFormularzGlowny);
    for (int k = 1; k <= n; ++k) {
        const auto kopia = zestaw.ZnajdzFormularz(osoba, QStringLiteral("PITDS"), k, cFormularzGlowny);
        if (!kopia)
            continue;
        for (int r = 1; r <= kWiersze; ++r) {
            przychod += kopia->WSub(11, r);
            koszty += kopia->WSub(12, r);
        }
        for (int r = 1; r <= kWiersze; ++r) {
            przychod += kopia->WSub(20, r);
            koszty += kopia->WSub(22, r);
        }
    }
    const Decimal dochod = przychod - koszty;
    wynik[0] = przychod;
    wynik[1] = koszty;
    if (dochod >= Decimal(0))
        wynik[2] = dochod;
    else
        wynik[3] = -dochod;
    return wynik;
}

std::array<Decimal, 4> OBLICZSUMYPITDS(int osoba, const QString &cFormularzGlowny)
{
    const auto &z = oAktywneZestawienie();
    return z ? OBLICZSUMYPITDS(*z, osoba, cFormularzGlowny) : std::array<Decimal, 4>{};
}

} // namespace kl
