#include "annual/forms/pitd/UslugiPitD.h"

#include "annual/engine/CPole.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzDanePole.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/sections/SekcjeNipPesel.h"
#include "runtime/Conversions.h"
#include "suite/functions/Dialogs.h"

#include <utility>

namespace kl {

namespace {

// The returns a PIT/D can be filed with, by their code in the binding.
constexpr int kPit28 = 1;
constexpr int kPit36 = 2;
constexpr int kPit37 = 3;

// The PIT/D's base position of each deduction group: the interest relief,
// the deduction from income and the deduction from tax.
constexpr int kBazaUlgiOdsetkowej = 10;
constexpr int kBazaOdDochodu = 20;
constexpr int kBazaOdPodatku = 29;

// The owner's column and the other spouse's column of every position that
// follows the owner.
constexpr std::pair<int, int> kKolumnyWlasciciela[] = {{4, 7},   {5, 8},   {6, 9},   {13, 14}, {15, 16},
                                                       {23, 24}, {25, 26}, {32, 33}, {34, 35}};

int kodZeznania(const QString &formularz)
{
    if (formularz == QLatin1String("PIT28"))
        return kPit28;
    if (formularz == QLatin1String("PIT36"))
        return kPit36;
    if (formularz == QLatin1String("PIT37"))
        return kPit37;
    return 0;
}

bool maZeznanie(const FormularzZestawienie &z, int osoba, int kod)
{
    if (osoba < 1 || osoba > 2)
        return false;
    switch (kod) {
    case kPit28:
        return z.lPit28[osoba];
    case kPit36:
        return z.lPit36[osoba];
    case kPit37:
        return z.lPit37[osoba];
    default:
        return false;
    }
}

bool ma3637(const FormularzZestawienie &z, int osoba)
{
    return z.lPit36[osoba] || z.lPit37[osoba];
}

// Whether a return of the kind can take the PIT/D's amounts, and whether
// the spouses' request (filing separately) divides them.
bool aktywnyDlaPit28(const FormularzZestawienie &z)
{
    return (z.nSklada >= 2 && (z.lPit28[1] || z.lPit28[2])) || z.lPit28[1];
}

bool aktywnyDlaPit3637(const FormularzZestawienie &z)
{
    return (z.nSklada >= 2 && (ma3637(z, 1) || ma3637(z, 2))) || ma3637(z, 1);
}

bool wniosekDlaPit28(const FormularzZestawienie &z)
{
    return z.nSklada == 3 && (z.lPit28[1] || z.lPit28[2]);
}

bool wniosekDlaPit3637(const FormularzZestawienie &z)
{
    return z.nSklada == 3 && (ma3637(z, 1) || ma3637(z, 2));
}

FormularzZestawienie *zestawDla(const FormularzDane &fd)
{
    if (FormularzZestawienie *z = fd.Zestawienie())
        return z;
    return oAktywneZestawienie().get();
}

// The new owner takes over the owner's column of the PIT/D.
void pitDBedzieTerazDolaczonyDo(FormularzZestawienie &z, int osoba)
{
    const auto pitd = z.ZnajdzFormularz(std::nullopt, QStringLiteral("PITD"));
    if (z.nPitDKogo == osoba)
        return;
    z.nPitDKogo = osoba;
    if (!pitd)
        return;
    for (const auto &[wlasciciel, drugi] : kKolumnyWlasciciela)
        pitd->ZamienZawartosc(wlasciciel, drugi);
}

QString zlacz(std::initializer_list<QString> czesci)
{
    QString tekst;
    for (const QString &c : czesci)
        tekst = tekst.isEmpty() ? c : tekst + QLatin1Char(' ') + c;
    return tekst;
}

// The other spouse's identifier, names and office, spread over as many
// sub-fields as the return gives the box.
void wypiszMalzonka(FormularzDane &fd, int pozycja, int malzonek)
{
    const FormularzZestawienie *z = fd.Zestawienie();
    if (!z)
        return;
    const DaneOsoby &d = z->aDaneOsobowe[malzonek];
    const QString id = NIPLUBPESEL(fd, malzonek);
    const int ile = fd.PoleLiczbaSub(pozycja);
    if (ile == 1) {
        fd.TSub(pozycja, 1, zlacz({id, d[3], d[4], d[2]}));
    } else if (ile == 2) {
        fd.TSub(pozycja, 1, zlacz({id, d[3], d[4]}));
        fd.TSub(pozycja, 2, d[2]);
    } else if (ile >= 3) {
        fd.TSub(pozycja, 1, id);
        fd.TSub(pozycja, 2, zlacz({d[3], d[4]}));
        fd.TSub(pozycja, 3, d[2]);
        for (int s = 4; s <= ile; ++s)
            fd.TSub(pozycja, s, QString());
    }
}

void wyczysc(FormularzDane &fd, int pozycja)
{
    for (int s = 1; s <= fd.PoleLiczbaSub(pozycja); ++s)
        fd.TSub(pozycja, s, QString());
}

} // namespace

Decimal ODLICZENIAPITD(int osoba, int rodzaj, int powiazanie)
{
    const auto &z = oAktywneZestawienie();
    if (!z || !z->lPitD)
        return Decimal();
    const auto pitd = z->ZnajdzFormularz(std::nullopt, QStringLiteral("PITD"));
    if (!pitd)
        return Decimal();
    // On a PIT/D owned by the spouse the filer stands in the second column.
    const int kolumna = z->nPitDKogo != 1 ? 3 - osoba : osoba;
    int przesuniecie = 0;
    if (powiazanie == 2) {
        if (aktywnyDlaPit28(*z))
            przesuniecie = wniosekDlaPit28(*z) ? 2 + kolumna : 1;
    } else if (aktywnyDlaPit3637(*z)) {
        przesuniecie = wniosekDlaPit3637(*z) ? 4 + kolumna : 2;
    }
    if (przesuniecie == 0)
        return Decimal();
    const int baza = rodzaj == 0 ? kBazaUlgiOdsetkowej : rodzaj == 1 ? kBazaOdDochodu : kBazaOdPodatku;
    return pitd->W(baza + przesuniecie);
}

bool OBSLUZZMIANEPOLDOLACZENIAPITD(FormularzDane &fd, int osoba, int zmieniona, int pozycjaKto,
                                   int pozycjaGdzie)
{
    FormularzZestawienie *z = zestawDla(fd);
    if ((zmieniona != pozycjaKto && zmieniona != pozycjaGdzie) || !z || !z->lPitD)
        return false;
    bool zmieniono = false;
    if (zmieniona == pozycjaKto) {
        // Only spouses filing separately can move the PIT/D to the other one;
        // otherwise the box is rewritten from the binding.
        if (z->nSklada == 3) {
            const int wlasciciel = fd.Pole(pozycjaKto) == QLatin1String("2") ? 3 - osoba : osoba;
            if (wlasciciel != z->nPitDKogo) {
                for (int kod : {kPit28, kPit36, kPit37})
                    if (maZeznanie(*z, wlasciciel, kod)) {
                        z->nPitDGdzie = kod;
                        pitDBedzieTerazDolaczonyDo(*z, wlasciciel);
                        zmieniono = true;
                        break;
                    }
            }
        }
    } else {
        int kod = static_cast<int>(val(fd.Pole(pozycjaGdzie)).toInt64());
        if (kod == 0)
            kod = kodZeznania(fd.cFormularz);
        if (kod >= kPit28 && kod <= kPit37 && maZeznanie(*z, z->nPitDKogo, kod)) {
            z->nPitDGdzie = kod;
            zmieniono = true;
        }
    }
    return zmieniono;
}

void OBSLUZZMIANEPOLDOLACZENIAFORMULARZA(FormularzDane &fd, int osoba, int pozycjaKto, int pozycjaGdzie,
                                         int pozycjaMalzonka, bool naEkranie)
{
    const FormularzZestawienie *z = zestawDla(fd);
    const int kod = kodZeznania(fd.cFormularz);
    if (z && z->lPitD && (z->nPitDKogo != osoba || z->nPitDGdzie != kod)) {
        fd.T(pozycjaKto, z->nPitDKogo == osoba ? QStringLiteral("1") : QStringLiteral("2"));
        fd.T(pozycjaGdzie, str(Decimal(z->nPitDGdzie)));
        if (z->nPitDKogo == 3 - osoba)
            wypiszMalzonka(fd, pozycjaMalzonka, 3 - osoba);
        else
            wyczysc(fd, pozycjaMalzonka);
    } else {
        if (naEkranie && !fd.Pole(pozycjaKto).trimmed().isEmpty() &&
            fd.Pole(pozycjaGdzie).trimmed().isEmpty())
            POWIADOMIENIE(QStringLiteral("PIT/D jest dołączony do obecnego zeznania,\r\npole nie zostanie "
                                         "zaznaczone."));
        fd.T(pozycjaKto, QString());
        fd.T(pozycjaGdzie, QString());
        wyczysc(fd, pozycjaMalzonka);
    }
    // The box only ever shows the binding; nobody types into it.
    if (naEkranie)
        for (int s = 1; s <= fd.PoleLiczbaSub(pozycjaMalzonka); ++s)
            if (CPole *pole = fd.aPole[static_cast<size_t>(pozycjaMalzonka - 1)][static_cast<size_t>(s - 1)]
                                  .Kontrolka())
                pole->editable = false;
}

} // namespace kl
