#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/sections/SprawdzanieIdentyfikatorow.h"
#include "annual/forms/pit2k/Pit2K.h"
#include "annual/profile/YearProfile.h"
#include "annual/shell/startup/HakiProgramu.h"
#include "basics/identifiers/PESEL.h"

namespace kl {

namespace {

// The person's rows of the form: the identifier position (choice, NIP,
// PESEL in sub-fields 1 to 3) and surname, first name and birth date.
struct Osoba {
    int identyfikator;
    int nazwisko, imie, data;
};
constexpr Osoba kPodatnik{1, 3, 4, 5};
constexpr Osoba kMalzonek{2, 6, 7, 8};

// Elements of a person's personal data.
constexpr int kNip = 1, kNazwisko = 3, kImie = 4, kData = 8, kPesel = 13, kWybor = 14, kPodpisujacy = 26;
constexpr int kPodpisujacyNaFormularzu = 16;

constexpr int kRodzaj = 9;
constexpr int kRokRozpoczecia = 12, kRokZakonczenia = 13, kRokKredytu = 14;

bool wybranyPesel(const FormularzDane &fd, const Osoba &o)
{
    return fd.WSub(o.identyfikator, 1) == Decimal(1);
}

bool wybranyNip(const FormularzDane &fd, const Osoba &o)
{
    return fd.WSub(o.identyfikator, 1).isZero();
}

// The birth date a PESEL encodes, kept as the year's program keeps it.
void dataZPeselu(FormularzDane &fd, const Osoba &o, const pit2k::Wydanie &w)
{
    const QDate data = PESEL::data(fd.Pole(o.identyfikator, 3).trimmed());
    if (w.dataTekstem)
        fd.T(o.data, data.isValid() ? data.toString(QStringLiteral("ddMMyyyy")) : QString());
    else
        fd.T(o.data, data);
}

void doDanych(const FormularzDane &fd, const Osoba &o, DaneOsoby &d)
{
    d[kWybor] = fd.Pole(o.identyfikator, 1);
    d[kNip] = fd.Pole(o.identyfikator, 2);
    d[kPesel] = fd.Pole(o.identyfikator, 3);
    d[kNazwisko] = fd.Pole(o.nazwisko);
    d[kImie] = fd.Pole(o.imie);
    d[kData] = fd.Pole(o.data);
}

void zDanych(FormularzDane &fd, const Osoba &o, const DaneOsoby &d)
{
    fd.TSub(o.identyfikator, 1, d[kWybor]);
    fd.TSub(o.identyfikator, 2, d[kNip]);
    fd.TSub(o.identyfikator, 3, d[kPesel]);
}

void nazwiskoZDanych(FormularzDane &fd, const Osoba &o, const DaneOsoby &d)
{
    fd.T(o.nazwisko, d[kNazwisko]);
    fd.T(o.imie, d[kImie]);
    fd.T(o.data, d[kData]);
}

bool zmianaFormularza(int pozycja)
{
    return (pozycja >= 1 && pozycja <= 28) || pozycja == 38;
}

// Step 3: an edit of the form goes into the set; any other pass takes the
// set's persons, so every form of the set shows the same two.
void synchronizacja(FormularzDane &fd, FormularzZestawienie &z, int pozycja, bool malzonek,
                    const pit2k::Wydanie &w)
{
    DaneOsoby &podatnik = z.aDaneOsobowe[1];
    DaneOsoby &drugi = z.aDaneOsobowe[2];
    if (zmianaFormularza(pozycja)) {
        if (w.formatDatyPrzedZapisem)
            ustawFormatDaty(QStringLiteral("-"));
        if (pozycja == kPodatnik.identyfikator && wybranyPesel(fd, kPodatnik) &&
            !fd.Pole(kPodatnik.identyfikator, 3).trimmed().isEmpty())
            dataZPeselu(fd, kPodatnik, w);
        if (malzonek && pozycja == kMalzonek.identyfikator && wybranyPesel(fd, kMalzonek) &&
            !fd.Pole(kMalzonek.identyfikator, 3).trimmed().isEmpty())
            dataZPeselu(fd, kMalzonek, w);
        doDanych(fd, kPodatnik, podatnik);
        if (malzonek)
            doDanych(fd, kMalzonek, drugi);
        podatnik[kPodpisujacy] = fd.Pole(kPodpisujacyNaFormularzu);
        return;
    }
    zDanych(fd, kPodatnik, podatnik);
    if (malzonek)
        zDanych(fd, kMalzonek, drugi);
    nazwiskoZDanych(fd, kPodatnik, podatnik);
    if (malzonek)
        nazwiskoZDanych(fd, kMalzonek, drugi);
    fd.T(kPodpisujacyNaFormularzu, podatnik[kPodpisujacy]);
}

void sprawdzIdentyfikatory(FormularzDane &fd, int pozycja, bool malzonek)
{
    if (pozycja == kPodatnik.identyfikator && wybranyNip(fd, kPodatnik))
        FORMULARZDANESPRAWDZNIP(fd, kPodatnik.identyfikator, 2);
    if (malzonek && pozycja == kMalzonek.identyfikator && wybranyNip(fd, kMalzonek))
        FORMULARZDANESPRAWDZNIP(fd, kMalzonek.identyfikator, 2);
    if ((pozycja == kPodatnik.identyfikator || pozycja == kPodatnik.data) && wybranyPesel(fd, kPodatnik))
        FORMULARZDANESPRAWDZPESEL(fd, kPodatnik.data, kPodatnik.identyfikator, 1, 3);
    if (malzonek && (pozycja == kMalzonek.identyfikator || pozycja == kMalzonek.data) &&
        wybranyPesel(fd, kMalzonek))
        FORMULARZDANESPRAWDZPESEL(fd, kMalzonek.data, kMalzonek.identyfikator, 1, 3);
}

// Without a kind chosen the statement is about building a house.
void rodzajInwestycji(FormularzDane &fd)
{
    for (int k = 1; k <= 4; ++k)
        if (!fd.WSub(kRodzaj, k).isZero())
            return;
    fd.TSub(kRodzaj, 1, QStringLiteral("1"));
}

// The years the statement can speak of: an investment started from 1990,
// completed not before it started and from 2002, a loan of 2002 to 2006.
void lata(FormularzDane &fd)
{
    if (!fd.W(kRokRozpoczecia).isZero() && fd.W(kRokRozpoczecia) < Decimal(1990))
        fd.T(kRokRozpoczecia, QStringLiteral("1990"));
    if (!fd.W(kRokRozpoczecia).isZero() && fd.W(kRokZakonczenia) < fd.W(kRokRozpoczecia))
        fd.P(kRokZakonczenia, fd.W(kRokRozpoczecia));
    if (!fd.W(kRokZakonczenia).isZero() && fd.W(kRokZakonczenia) < Decimal(2002))
        fd.T(kRokZakonczenia, QStringLiteral("2002"));
    if (!fd.W(kRokKredytu).isZero() && fd.W(kRokKredytu) < Decimal(2002))
        fd.T(kRokKredytu, QStringLiteral("2002"));
    if (!fd.W(kRokKredytu).isZero() && fd.W(kRokKredytu) > Decimal(2006))
        fd.T(kRokKredytu, QStringLiteral("2006"));
}

} // namespace

void OBLICZFORMULARZDANEPIT2K(FormularzDane &fd, int pozycja, int subPole, bool reguly)
{
    FormularzZestawienie *z = fd.Zestawienie();
    if (!z)
        return;
    const pit2k::Wydanie &w = pit2k::wydanie(profil().rok());
    // Position 1 is always the taxpayer and 2 the spouse, whoever the PIT/D
    // is bound to; a single person's set has no spouse to mirror or check.
    const bool malzonek = z->nSklada != 1;

    if (pozycja == kPodatnik.identyfikator && subPole == 3)
        PRZEPISZDATEZPESELU(fd, kPodatnik.identyfikator, 3, kPodatnik.data);
    if (malzonek && pozycja == kMalzonek.identyfikator && subPole == 3)
        PRZEPISZDATEZPESELU(fd, kMalzonek.identyfikator, 3, kMalzonek.data);

    synchronizacja(fd, *z, pozycja, malzonek, w);
    if (w.numerReferencyjny)
        fd.UwzglednijNumerReferencyjny();
    if (!reguly)
        return;

    sprawdzIdentyfikatory(fd, pozycja, malzonek);
    rodzajInwestycji(fd);
    lata(fd);
}

} // namespace kl
