// Sections F to M of PIT-37: contributions and deductions from income, the tax
// on the scale, deductions from tax, the liability, the child relief refund,
// the 1.5 % amount and the attachments.
#include "annual/forms/pit37/Pit37Obliczenia.h"

#include "annual/engine/CPole.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/sections/PodatekWgSkali.h"
#include "annual/forms/pitd/UslugiPitD.h"
#include "annual/forms/pito/OdliczeniaPitO.h"
#include "runtime/Conversions.h"
#include "suite/functions/Rounding.h"

namespace kl::pit37 {

namespace {

const QString kPit37 = QStringLiteral("PIT37");
// The PIT/D amounts asked for a PIT-36 or PIT-37.
constexpr int kPitDDlaPit3637 = 1;

FormularzDanePole *podPole(FormularzDane &fd, int pozycja, int subPole)
{
    if (pozycja < 1 || pozycja > static_cast<int>(fd.aPole.size()))
        return nullptr;
    auto &subPola = fd.aPole[static_cast<size_t>(pozycja - 1)];
    if (subPole < 1 || subPole > static_cast<int>(subPola.size()))
        return nullptr;
    return &subPola[static_cast<size_t>(subPole - 1)];
}

// The page field of a sub-field shown on a page; summator lines and stored
// values have none.
CPole *kontrolka(FormularzDane &fd, int pozycja, int subPole)
{
    const FormularzDanePole *p = podPole(fd, pozycja, subPole);
    return p && p->nSumator == 0 ? p->Kontrolka() : nullptr;
}

bool naEkranie(const FormularzDane &fd)
{
    return oAktywnyFormularzDane().get() == &fd;
}

// A typed amount as the number it reads; a decimal comma counts as a point.
Decimal liczba(QString tekst)
{
    return val(tekst.replace(QLatin1Char(','), QLatin1Char('.')));
}

// Child relief due but not deducted (row 3 of the set's results) of a person.
Decimal nieodliczonaUlgaNaDzieci(const FormularzZestawienie &z, int osoba)
{
    const Value &uz = z.aDzieciUZ;
    if (!uz.isArray() || uz.size() < 3)
        return Decimal();
    const Value &wiersz = uz.items()[2];
    if (!wiersz.isArray() || static_cast<int>(wiersz.size()) < osoba)
        return Decimal();
    const Value &v = wiersz.items()[static_cast<size_t>(osoba - 1)];
    return v.isNumber() ? v.number() : Decimal();
}

// The relief is refunded only to a person who claims it in a PIT/O for
// PIT-37; spouses filing jointly claim it in the taxpayer's one PIT/O.
bool maPitO(const FormularzZestawienie &z, int osoba)
{
    const int wlasciciel = z.nSklada == 2 ? 1 : osoba;
    return z.ZnajdzFormularz(wlasciciel, QStringLiteral("PITO"), 1, kPit37) != nullptr;
}

// The KRS number as ten digits: blanks and leading zeros dropped, then
// zeros put in front up to ten characters.
QString numerKRS(QString krs)
{
    krs.remove(QLatin1Char(' '));
    krs = krs.trimmed();
    while (krs.startsWith(QLatin1Char('0')))
        krs.remove(0, 1);
    while (krs.trimmed().size() < 10)
        krs.prepend(QLatin1Char('0'));
    return krs;
}

void bezLimitu(FormularzDane &fd, int pozycja)
{
    if (FormularzDanePole *p = podPole(fd, pozycja, 1))
        p->cOgraniczenie.clear();
}

} // namespace

void skladkiSpoleczne(Obliczenie &o)
{
    FormularzDane &fd = o.fd;
    const bool ekran = naEkranie(fd);

    // An amount typed straight into the box becomes the summator's first line.
    if ((o.pozycja == 122 || o.pozycja == 123) && ekran)
        if (const CPole *k = kontrolka(fd, o.pozycja, o.subPole))
            if (k->trescwpisana() != k->poptrescwpisana && k->blokujSumator)
                fd.PSub(o.pozycja, 2, liczba(k->trescwpisana()));

    for (int pozycja : {122, 123}) {
        Decimal suma;
        for (int s = 2; s <= fd.PoleLiczbaSub(pozycja); ++s)
            suma += fd.WSub(pozycja, s);
        fd.PSub(pozycja, 1, suma);
        // While one line carries the whole amount the box is typed into
        // instead of opening the summator.
        if (ekran)
            if (CPole *k = kontrolka(fd, pozycja, 1))
                k->blokujSumator = suma == fd.WSub(pozycja, 2) && !(o.zestaw && o.zestaw->lDodatkoweSumatory);
    }
}

void wniosekOPP(Obliczenie &o)
{
    FormularzDane &fd = o.fd;
    const auto W = [&fd](int pozycja) { return fd.W(pozycja); };
    // Section L: the organisation's share, rounded down to tens of grosze. An
    // amount asked for is capped at the share; without one the share itself
    // is given, with no cap left over from an earlier request.
    if (fd.Pole(147).trimmed().isEmpty()) {
        fd.P(148, Decimal());
        bezLimitu(fd, 148);
    } else {
        fd.T(147, numerKRS(fd.Pole(147)));
        const Decimal udzial = ZAOKRAGLIJWDOL(W(137) * Decimal::fromParts(15, 3), 1);
        if (fd.Pole(148, 2).trimmed().isEmpty() || fd.WSub(148, 2).isZero()) {
            fd.P(148, udzial);
            bezLimitu(fd, 148);
        } else {
            fd.P(148, fd.WSub(148, 2));
            fd.Ogr(148, udzial);
        }
    }
}

void limitWnioskuOPP(Obliczenie &o)
{
    FormularzDane &fd = o.fd;
    if (fd.Pole(147).trimmed().isEmpty())
        return;
    const Decimal udzial = ZAOKRAGLIJWDOL(fd.W(137) * Decimal::fromParts(15, 3), 1);
    if (fd.W(148) > udzial)
        fd.P(148, udzial);
}

void odliczeniaIPodatek(Obliczenie &o)
{
    FormularzDane &fd = o.fd;
    const auto W = [&fd](int pozycja) { return fd.W(pozycja); };
    const bool indywidualnie = !W(9).isZero();

    // Section F: deductions from income, each within what the ones before left.
    fd.Ogr(122, W(85));
    fd.Ogr(123, W(120));
    fd.P(124, ODLICZENIAPITO(o.skladajacy, 0, kPit37));
    fd.P(125, ODLICZENIAPITO(o.partner, 0, kPit37));
    fd.Ogr(124, W(85) - W(122));
    fd.Ogr(125, W(120) - W(123));
    const Decimal dochody = W(85) + W(120);
    fd.P(126, ODLICZENIAPITD(o.skladajacy, 0, kPitDDlaPit3637));
    fd.Ogr(126, dochody - (W(122) + W(123) + W(124) + W(125)));
    fd.P(127, dochody - (W(122) + W(123) + W(124) + W(125) + W(126)));
    fd.P(128, ODLICZENIAPITD(o.skladajacy, 1, kPitDDlaPit3637));
    fd.Ogr(128, W(127));

    // Section G: a joint, widowed or single parent's return taxes half the
    // base and doubles the tax.
    const Decimal podstawa = W(127) - W(128);
    fd.P(129, ZAOKRAGLIJ(indywidualnie ? podstawa : podstawa * Decimal::fromParts(5, 1), 0));
    const Decimal podatek = ZAOKRAGLIJ(OBLICZPODATEKWGSKALI(W(129)), 2);
    fd.P(130, ZAOKRAGLIJ(indywidualnie ? podatek : podatek * Decimal(2), 2));

    // Section H: the spouse whose deduction was just typed keeps it whole.
    fd.P(133, ODLICZENIAPITO(o.skladajacy, 1, kPit37));
    fd.P(134, ODLICZENIAPITO(o.partner, 1, kPit37));
    const Decimal doOdliczenia = W(130) + W(132);
    if (o.pozycja == 133) {
        fd.Ogr(133, doOdliczenia);
        fd.Ogr(134, doOdliczenia - W(133));
    } else {
        fd.Ogr(134, doOdliczenia);
        fd.Ogr(133, doOdliczenia - W(134));
    }
    fd.P(135, doOdliczenia - (W(133) + W(134)));
    fd.P(136, ODLICZENIAPITD(o.skladajacy, 2, kPitDDlaPit3637));
    fd.Ogr(136, W(135));

    // Section I.
    fd.P(137, ZAOKRAGLIJ(W(135) - W(136), 0));
    const Decimal saldo = W(137) - (W(86) + W(121));
    fd.NZero(138, saldo);
    fd.NZero(139, -saldo);

    // Section J: the child relief the tax could not take, refunded up to the
    // contributions paid.
    Decimal ulgaPodatnika, ulgaMalzonka;
    if (o.zestaw) {
        o.zestaw->ObliczOdliczeniaDzieci();
        if (maPitO(*o.zestaw, o.skladajacy))
            ulgaPodatnika = nieodliczonaUlgaNaDzieci(*o.zestaw, o.skladajacy);
        if (o.partner != 0 && maPitO(*o.zestaw, o.partner))
            ulgaMalzonka = nieodliczonaUlgaNaDzieci(*o.zestaw, o.partner);
    }
    fd.P(142, ulgaPodatnika);
    fd.P(143, ulgaMalzonka);
    fd.P(144, W(142) + W(143));
    fd.Ogr(144, W(140) + W(141));
    fd.P(145, W(139) + W(144));

    wniosekOPP(o);

    // Section M.
    int pitO = 0;
    bool pit2K = false, pitD = false;
    if (o.zestaw) {
        pitO = o.zestaw->nPit37PitO[o.skladajacy];
        if (o.partner > 0)
            pitO += o.zestaw->nPit37PitO[o.partner];
        pit2K = o.zestaw->lPit2K;
        pitD = o.zestaw->lPitD;
    }
    fd.T(151, QString::number(pitO));
    fd.T(153, QString::number(pit2K ? 1 : 0));
    fd.T(154, QString::number(pitD ? 1 : 0));
    OBSLUZZMIANEPOLDOLACZENIAFORMULARZA(fd, o.skladajacy, 155, 156, 157, naEkranie(fd));
}

} // namespace kl::pit37
