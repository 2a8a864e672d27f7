#include "annual/engine/CPole.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/forms/pitmit/PitMIT.h"
#include "annual/profile/YearProfile.h"
#include "basics/identifiers/PESEL.h"
#include "runtime/Conversions.h"

namespace kl {

namespace {

// The identification positions and the elements of the filer's personal
// data they mirror: the identifier's choice, NIP and PESEL (position 1),
// then surname, first name and date of birth.
constexpr int kIdentyfikator[] = {14, 1, 13};
struct Lustro {
    int pozycja;
    int element;
};
constexpr Lustro kOsoba[] = {{6, 3}, {7, 4}, {8, 8}};
constexpr int kRok = 4;
constexpr int kLiczba = 5;
constexpr int kUrodzenie = 8;

bool zmianaIdentyfikacji(int pozycja)
{
    return pozycja == 1 || pozycja == kRok || pozycja == 6 || pozycja == 7 || pozycja == kUrodzenie;
}

int liczbaKopii(const FormularzZestawienie &z, int osoba, const FormularzDane &fd)
{
    return fd.cZalacznikDo == QStringLiteral("PIT36") ? z.nPit36PitMIT[osoba] : z.nPit36LPitMIT[osoba];
}

void identyfikatorDoZestawu(const FormularzDane &fd, DaneOsoby &dane)
{
    for (int sub = 1; sub <= 3; ++sub)
        dane[kIdentyfikator[sub - 1]] = fd.Pole(1, sub);
}

void identyfikatorZZestawu(FormularzDane &fd, const DaneOsoby &dane)
{
    for (int sub = 1; sub <= 3; ++sub)
        fd.TSub(1, sub, dane[kIdentyfikator[sub - 1]]);
}

// The birth date a PESEL chosen as the identifier codes. The older
// programs store it as their date text with the "-" taken out.
void urodzenieZPeselu(FormularzDane &fd, const pitmit::Wydanie &w)
{
    if (fd.WSub(1, 1) != Decimal(1) || fd.Pole(1, 3).trimmed().isEmpty())
        return;
    const QDate data = PESEL::data(fd.Pole(1, 3));
    if (w.dataJakoTekst)
        fd.T(kUrodzenie, dtoc(data).remove(QLatin1Char('-')));
    else
        fd.T(kUrodzenie, data);
}

// Copy 1 holds the person: an edit of the identification goes into the
// set, any other pass takes it from there.
void pierwszaKopia(FormularzDane &fd, FormularzZestawienie &z, DaneOsoby &dane, int pozycja,
                   const pitmit::Wydanie &w)
{
    if (zmianaIdentyfikacji(pozycja)) {
        if (pozycja == 1)
            urodzenieZPeselu(fd, w);
        identyfikatorDoZestawu(fd, dane);
        z.cRok = fd.Pole(kRok);
        for (const Lustro &l : kOsoba)
            dane[l.element] = fd.Pole(l.pozycja);
        return;
    }
    identyfikatorZZestawu(fd, dane);
    fd.T(kRok, z.cRok);
    for (const Lustro &l : kOsoba)
        fd.T(l.pozycja, dane[l.element]);
}

// A later copy shares only the identifier and the year; its surname, first
// name and date of birth stay its own.
void dalszaKopia(FormularzDane &fd, const FormularzZestawienie &z, DaneOsoby &dane, int pozycja)
{
    if (pozycja == 1)
        identyfikatorDoZestawu(fd, dane);
    else
        identyfikatorZZestawu(fd, dane);
    fd.T(kRok, z.cRok);
}

// Edition 1 on screen: a row's position 12 takes a value only while its
// position 11 says 1.
void wierszeWydania1(FormularzDane &fd)
{
    if (oAktywnyFormularzDane().get() != &fd)
        return;
    for (int r = 1; r <= 4; ++r) {
        const bool otwarta = fd.WSub(11, r) == Decimal(1);
        if (fd.aPole.size() > 11 && r <= static_cast<int>(fd.aPole[11].size()))
            if (CPole *p = fd.aPole[11][static_cast<size_t>(r - 1)].Kontrolka())
                p->editable = otwarta;
        if (!otwarta)
            fd.TSub(12, r, QString());
    }
}

} // namespace

void OBLICZFORMULARZDANEPITMIT(FormularzDane &fd, int pozycja, int, bool automatycznie)
{
    FormularzZestawienie *z = fd.Zestawienie();
    if (!z)
        return;
    const int osoba = fd.KtoSklada();
    // A store read with no person of the set has nobody to mirror.
    if (osoba != 1 && osoba != 2)
        return;
    const pitmit::Wydanie &w = pitmit::wydanie(profil().rok());

    if (w.numerReferencyjny)
        fd.UwzglednijNumerReferencyjny();
    if (automatycznie)
        fd.T(kLiczba, str(Decimal(liczbaKopii(*z, osoba, fd)), 2));

    DaneOsoby &dane = z->aDaneOsobowe[osoba];
    if (fd.nZalacznikNr.value_or(0) > 1)
        dalszaKopia(fd, *z, dane, pozycja);
    else
        pierwszaKopia(fd, *z, dane, pozycja, w);

    if (w.wydanie1)
        wierszeWydania1(fd);
}

} // namespace kl
