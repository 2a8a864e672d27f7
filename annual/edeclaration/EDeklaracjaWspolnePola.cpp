/*
 * Copies numbered fields of the form data into rows of the e-declaration, the row for field 45
 * being named P_45. Values are read from oFD and handed, with the row name and usually a required
 * flag, to the inherited DodajPozycje methods. Writers for fixed patterns share kwotyWzorem; range
 * writers loop from `od` to `doPola` inclusive, and a missing `doPola` means the one field `od`.
 * Without form data the amount writers add nothing, while the NIP, percent and share writers still
 * pass on an empty or zero value.
 */
#include "annual/edeclaration/EDeklaracjaWspolne.h"

#include "annual/engine/FormularzDane.h"

#include <cstring>

namespace kl {

namespace {

QString P(int pole)
{
    return QStringLiteral("P_") + QString::number(pole);
}

} // namespace

// Decides for the grouped writers whether their row is worth writing. One field that differs from
// zero is enough, so a negative amount counts too, and a range that ends before it starts gives
// false.
bool EDeklaracjaWspolne::CzyJestJakasKwota(int od, std::optional<int> doPola) const
{
    if (!oFD)
        return false;
    for (int n = od; n <= doPola.value_or(od); ++n)
        if (!oFD->W(n).isZero())
            return true;
    return false;
}

// One character per field from `od` on: '2' an amount with grosze, 'C' whole
// zloty; a row with no amount at all is left out whole unless it is always
// written.
void EDeklaracjaWspolne::kwotyWzorem(int od, const char *wzor, const char *obowiazkowe, bool zawsze)
{
    const int ile = int(std::strlen(wzor));
    // The last field of the row is od + ile - 1: a pattern of 4 characters starting at field 10
    // tests fields 10 to 13.
    if (!oFD || (!zawsze && !CzyJestJakasKwota(od, od + ile - 1)))
        return;
    for (int i = 0; i < ile; ++i) {
        // Both strings are read with the same index, so they must have the same length. For
        // DodajKwoty222C(10), "222C" with "o-oo" writes P_10, P_11 and P_12 with grosze and P_13
        // in whole zloty, all required except P_11.
        const bool obow = obowiazkowe[i] == 'o';
        if (wzor[i] == 'C')
            DodajPozycjeKwoteC(P(od + i), oFD->W(od + i), obow);
        else
            DodajPozycjeKwote2(P(od + i), oFD->W(od + i), obow);
    }
}

void EDeklaracjaWspolne::DodajKwoty2222C222(int od)
{
    kwotyWzorem(od, "2222C222", "o-o-o---");
}
void EDeklaracjaWspolne::DodajKwoty2222C22(int od)
{
    kwotyWzorem(od, "2222C22", "o-o-o--");
}
void EDeklaracjaWspolne::DodajKwoty2222C2(int od)
{
    kwotyWzorem(od, "2222C2", "o-o-o-");
}
void EDeklaracjaWspolne::DodajKwoty2222C(int od)
{
    kwotyWzorem(od, "2222C", "o-o-o");
}
void EDeklaracjaWspolne::DodajKwoty2222(int od)
{
    kwotyWzorem(od, "2222", "o-o-");
}
void EDeklaracjaWspolne::DodajKwoty222C(int od, bool zawsze)
{
    kwotyWzorem(od, "222C", "o-oo", zawsze);
}
void EDeklaracjaWspolne::DodajKwoty22C(int od)
{
    kwotyWzorem(od, "22C", "ooo");
}
void EDeklaracjaWspolne::DodajKwoty2C(int od)
{
    kwotyWzorem(od, "2C", "oo");
}

void EDeklaracjaWspolne::DodajKwotySkladki(int pole, int drugie)
{
    if (!oFD)
        return;
    // An amount in either field brings in the first one as required, even when it is zero itself.
    // A `drugie` of 0 means there is no second field, so W is not asked for field 0.
    if (!oFD->W(pole).isZero() || (drugie != 0 && !oFD->W(drugie).isZero())) {
        DodajPozycjeKwote2(P(pole), oFD->W(pole), true);
        if (drugie != 0)
            DodajPozycjeKwote2(P(drugie), oFD->W(drugie), false);
    }
}

void EDeklaracjaWspolne::DodajKwoty2(int od, std::optional<int> doPola, bool obowiazkowe, bool grupa)
{
    if (!oFD)
        return;
    const int ostatnie = doPola.value_or(od);
    // As a group the fields stand or fall together: one amount makes all of them required, and
    // `obowiazkowe` is not consulted. Otherwise each field is passed on by itself with the
    // caller's flag.
    if (grupa) {
        if (CzyJestJakasKwota(od, ostatnie))
            for (int n = od; n <= ostatnie; ++n)
                DodajPozycjeKwote2(P(n), oFD->W(n), true);
        return;
    }
    for (int n = od; n <= ostatnie; ++n)
        DodajPozycjeKwote2(P(n), oFD->W(n), obowiazkowe);
}

void EDeklaracjaWspolne::DodajKwotyC(int od, std::optional<int> doPola, bool obowiazkowe)
{
    if (!oFD)
        return;
    for (int n = od; n <= doPola.value_or(od); ++n)
        DodajPozycjeKwoteC(P(n), oFD->W(n), obowiazkowe);
}

void EDeklaracjaWspolne::DodajKwoty2Wszystkie(int od, std::optional<int> doPola, bool obowiazkowe,
                                              bool zawsze)
{
    const int ostatnie = doPola.value_or(od);
    if (oFD && (zawsze || CzyJestJakasKwota(od, ostatnie)))
        for (int n = od; n <= ostatnie; ++n)
            DodajPozycjeKwote2(P(n), oFD->W(n), obowiazkowe);
}

void EDeklaracjaWspolne::DodajKwotyCWszystkie(int od, std::optional<int> doPola, bool obowiazkowe,
                                              bool zawsze)
{
    const int ostatnie = doPola.value_or(od);
    if (oFD && (zawsze || CzyJestJakasKwota(od, ostatnie)))
        for (int n = od; n <= ostatnie; ++n)
            DodajPozycjeKwoteC(P(n), oFD->W(n), obowiazkowe);
}

void EDeklaracjaWspolne::DodajJednaKwote2Z(int pole, std::optional<int> alternatywne)
{
    if (!oFD)
        return;
    // The alternative field wins when it holds an amount. With fields 45 and 47, a nonzero 47
    // gives P_47; a zero 47 gives P_45, even if that is zero as well. Exactly one required row
    // results.
    const int alt = alternatywne.value_or(pole);
    const int n = oFD->W(alt).isZero() ? pole : alt;
    DodajPozycjeKwote2(P(n), oFD->W(n), true);
}

void EDeklaracjaWspolne::DodajJednaKwoteCZ(int pole, std::optional<int> alternatywne)
{
    if (!oFD)
        return;
    const int alt = alternatywne.value_or(pole);
    const int n = oFD->W(alt).isZero() ? pole : alt;
    DodajPozycjeKwoteC(P(n), oFD->W(n), true);
}

void EDeklaracjaWspolne::DodajOPP(int n)
{
    // Four consecutive fields form one unit: a text, an amount, an optional text and a choice. A
    // blank first text or a zero amount drops all four, so no half-filled unit is written.
    if (!oFD || oFD->Pole(n).trimmed().isEmpty() || oFD->W(n + 1).isZero())
        return;
    DodajPozycje(P(n), Value(oFD->Pole(n)), true);
    DodajPozycjeKwote2(P(n + 1), oFD->W(n + 1), true);
    DodajPozycje(P(n + 2), Value(oFD->Pole(n + 2)), false);
    DodajPozycjeWybor(P(n + 3), oFD->W(n + 3));
}

void EDeklaracjaWspolne::DodajTekst(int pole, bool obowiazkowe)
{
    // The number itself goes to TrescPola, which takes either a field or a literal text, so the
    // field's sub-fields arrive joined.
    DodajPozycje(P(pole), Value(TrescPola(Value(pole))), obowiazkowe);
}

void EDeklaracjaWspolne::DodajTeksty(int od, std::optional<int> doPola, bool obowiazkowe)
{
    for (int n = od; n <= doPola.value_or(od); ++n)
        DodajTekst(n, obowiazkowe);
}

void EDeklaracjaWspolne::DodajNIP(int pole, bool obowiazkowe)
{
    DodajPozycje(P(pole), Value(PrzygotujNIP(Value(oFD ? oFD->Pole(pole) : QString()))), obowiazkowe);
}

void EDeklaracjaWspolne::DodajProcent(int pole, bool obowiazkowe)
{
    DodajPozycjeProcent(P(pole), oFD ? oFD->W(pole) : Decimal(), obowiazkowe);
}

void EDeklaracjaWspolne::DodajUdzial(int pole, bool obowiazkowe)
{
    DodajPozycjeUdzial(P(pole), oFD ? oFD->W(pole) : Decimal(), obowiazkowe);
}

} // namespace kl
