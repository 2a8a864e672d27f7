#include "annual/forms/pit37/Pit37.h"
#include "annual/forms/pit37/Pit37Obliczenia.h"

#include "annual/document/Serializator.h"
#include "annual/engine/CPole.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzDanePole.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/sections/SprawdzanieIdentyfikatorow.h"
#include "annual/forms/ordzu/UslugiOrdZU.h"
#include "annual/forms/pitd/UslugiPitD.h"
#include "basics/identifiers/PESEL.h"

namespace kl {

namespace {

// A position of the identification and the element of the person's
// personal data it mirrors: the taxpayer column, and the spouse column.
struct Lustro {
    int podatnik;
    int malzonek;
    int element;
};
constexpr Lustro kDaneIdentyfikacyjne[] = {
    {10, 22, 3},  {11, 23, 4},  {12, 24, 8},  {13, 25, 24}, {14, 26, 15}, {15, 27, 16},
    {16, 28, 17}, {17, 29, 18}, {18, 30, 19}, {19, 31, 20}, {20, 32, 21}, {21, 33, 22},
};
// Sub-fields 1 to 3 of an identifier position: which one is given, NIP, PESEL.
constexpr int kElementyIdentyfikatora[] = {14, 1, 13};

constexpr int kIdentyfikatorPodatnika = 1;
constexpr int kIdentyfikatorMalzonka = 2;
constexpr int kRok = 5;
constexpr int kUrzad = 6;
constexpr int kRodzajKorekty = 8;
constexpr int kSposobRozliczenia = 9;
constexpr int kDataUrodzeniaPodatnika = 12;
constexpr int kDataUrodzeniaMalzonka = 24;
constexpr int kPitDKto = 155;
constexpr int kPitDGdzie = 156;
constexpr int kKwotaOpp = 148;
constexpr int kPodpisujacy = 168;
constexpr int kElementPodpisujacego = 26;
constexpr int kElementUrzedu = 2;

// The positions a user edits to change the identification; any other change
// (and a full recomputation) takes it from the set. The tax office is
// written into both by its wizard.
bool formularzJestZrodlem(int pozycja)
{
    return pozycja == 1 || pozycja == 2 || pozycja == kRok || pozycja == kSposobRozliczenia ||
           (pozycja >= 10 && pozycja <= 33) || pozycja == kPodpisujacy;
}

bool jestPesel(const FormularzDane &fd, int pozycja)
{
    return fd.WSub(pozycja, 1) == Decimal(1);
}

void doZestawu(pit37::Obliczenie &o)
{
    FormularzDane &fd = o.fd;
    FormularzZestawienie &z = *o.zestaw;
    if (o.pozycja == kIdentyfikatorPodatnika && jestPesel(fd, kIdentyfikatorPodatnika)) {
        const QString pesel = fd.Pole(kIdentyfikatorPodatnika, 3).trimmed();
        if (!pesel.isEmpty())
            fd.T(kDataUrodzeniaPodatnika, PESEL::data(pesel));
    }
    if (o.partner != 0 && o.pozycja == kIdentyfikatorMalzonka && jestPesel(fd, kIdentyfikatorMalzonka)) {
        const QString pesel = fd.Pole(kIdentyfikatorMalzonka, 3).trimmed();
        if (!pesel.isEmpty())
            fd.T(kDataUrodzeniaMalzonka, PESEL::data(pesel));
    }
    for (int s = 1; s <= 3; ++s) {
        z.aDaneOsobowe[o.skladajacy][kElementyIdentyfikatora[s - 1]] = fd.Pole(kIdentyfikatorPodatnika, s);
        if (o.partner != 0)
            z.aDaneOsobowe[o.partner][kElementyIdentyfikatora[s - 1]] = fd.Pole(kIdentyfikatorMalzonka, s);
    }
    z.cRok = fd.Pole(kRok);
    z.aDaneOsobowe[o.osobaUrzedu][kElementUrzedu] = fd.Pole(kUrzad);
    for (const Lustro &l : kDaneIdentyfikacyjne)
        z.aDaneOsobowe[o.skladajacy][l.element] = fd.Pole(l.podatnik);
    if (o.partner != 0)
        for (const Lustro &l : kDaneIdentyfikacyjne)
            z.aDaneOsobowe[o.partner][l.element] = fd.Pole(l.malzonek);
    z.aDaneOsobowe[o.skladajacy][kElementPodpisujacego] = fd.Pole(kPodpisujacy);
}

void zZestawu(pit37::Obliczenie &o)
{
    FormularzDane &fd = o.fd;
    const FormularzZestawienie &z = *o.zestaw;
    for (int s = 1; s <= 3; ++s) {
        fd.TSub(kIdentyfikatorPodatnika, s, z.aDaneOsobowe[o.skladajacy][kElementyIdentyfikatora[s - 1]]);
        if (o.partner != 0)
            fd.TSub(kIdentyfikatorMalzonka, s, z.aDaneOsobowe[o.partner][kElementyIdentyfikatora[s - 1]]);
    }
    fd.T(kRok, z.cRok);
    fd.T(kUrzad, z.aDaneOsobowe[o.osobaUrzedu][kElementUrzedu]);
    for (const Lustro &l : kDaneIdentyfikacyjne)
        fd.T(l.podatnik, z.aDaneOsobowe[o.skladajacy][l.element]);
    if (o.partner != 0)
        for (const Lustro &l : kDaneIdentyfikacyjne)
            fd.T(l.malzonek, z.aDaneOsobowe[o.partner][l.element]);
    fd.T(kPodpisujacy, z.aDaneOsobowe[o.skladajacy][kElementPodpisujacego]);
}

// The amount for the organisation as typed on the page: the rules cap the
// stored value, so the request is kept apart from it.
void kwotaOppWpisana(pit37::Obliczenie &o)
{
    if (o.pozycja != kKwotaOpp || oAktywnyFormularzDane().get() != &o.fd || o.fd.PoleLiczbaSub(kKwotaOpp) < 2)
        return;
    const CPole *pole = o.fd.aPole[kKwotaOpp - 1][0].Kontrolka();
    if (pole && pole->trescwidoczna() != pole->poptresc)
        o.fd.TSub(kKwotaOpp, 2, pole->trescwidoczna().trimmed());
}

void sprawdzIdentyfikatory(const pit37::Obliczenie &o)
{
    const FormularzDane &fd = o.fd;
    if (o.pozycja == kIdentyfikatorPodatnika && fd.WSub(kIdentyfikatorPodatnika, 1).isZero())
        FORMULARZDANESPRAWDZNIP(fd, kIdentyfikatorPodatnika, 2);
    if (o.pozycja == kIdentyfikatorMalzonka && fd.WSub(kIdentyfikatorMalzonka, 1).isZero() && o.partner != 0)
        FORMULARZDANESPRAWDZNIP(fd, kIdentyfikatorMalzonka, 2);
    if ((o.pozycja == kIdentyfikatorPodatnika || o.pozycja == kDataUrodzeniaPodatnika) &&
        jestPesel(fd, kIdentyfikatorPodatnika))
        FORMULARZDANESPRAWDZPESEL(fd, kDataUrodzeniaPodatnika, kIdentyfikatorPodatnika, 1, 3);
    if ((o.pozycja == kIdentyfikatorMalzonka || o.pozycja == kDataUrodzeniaMalzonka) &&
        jestPesel(fd, kIdentyfikatorMalzonka) && o.partner != 0)
        FORMULARZDANESPRAWDZPESEL(fd, kDataUrodzeniaMalzonka, kIdentyfikatorMalzonka, 1, 3);
}

// Options 1 to 4 of the settlement method follow the set; the non-resident
// options 5 and 6 are the user's.
void sposobRozliczenia(pit37::Obliczenie &o)
{
    const FormularzZestawienie &z = *o.zestaw;
    int opcja = 1;
    if (z.lWychowujeSamotnieDzieci)
        opcja = 4;
    else if (z.nSklada == 2)
        opcja = z.nOpcjaWspolnegoRozliczania == 1 ? 2 : 3;
    for (int s = 1; s <= 4; ++s)
        o.fd.TSub(kSposobRozliczenia, s, s == opcja ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace

void OBLICZFORMULARZDANEPIT37(FormularzDane &fd, int pozycja, int subPole, bool reguly)
{
    FormularzZestawienie *zestaw = fd.Zestawienie();
    if (!zestaw)
        return;

    // 1. The filer, the other spouse of a joint return and whose office it is.
    pit37::Obliczenie o{fd, zestaw, pozycja, subPole, reguly};
    o.skladajacy = fd.KtoSklada() == 2 ? 2 : 1;
    o.partner = zestaw->nSklada == 2 ? 3 - o.skladajacy : 0;
    o.osobaUrzedu = zestaw->nSklada == 2 ? 1 : o.skladajacy;

    // 2-3. The filing purpose is one choice; the kind of correction only
    // applies to a correction.
    fd.RadioButton(pit37::PozycjaCelu, pozycja, subPole, 2);
    if (fd.WSub(pit37::PozycjaCelu, 2).isZero()) {
        fd.PSub(kRodzajKorekty, 1, Decimal(0));
        fd.PSub(kRodzajKorekty, 2, Decimal(0));
    } else {
        fd.RadioButton(kRodzajKorekty, pozycja, subPole, 2);
    }

    // 4. A sent return is read-only.
    fd.UwzglednijNumerReferencyjny();

    // 5. A correction carries its justification.
    if (pozycja == pit37::PozycjaCelu)
        OBSLUZSKLADANIEORDZU(fd, std::nullopt, !fd.WSub(pit37::PozycjaCelu, 2).isZero());

    // 6. A typed PESEL gives the date of birth.
    if (pozycja == kIdentyfikatorPodatnika && subPole == 3)
        PRZEPISZDATEZPESELU(fd, kIdentyfikatorPodatnika, 3, kDataUrodzeniaPodatnika);
    if (o.partner != 0 && pozycja == kIdentyfikatorMalzonka && subPole == 3)
        PRZEPISZDATEZPESELU(fd, kIdentyfikatorMalzonka, 3, kDataUrodzeniaMalzonka);

    // 7-9. The identification flows from what was edited.
    if (formularzJestZrodlem(pozycja))
        doZestawu(o);
    else
        zZestawu(o);

    // 10. The amount for the organisation the user asks for.
    kwotaOppWpisana(o);

    // 11-12. In expert mode every entered value stays as it is.
    o.menu = false;
    if (reguly) {
        // 13-16.
        sprawdzIdentyfikatory(o);
        // 17.
        pit37::skladkiSpoleczne(o);
        // 18.
        sposobRozliczenia(o);
        // 19. A full recomputation only shows the binding; it never moves it.
        if (!fd.lUaktualniany &&
            OBSLUZZMIANEPOLDOLACZENIAPITD(fd, o.skladajacy, pozycja, kPitDKto, kPitDGdzie))
            o.menu = true;
        // 20.
        pit37::przychodyIDochody(o);
        // 21.
        pit37::odliczeniaIPodatek(o);
    } else {
        pit37::limitWnioskuOPP(o);
    }

    // 22. The PIT/D follows its return in the forms tree.
    if (o.menu)
        oSerializator().stworzMenu();
}

} // namespace kl
