/*
 * Recomputes a DSF-1 after one of its positions changes and keeps the filer's data equal in the
 * form and in the set. The changed position decides the direction: heading and personal positions
 * are copied to the set, while other changes refill the form from it. Amounts are computed only in
 * automatic mode, in an order where later ones build on earlier ones.
 */
#include "annual/forms/dsf1/Dsf1.h"
#include "annual/forms/dsf1/Dsf1Strony.h"

#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/sections/SprawdzanieIdentyfikatorow.h"
#include "annual/forms/ordzu/UslugiOrdZU.h"
#include "annual/profile/YearProfile.h"
#include "basics/identifiers/PESEL.h"
#include "suite/functions/Rounding.h"

namespace kl {

namespace {

// Position and the element of the personal data it mirrors, in the order
// the form hands them to the set (the tax office has its own person).
struct Lustro {
    int pozycja;
    int element;
};
constexpr Lustro lustra[] = {{8, 3},   {9, 4},   {10, 8},  {11, 24}, {12, 15}, {13, 16}, {14, 17},
                             {15, 18}, {16, 19}, {17, 20}, {18, 21}, {19, 22}, {29, 26}};

bool zFormularza(int pozycja)
{
    return pozycja == 1 || pozycja == 4 || pozycja == 5 || (pozycja >= 6 && pozycja <= 19) || pozycja == 29;
}

Decimal wieksza(const Decimal &a, const Decimal &b)
{
    return a < b ? b : a;
}

} // namespace

void OBLICZFORMULARZDANEDSF1(FormularzDane &fd, int pozycja, int subPole, bool automatycznie)
{
    FormularzZestawienie *z = fd.Zestawienie();
    const int osoba = fd.KtoSklada() == 2 ? 2 : 1;
    // With nSklada 2 both spouses share the tax office stored for person 1.
    const int osobaUrzedu = z && z->nSklada == 2 ? 1 : osoba;

    if (!(z && z->lTrybEksperta) && fd.lUaktualniany)
        UZUPELNIJDSF1ZZALACZNIKOW(fd.nSklada);
    if (pozycja == dsf1::PozycjaCelu)
        OBSLUZSKLADANIEORDZU(fd, dsf1::PozycjaCelu);
    if (pozycja == 1 && subPole == 3)
        PRZEPISZDATEZPESELU(fd, 1, 3, 10);

    if (z) {
        auto &dane = z->aDaneOsobowe[osoba];
        if (zFormularza(pozycja)) {
            // Position 10 is set from the PESEL before the loop below copies it to element 8; done
            // later, the set would keep the old date.
            if (pozycja == 1 && fd.WSub(1, 1) == Decimal(1) && !fd.Pole(1, 3).isEmpty())
                fd.T(10, PESEL::data(fd.Pole(1, 3)));
            dane[14] = fd.Pole(1, 1);
            dane[1] = fd.Pole(1, 2);
            dane[13] = fd.Pole(1, 3);
            z->aDaneOsobowe[osobaUrzedu][2] = fd.Pole(5);
            for (const Lustro &l : lustra)
                dane[l.element] = fd.Pole(l.pozycja);
        } else {
            fd.TSub(1, 1, dane[14]);
            fd.TSub(1, 2, dane[1]);
            fd.TSub(1, 3, dane[13]);
            fd.T(4, QString::number(profil().rok() + 1));
            fd.T(5, z->aDaneOsobowe[osobaUrzedu][2]);
            for (const Lustro &l : lustra)
                fd.T(l.pozycja, dane[l.element]);
        }
    }

    // An empty or unknown purpose becomes 1, so just the text 2 counts as a correction.
    if (fd.Pole(dsf1::PozycjaCelu) != QLatin1String("2"))
        fd.TSub(dsf1::PozycjaCelu, 1, QStringLiteral("1"));

    if (!automatycznie)
        return;
    if (pozycja == 1 && fd.WSub(1, 1).isZero())
        FORMULARZDANESPRAWDZNIP(fd, 1, 2);
    if ((pozycja == 1 || pozycja == 10) && fd.WSub(1, 1) == Decimal(1))
        FORMULARZDANESPRAWDZPESEL(fd, 10, 1, 1, 3);
    // With 1234567.89 in position 20 and nothing to deduct, 24 is 234567.89 rounded to 234568, 25
    // is 9382.72 and 27 rounds to 9383. The order matters, since the later lines read the results
    // of the earlier ones; the zero floors keep an income below 1000000 from giving a negative
    // levy.
    fd.P(23, wieksza(fd.W(20) - (fd.W(21) + fd.W(22)), Decimal(0)));
    fd.P(24, ZAOKRAGLIJ(wieksza(fd.W(23) - Decimal(1000000), Decimal(0)), 0));
    fd.P(25, fd.W(24) * Decimal::fromParts(4, 2));
    // Tax paid abroad below zero would raise the levy due above the levy.
    fd.P(27, ZAOKRAGLIJ(wieksza(fd.W(25) - wieksza(fd.W(26), Decimal(0)), Decimal(0)), 0));
}

} // namespace kl
