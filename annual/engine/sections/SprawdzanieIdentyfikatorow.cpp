/*
 * Checks the NIP and PESEL held in a form's value store and copies a PESEL's birth date into it.
 * Each check trims the text, lets an empty identifier pass, tests the length and digits, and then
 * the check digit; the PESEL check compares the birth date in between. It returns at the first
 * failure, so the user gets one notice at a time. The checks just read the store;
 * PRZEPISZDATEZPESELU writes to it.
 */
#include "annual/engine/sections/SprawdzanieIdentyfikatorow.h"

#include "annual/engine/FormularzDane.h"
#include "annual/profile/YearProfile.h"
#include "basics/identifiers/PESEL.h"
#include "suite/functions/Dialogs.h"

#include <QDate>

#include <algorithm>

namespace kl {

namespace {

void powiadom(const QString &pierwsza, const QString &powod)
{
    POWIADOMIENIE(pierwsza + QStringLiteral("\r\n\r\n") + powod);
}

// Accepts ASCII digits alone, because cyfra subtracts '0' and would give wrong values for other
// Unicode digits.
bool same(const QString &t, qsizetype ile)
{
    return t.size() == ile && std::all_of(t.begin(), t.end(), [](QChar c) {
               return c >= QLatin1Char('0') && c <= QLatin1Char('9');
           });
}

// Call it after same has passed, with i inside the text.
int cyfra(const QString &t, int i)
{
    return t.at(i).unicode() - '0';
}

} // namespace

void FORMULARZDANESPRAWDZNIP(const FormularzDane &dane, int pozycja, int subPole)
{
    QString nip = dane.Pole(pozycja, subPole).trimmed();
    nip.remove(QLatin1Char('-'));
    if (nip.isEmpty())
        return;
    // A NIP is exactly ten digits: a longer number is not a NIP with extras.
    if (!same(nip, 10)) {
        powiadom(QStringLiteral("Wprowadzony NIP jest nieprawidłowy."), QStringLiteral("Wymagane 10 cyfr."));
        return;
    }
    // For 1234563218 the weighted sum is 118, and 118 % 11 = 8 matches the last digit. A remainder
    // of 10 equals no digit, so such a number fails.
    static constexpr int wagi[] = {6, 5, 7, 2, 3, 4, 5, 6, 7};
    int suma = 0;
    for (int i = 0; i < 9; ++i)
        suma += wagi[i] * cyfra(nip, i);
    if (suma % 11 != cyfra(nip, 9))
        powiadom(QStringLiteral("Wprowadzony numer NIP jest nieprawidłowy."),
                 QStringLiteral("Nieprawidłowa suma kontrolna."));
}

void FORMULARZDANESPRAWDZPESEL(const FormularzDane &dane, int pozycjaDaty, int pozycjaPesel, int subPoleDaty,
                               int subPolePesel)
{
    const QString data = dane.Pole(pozycjaDaty, subPoleDaty).trimmed();
    const QString pesel = dane.Pole(pozycjaPesel, subPolePesel).trimmed();
    const QString zly = QStringLiteral("Wprowadzony numer PESEL jest nieprawidłowy.");
    if (pesel.isEmpty())
        return;
    if (!same(pesel, 11)) {
        powiadom(profil().wydanieSekcji().peselBezCyfr, QStringLiteral("Wymagane 11 cyfr."));
        return;
    }
    // Whole dates are compared, so the century the month code carries counts;
    // eight zeros are the stored form of no date.
    if (data.size() == 8 && data != QLatin1String("00000000")) {
        // An impossible date such as 31022000 parses as invalid and is reported as a mismatch too.
        const QDate urodzenie = QDate::fromString(data, QStringLiteral("ddMMyyyy"));
        if (!urodzenie.isValid() || urodzenie != PESEL::data(pesel)) {
            powiadom(zly, QStringLiteral(
                              "Wprowadzona data urodzenia różni się od daty wynikającej z numeru PESEL."));
            return;
        }
    }
    static constexpr int wagi[] = {1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
    int suma = 0;
    for (int i = 0; i < 10; ++i)
        suma += wagi[i] * cyfra(pesel, i);
    // The outer % 10 covers sums ending in 0: 137 gives 3, while 140 gives 10 and then 0.
    const int kontrolna = (10 - suma % 10) % 10;
    if (kontrolna != cyfra(pesel, 10))
        powiadom(zly, QStringLiteral("Nieprawidłowa suma kontrolna."));
}

// The PESEL position comes first here, the date position first in FORMULARZDANESPRAWDZPESEL. The
// digits and check digit are not tested here.
void PRZEPISZDATEZPESELU(FormularzDane &dane, int pozycjaPesel, int subPolePesel, int pozycjaDaty,
                         int subPoleDaty)
{
    const QString pesel = dane.Pole(pozycjaPesel, subPolePesel).trimmed();
    if (pesel.isEmpty())
        return;
    dane.TSub(pozycjaDaty, subPoleDaty, PESEL::data(pesel));
}

} // namespace kl
