// Checking and correcting a field's content by its kind.
#include "annual/engine/CPole.h"

#include "runtime/Conversions.h"

namespace kl {

namespace {

// The value of `ile` characters from character `od` (from 1); missing ones give 0.
qint64 wartoscZnakow(const QString &t, int od, int ile, bool bezSpacji = false)
{
    QString czesc = t.mid(od - 1, ile);
    if (bezSpacji)
        czesc.remove(QLatin1Char(' '));
    return val(czesc).toInt64();
}

QString zZerami(qint64 n, int cyfry)
{
    return strZero(Decimal(static_cast<long long>(n)), cyfry);
}

QString calkowita(const Decimal &n)
{
    return n.toString(0);
}

int dniMiesiaca(qint64 miesiac, qint64 rok)
{
    // By the century rule February has 28 days in 1900 and 29 in 2000.
    if (miesiac == 2)
        return (rok % 4 == 0 && (rok % 100 != 0 || rok % 400 == 0)) ? 29 : 28;
    if (miesiac == 4 || miesiac == 6 || miesiac == 9 || miesiac == 11)
        return 30;
    return 31;
}

// A month outside 1-12: corrected to the nearer end, or refused.
bool poprawMiesiac(qint64 &miesiac, bool lPopraw)
{
    if (miesiac >= 1 && miesiac <= 12)
        return true;
    if (!lPopraw)
        return false;
    miesiac = miesiac < 1 ? 1 : 12;
    return true;
}

} // namespace

// The result tells whether the content was acceptable as found, except for dates and months: a
// value cut to its bound under lPopraw still gives false, whereas a corrected date or month gives
// true.
bool CPole::Sprawdz(bool lPopraw)
{
    if (pozwalajWpisacPustePole && tresc.trimmed().isEmpty())
        return true;
    if (typ >= 10 && typ <= 19) {
        const Decimal n = val(tresc);
        // Only editable fields are held to the bound; a value in any other field may exceed it and
        // stays unchanged.
        if (zakres && n > *zakres && editable) {
            if (lPopraw)
                tresc = calkowita(*zakres);
            return false;
        }
        // Zero is refused only once the content fills dl. With a bound of 12, dl is 2, so a kind
        // 11 field accepts "0", which may still grow into "05", but not "00".
        if (n < Decimal(1) && (typ == 11 || typ == 12) && tresc.size() >= dl) {
            if (lPopraw)
                tresc = QStringLiteral("1");
            return false;
        }
        // Padding comes before the empty rule: an empty content becomes zeros.
        if (typ == 12 || typ == 13)
            tresc = strZero(n, 2, 0);
        else if (typ == 14)
            tresc = strZero(n, 4, 0);
    }
    if (tresc.isEmpty())
        return true;
    switch (typ) {
    case 4:
        return sprawdzDate(lPopraw);
    case 5:
        return sprawdzMiesiac(lPopraw);
    case 1:
    case 6:
        if (lPopraw)
            tresc = calkowita(val(tresc));
        // A comb of three boxes shows the number right-aligned.
        if (typ == 1 && pola && dl == 3) {
            // The two tests run in turn, so "7" gains a space from each, while "42" gains one from
            // the second.
            if (tresc.size() == 1)
                tresc.prepend(QLatin1Char(' '));
            if (tresc.size() == 2)
                tresc.prepend(QLatin1Char(' '));
        }
        return true;
    case 3:
    case 7: {
        const int d = ilMPprzecinku;
        // Both sides are rounded first, so with two decimals 100.004 does not exceed a bound of
        // 100. A negative bound means no limit.
        if (zakres && !zakres->isNegative() && editable && val(tresc).rounded(d) > zakres->rounded(d)) {
            if (lPopraw)
                tresc = zakres->toString(d);
            return false;
        }
        if (lPopraw)
            tresc = val(tresc).toString(d);
        return true;
    }
    case 9:
        if (lPopraw) {
            // The 13 decimals guarantee a point that stops the zero stripping: 100 becomes
            // "100.0000000000000", then "100." and finally "100", keeping its own zeros.
            tresc = val(tresc).toString(13);
            while (tresc.endsWith(QLatin1Char('0')))
                tresc.chop(1);
            if (tresc.endsWith(QLatin1Char('.')))
                tresc.chop(1);
        }
        return true;
    default:
        return true;
    }
}

bool CPole::sprawdzDate(bool lPopraw)
{
    const qint64 rok = wartoscZnakow(tresc, 5, 4, true);
    qint64 miesiac = wartoscZnakow(tresc, 3, 2);
    qint64 dzien = wartoscZnakow(tresc, 1, 2);
    if (!poprawMiesiac(miesiac, lPopraw))
        return false;
    // The month must be settled first, because it decides the last day: "31022023" is corrected to
    // "28022023". The year itself has no range check.
    const int dni = dniMiesiaca(miesiac, rok);
    if (dzien < 1 || dzien > dni) {
        if (!lPopraw)
            return false;
        dzien = dzien < 1 ? 1 : dni;
    }
    tresc = zZerami(dzien, 2) + zZerami(miesiac, 2) + zZerami(rok, 4);
    return true;
}

bool CPole::sprawdzMiesiac(bool lPopraw)
{
    qint64 miesiac = wartoscZnakow(tresc, 1, 2);
    const qint64 rok = wartoscZnakow(tresc, 3, 4);
    if (!poprawMiesiac(miesiac, lPopraw))
        return false;
    // Rebuilding from the numbers pads short parts, and a corrected "132023" is stored as
    // "122023".
    tresc = zZerami(miesiac, 2) + zZerami(rok, 4);
    return true;
}

} // namespace kl
