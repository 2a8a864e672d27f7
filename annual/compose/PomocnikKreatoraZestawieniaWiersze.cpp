// The rows of the returns and attachments of the set-composition tree: an
// add or remove row per form, option rows where an attachment can be bound
// more ways than one, and the selection members brought into line on the way.
#include "annual/compose/PomocnikKreatoraZestawienia.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/profile/YearProfile.h"

namespace kl {

namespace {

using Z = FormularzZestawienie;
using Wiersz = WierszPomocnikaKreatoraZestawienia;

// Held in a function static, so the text is made once, on first use, and shared by reference.
const QString &podpowiedzUsun()
{
    static const QString t = QStringLiteral("usuń");
    return t;
}

const QString &podpowiedzDodaj()
{
    static const QString t = QStringLiteral("dodaj");
    return t;
}

const QString &podpowiedzZmien()
{
    static const QString t = QStringLiteral("zmień");
    return t;
}

int rok()
{
    return profil().rok();
}

// Both bounds belong to the range: 2020 and 2022 offer the PIT/WZ and PIT/WZR rows, 2019 and 2023
// do not.
bool lataWZ()
{
    return rok() >= 2020 && rok() <= 2022;
}

// A return that leaves the set takes its attachments with it, so that the
// set creates, counts and sends none without their return.
void bezZalacznikowPit28(Z &z, int k)
{
    z.nPit28Pit28A[k] = 0;
    z.nPit28Pit28B[k] = 0;
    z.nPit28PitO[k] = 0;
    z.nPit28PitWZR[k] = 0;
    // The OrdZU flags have no row in this tree, so they are cleared here along with the return
    // they belong to.
    z.lPit28OrdZU[k] = false;
}

// Clears only what each person has separately. The PIT/O count and the OrdZU flag belong to the
// return as a whole, which two persons may share, and are cleared by the remove action in
// DodajPit3637.
void bezZalacznikowOsobyPit36(Z &z, int k)
{
    z.nPit36PitB[k] = 0;
    z.nPit36PitBR[k] = 0;
    z.lPit36PitIP[k] = false;
    z.nPit36PitMIT[k] = 0;
    z.nPit36PitDS[k] = 0;
    z.nPit36PitWZ[k] = 0;
    z.lPit36PitZ[k] = false;
    z.lPitM[k] = false;
}

// PIT-36L is never shared by two persons here, so its PIT/O and OrdZU are cleared together with
// the rest.
void bezZalacznikowPit36L(Z &z, int k)
{
    z.nPit36LPitB[k] = 0;
    z.nPit36LPitBR[k] = 0;
    z.lPit36LPitIP[k] = false;
    z.nPit36LPitMIT[k] = 0;
    z.nPit36LPitO[k] = 0;
    z.nPit36LPitDS[k] = 0;
    z.nPit36LPitWZ[k] = 0;
    z.lPit36LPitZ[k] = false;
    z.lPit36LOrdZU[k] = false;
}

} // namespace

// The row rule: a form the set holds gets a remove row, any other an add
// row; `porzadki` runs after a remove, `razem` is emptied with a count.
PomocnikKreatoraZestawienia::Wiersz *
PomocnikKreatoraZestawienia::wierszFlagi(Wiersz *rodzic, const QString &id, const QString &tresc,
                                         Para<bool> Z::*m, int k, bool zalacznik, Wiersz::Akcja porzadki)
{
    // The state at build time decides which row is made; the action gets the member pointer and
    // the person by value and works on the set it is handed when run. Icons 5 and 9 are for
    // attachments, 4 and 8 for returns.
    if ((oAktywneZestawienie->*m)[k])
        return NowyWiersz(rodzic, id, tresc, podpowiedzUsun(), zalacznik ? 5 : 4, [m, k, porzadki](Z &oZ) {
            (oZ.*m)[k] = false;
            if (porzadki)
                porzadki(oZ);
        });
    return NowyWiersz(rodzic, id, tresc, podpowiedzDodaj(), zalacznik ? 9 : 8,
                      [m, k](Z &oZ) { (oZ.*m)[k] = true; });
}

PomocnikKreatoraZestawienia::Wiersz *
PomocnikKreatoraZestawienia::wierszLicznika(Wiersz *rodzic, const QString &id, const QString &tresc,
                                            Para<int> Z::*m, int k, Para<int> Z::*razem)
{
    // The tree knows only none or some: adding sets the count to 1, and removing sets any count to
    // 0. With PIT/B at 2 and PIT/BR at 1, removing PIT/B leaves both at 0, as PIT/BR has a row
    // only while there is a PIT/B.
    if ((oAktywneZestawienie->*m)[k] > 0)
        return NowyWiersz(rodzic, id, tresc, podpowiedzUsun(), 5, [m, k, razem](Z &oZ) {
            (oZ.*m)[k] = 0;
            if (razem)
                (oZ.*razem)[k] = 0;
        });
    return NowyWiersz(rodzic, id, tresc, podpowiedzDodaj(), 9, [m, k](Z &oZ) { (oZ.*m)[k] = 1; });
}

PomocnikKreatoraZestawienia &PomocnikKreatoraZestawienia::DodajPit28(int k, Wiersz *rodzic)
{
    Z &z = *oAktywneZestawienie;
    // Called before the flag is tested, since a return not in the set still needs its add row. The
    // attachments below hang under the remove row.
    Wiersz *pit28 = wierszFlagi(rodzic, QStringLiteral("PIT28"), QStringLiteral("PIT-28"), &Z::lPit28, k,
                                false, [k](Z &oZ) { bezZalacznikowPit28(oZ, k); });
    if (!z.lPit28[k])
        return *this;
    if (rok() == 2018)
        wierszLicznika(pit28, QStringLiteral("PIT28A"), QStringLiteral("PIT-28/A"), &Z::nPit28Pit28A, k);
    wierszLicznika(pit28, QStringLiteral("PIT28B"), QStringLiteral("PIT-28/B"), &Z::nPit28Pit28B, k);
    wierszLicznika(pit28, QStringLiteral("PITO"), QStringLiteral("PIT/O"), &Z::nPit28PitO, k);
    if (lataWZ())
        wierszLicznika(pit28, QStringLiteral("PITWZR"), QStringLiteral("PIT/WZR"), &Z::nPit28PitWZR, k);
    return *this;
}

void PomocnikKreatoraZestawienia::DodajZalacznikiPit36(int k, Wiersz *rodzic, bool wspolnie)
{
    Z &z = *oAktywneZestawienie;
    wierszLicznika(rodzic, QStringLiteral("PITB"), QStringLiteral("PIT/B"), &Z::nPit36PitB, k,
                   &Z::nPit36PitBR);
    // Offered only with a PIT/B, whose remove row above empties this count too.
    if (z.nPit36PitB[k] > 0)
        wierszLicznika(rodzic, QStringLiteral("PITBR"), QStringLiteral("PIT/BR"), &Z::nPit36PitBR, k);
    if (rok() != 2018)
        wierszFlagi(rodzic, QStringLiteral("PITIP"), QStringLiteral("PIT/IP"), &Z::lPit36PitIP, k, true);
    wierszLicznika(rodzic, QStringLiteral("PITMIT"), QStringLiteral("PIT/MIT"), &Z::nPit36PitMIT, k);
    wierszLicznika(rodzic, QStringLiteral("PITDS"), QStringLiteral("PIT/DS"), &Z::nPit36PitDS, k);
    if (lataWZ())
        wierszLicznika(rodzic, QStringLiteral("PITWZ"), QStringLiteral("PIT/WZ"), &Z::nPit36PitWZ, k);
    wierszFlagi(rodzic, QStringLiteral("PITZ"), QStringLiteral("PIT/Z"), &Z::lPit36PitZ, k, true);
    wierszFlagi(rodzic, QStringLiteral("PITM"), QStringLiteral("PIT/M"), &Z::lPitM, k, true);
    // In joint filing the caller has already placed a single PIT/O directly under the return, so
    // none is added per person.
    if (!wspolnie)
        wierszLicznika(rodzic, QStringLiteral("PITO"), QStringLiteral("PIT/O"), &Z::nPit36PitO, k);
}

// PIT-36 and PIT-37 exclude each other: once one is held, only its remove row is shown, and the
// add row of the other returns after that one is removed.
PomocnikKreatoraZestawienia &PomocnikKreatoraZestawienia::DodajPit3637(int n, Wiersz *rodzic, bool wspolnie)
{
    Z &z = *oAktywneZestawienie;
    // Joint filing covers persons n and n + 1, so it has to be called with n = 1; otherwise the
    // range is the single person n.
    const int ostatnia = wspolnie ? n + 1 : n;
    if (z.lPit36[n]) {
        Wiersz *pit36 = wierszFlagi(rodzic, QStringLiteral("PIT36"), QStringLiteral("PIT-36"), &Z::lPit36, n,
                                    false, [n, ostatnia](Z &oZ) {
                                        // With n = 1 in joint filing this clears PIT/O and OrdZU
                                        // of person 1, where the shared return keeps them, and
                                        // then the separate attachments of persons 1 and 2.
                                        oZ.nPit36PitO[n] = 0;
                                        oZ.lPit36OrdZU[n] = false;
                                        for (int k = n; k <= ostatnia; ++k)
                                            bezZalacznikowOsobyPit36(oZ, k);
                                    });
        if (wspolnie)
            wierszLicznika(pit36, QStringLiteral("PITO"), QStringLiteral("PIT/O"), &Z::nPit36PitO, n);
        for (int k = n; k <= ostatnia; ++k) {
            // Attachments hang directly under the return for one person, and under a group row for
            // each person in joint filing.
            Wiersz *osoby = pit36;
            if (wspolnie)
                osoby = k == n ? NowyWiersz(pit36, QStringLiteral("PODATNIK"), QStringLiteral("Podatnik"),
                                            QString(), 6)
                               : NowyWiersz(pit36, QStringLiteral("MALZONEK"), QStringLiteral("Małżonek"),
                                            QString(), 7);
            DodajZalacznikiPit36(k, osoby, wspolnie);
        }
        return *this;
    }
    if (z.lPit37[n]) {
        Wiersz *pit37 = wierszFlagi(rodzic, QStringLiteral("PIT37"), QStringLiteral("PIT-37"), &Z::lPit37, n,
                                    false, [n](Z &oZ) {
                                        oZ.nPit37PitO[n] = 0;
                                        oZ.lPit37OrdZU[n] = false;
                                    });
        wierszLicznika(pit37, QStringLiteral("PITO"), QStringLiteral("PIT/O"), &Z::nPit37PitO, n);
        // PIT/M has a row only under PIT-36, so without that return the flag is cleared; left set,
        // it could not be removed from the tree. This happens while the rows are built, not on a
        // press.
        for (int k = n; k <= ostatnia; ++k)
            z.lPitM[k] = false;
        return *this;
    }
    for (int k = n; k <= ostatnia; ++k)
        z.lPitM[k] = false;
    // Neither return is held at this point, so both calls make add rows and need no tidying
    // action.
    wierszFlagi(rodzic, QStringLiteral("PIT36"), QStringLiteral("PIT-36"), &Z::lPit36, n, false);
    wierszFlagi(rodzic, QStringLiteral("PIT37"), QStringLiteral("PIT-37"), &Z::lPit37, n, false);
    return *this;
}

// Follows the pattern of PIT-28: the return's row always, its attachments only while it is held.
// PIT/IP and PIT/O are not offered for 2018, and PIT/WZ only in the years of lataWZ.
PomocnikKreatoraZestawienia &PomocnikKreatoraZestawienia::DodajPit36L(int k, Wiersz *rodzic)
{
    Z &z = *oAktywneZestawienie;
    Wiersz *pit36l = wierszFlagi(rodzic, QStringLiteral("PIT36L"), QStringLiteral("PIT-36L"), &Z::lPit36L, k,
                                 false, [k](Z &oZ) { bezZalacznikowPit36L(oZ, k); });
    if (!z.lPit36L[k])
        return *this;
    // Removing PIT/B empties PIT/BR as well, because the PIT/BR row below disappears with it.
    wierszLicznika(pit36l, QStringLiteral("PITB"), QStringLiteral("PIT/B"), &Z::nPit36LPitB, k,
                   &Z::nPit36LPitBR);
    if (z.nPit36LPitB[k] > 0)
        wierszLicznika(pit36l, QStringLiteral("PITBR"), QStringLiteral("PIT/BR"), &Z::nPit36LPitBR, k);
    if (rok() != 2018)
        wierszFlagi(pit36l, QStringLiteral("PITIP"), QStringLiteral("PIT/IP"), &Z::lPit36LPitIP, k, true);
    wierszLicznika(pit36l, QStringLiteral("PITMIT"), QStringLiteral("PIT/MIT"), &Z::nPit36LPitMIT, k);
    if (rok() != 2018)
        wierszLicznika(pit36l, QStringLiteral("PITO"), QStringLiteral("PIT/O"), &Z::nPit36LPitO, k);
    wierszLicznika(pit36l, QStringLiteral("PITDS"), QStringLiteral("PIT/DS"), &Z::nPit36LPitDS, k);
    if (lataWZ())
        wierszLicznika(pit36l, QStringLiteral("PITWZ"), QStringLiteral("PIT/WZ"), &Z::nPit36LPitWZ, k);
    wierszFlagi(pit36l, QStringLiteral("PITZ"), QStringLiteral("PIT/Z"), &Z::lPit36LPitZ, k, true);
    return *this;
}

PomocnikKreatoraZestawienia &PomocnikKreatoraZestawienia::DodajPit38(int k, Wiersz *rodzic)
{
    // No attachment rows hang under this return; removing it has only the OrdZU flag to clear.
    wierszFlagi(rodzic, QStringLiteral("PIT38"), QStringLiteral("PIT-38"), &Z::lPit38, k, false,
                [k](Z &oZ) { oZ.lPit38OrdZU[k] = false; });
    return *this;
}

PomocnikKreatoraZestawienia &PomocnikKreatoraZestawienia::DodajPit39(int k, Wiersz *rodzic)
{
    wierszFlagi(rodzic, QStringLiteral("PIT39"), QStringLiteral("PIT-39"), &Z::lPit39, k, false,
                [k](Z &oZ) { oZ.lPit39OrdZU[k] = false; });
    return *this;
}

PomocnikKreatoraZestawienia &PomocnikKreatoraZestawienia::DodajDsf1(int k, Wiersz *rodzic)
{
    // The 2018 program has no DSF-1.
    if (rok() == 2018)
        return *this;
    wierszFlagi(rodzic, QStringLiteral("DSF1"), QStringLiteral("DSF-1"), &Z::lDsf1, k, false,
                [k](Z &oZ) { oZ.lDsf1OrdZU[k] = false; });
    return *this;
}

// Settles in turn whether there is a return to carry PIT/D, whose return it is and which one. The
// later steps read what the earlier ones have put right in the set, so their order matters.
PomocnikKreatoraZestawienia &PomocnikKreatoraZestawienia::DodajPitD(Wiersz *rodzic)
{
    Z &z = *oAktywneZestawienie;
    // Only PIT-28, PIT-36 and PIT-37 can carry PIT/D; a person with just PIT-36L, PIT-38 or PIT-39
    // gets no row for it.
    const auto nosnik = [&z](int p) { return z.lPit28[p] || z.lPit36[p] || z.lPit37[p]; };
    const bool podatnik = nosnik(1);
    // The spouse counts only in individual filing by a couple; in the other modes the carrier is
    // looked for among the returns of person 1.
    const bool malzonek = z.nSklada == 3 && nosnik(2);
    if (!podatnik && !malzonek) {
        // With no carrier there is no row to remove these by, so both flags are cleared while
        // building.
        z.lPitD = false;
        z.lPit2K = false;
        return *this;
    }
    if (!z.lPitD) {
        NowyWiersz(rodzic, QStringLiteral("PITD"), QStringLiteral("PIT/D"), podpowiedzDodaj(), 9,
                   [](Z &oZ) { oZ.lPitD = true; });
        return *this;
    }
    // PIT-2K goes with the PIT/D, never without it.
    Wiersz *pitd =
        NowyWiersz(rodzic, QStringLiteral("PITD"), QStringLiteral("PIT/D"), podpowiedzUsun(), 5, [](Z &oZ) {
            oZ.lPitD = false;
            oZ.lPit2K = false;
        });

    // The person is a choice only when both have a carrier. The row shows the present choice, and
    // pressing it switches to the other person.
    if (z.nSklada == 3 && podatnik && malzonek) {
        if (z.nPitDKogo == 2) {
            NowyWiersz(pitd, QStringLiteral("PITDKOGO"), QStringLiteral("Dołącz do zeznania małżonka"),
                       podpowiedzZmien(), 10, [](Z &oZ) { oZ.nPitDKogo = 1; });
        } else {
            // Brings any value other than 2 to 1, so that the stored person agrees with the text
            // shown.
            z.nPitDKogo = 1;
            NowyWiersz(pitd, QStringLiteral("PITDKOGO"), QStringLiteral("Dołącz do zeznania podatnika"),
                       podpowiedzZmien(), 10, [](Z &oZ) { oZ.nPitDKogo = 2; });
        }
    } else if (z.nSklada == 3) {
        // Only one of the two has a carrier here. If that is the spouse, with a PIT-37 say, the
        // value becomes 2 whatever was chosen before.
        z.nPitDKogo = malzonek ? 2 : 1;
    } else {
        z.nPitDKogo = 1;
    }

    // Read only after nPitDKogo is settled above. That person holds at least one carrier, so ile
    // is never 0.
    const int p = z.nPitDKogo;
    const int ile = int(z.lPit28[p]) + int(z.lPit36[p]) + int(z.lPit37[p]);
    if (ile > 1) {
        // 1, 2 and 3 stand for PIT-28, PIT-36 and PIT-37. A choice pointing to a return not held
        // moves to the next one held, and from 3 back to the first. As ile is at least 2, no more
        // than one return is absent and a single move is enough.
        if (!z.lPit28[p] && z.nPitDGdzie == 1)
            z.nPitDGdzie = 2;
        if (!z.lPit36[p] && z.nPitDGdzie == 2)
            z.nPitDGdzie = 3;
        if (!z.lPit37[p] && z.nPitDGdzie == 3)
            z.nPitDGdzie = z.lPit28[p] ? 1 : 2;
        // A press stores the next number without checking that the return is held; the checks
        // above correct it on the rebuild. With PIT-28 and PIT-37 held, a press at 1 stores 2,
        // which then becomes 3.
        const QString gdzie = QStringLiteral("PITDGDZIE");
        if (z.nPitDGdzie == 1)
            NowyWiersz(pitd, gdzie, QStringLiteral("Dołączony do PIT-28"), podpowiedzZmien(), 10,
                       [](Z &oZ) { oZ.nPitDGdzie = 2; });
        else if (z.nPitDGdzie == 2)
            NowyWiersz(pitd, gdzie, QStringLiteral("Dołączony do PIT-36"), podpowiedzZmien(), 10,
                       [](Z &oZ) { oZ.nPitDGdzie = 3; });
        else
            NowyWiersz(pitd, gdzie, QStringLiteral("Dołączony do PIT-37"), podpowiedzZmien(), 10,
                       [](Z &oZ) { oZ.nPitDGdzie = 1; });
    } else if (ile == 1) {
        // Exactly one flag is set here, so one assignment takes effect and no choice row is
        // needed.
        if (z.lPit28[p])
            z.nPitDGdzie = 1;
        if (z.lPit36[p])
            z.nPitDGdzie = 2;
        if (z.lPit37[p])
            z.nPitDGdzie = 3;
    }

    if (z.lPit2K)
        NowyWiersz(pitd, QStringLiteral("PIT2K"), QStringLiteral("PIT/2K"), podpowiedzUsun(), 5,
                   [](Z &oZ) { oZ.lPit2K = false; });
    else
        NowyWiersz(pitd, QStringLiteral("PIT2K"), QStringLiteral("PIT/2K"), podpowiedzDodaj(), 9,
                   [](Z &oZ) { oZ.lPit2K = true; });
    return *this;
}

PomocnikKreatoraZestawienia &PomocnikKreatoraZestawienia::DodajPitZG(int k, Wiersz *rodzic)
{
    Z &z = *oAktywneZestawienie;
    // In joint filing the shared PIT-36 is kept under person 1, so it also lets person 2 have a
    // PIT/ZG.
    const bool nosnik =
        z.lPit36[k] || z.lPit36L[k] || z.lPit38[k] || z.lPit39[k] || (z.nSklada == 2 && z.lPit36[1]);
    if (!nosnik) {
        // Without a carrier no row is made, so a count left over from before is emptied here.
        z.nPitZG[k] = 0;
        return *this;
    }
    if (z.nPitZG[k] <= 0) {
        NowyWiersz(rodzic, QStringLiteral("PITZG"), QStringLiteral("PIT/ZG"), podpowiedzDodaj(), 9,
                   [k](Z &oZ) { oZ.nPitZG[k] = 1; });
        return *this;
    }
    Wiersz *pitzg = NowyWiersz(rodzic, QStringLiteral("PITZG"), QStringLiteral("PIT/ZG"), podpowiedzUsun(), 5,
                               [k](Z &oZ) { oZ.nPitZG[k] = 0; });
    const QString gdzie = QStringLiteral("PITZGGDZIE");
    // The preference matters only when the person holds both returns: 0 means PIT-36L and 1 means
    // PIT-38. The row names the present preference and a press turns it over.
    if (z.lPit36L[k] && z.lPit38[k]) {
        if (z.nPitZGGdzie[k] == 1) {
            NowyWiersz(pitzg, gdzie, QStringLiteral("Preferuj dołączanie do PIT-38"), podpowiedzZmien(), 10,
                       [k](Z &oZ) { oZ.nPitZGGdzie[k] = 0; });
        } else {
            // Any value other than 1 becomes 0, in line with the text shown.
            z.nPitZGGdzie[k] = 0;
            NowyWiersz(pitzg, gdzie, QStringLiteral("Preferuj dołączanie do PIT-36L"), podpowiedzZmien(), 10,
                       [k](Z &oZ) { oZ.nPitZGGdzie[k] = 1; });
        }
    } else if (z.lPit36L[k]) {
        // With just one of the two returns the preference follows it and no row is shown; with
        // neither, as when only PIT-39 is held, the stored value is left as it was.
        z.nPitZGGdzie[k] = 0;
    } else if (z.lPit38[k]) {
        z.nPitZGGdzie[k] = 1;
    }
    return *this;
}

} // namespace kl
