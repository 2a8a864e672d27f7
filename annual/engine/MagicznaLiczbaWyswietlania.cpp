/*
 * Formats amounts for display with spaces between thousands; both public functions only choose the
 * number of decimals and leave the work to grupowana.
 */
#include "annual/engine/MagicznaLiczbaWyswietlania.h"

namespace kl {

namespace {

// The absolute amount with `miejsc` decimals, its whole part grouped.
QString grupowana(const Decimal &kwota, int miejsc)
{
    // The sign is removed so that it is not counted as a digit.
    const QString tekst = kwota.abs().toString(miejsc);
    const qsizetype kropka = tekst.indexOf(QLatin1Char('.'));
    const QString calosc = kropka < 0 ? tekst : tekst.left(kropka);
    QString wynik;
    for (qsizetype i = 0; i < calosc.size(); ++i) {
        // "1234567" gets spaces with six and three digits left: "1 234 567".
        if (i > 0 && (calosc.size() - i) % 3 == 0)
            wynik += QLatin1Char(' ');
        wynik += calosc[i];
    }
    if (kropka >= 0)
        wynik += tekst.mid(kropka);
    return kwota.isNegative() ? QLatin1Char('-') + wynik : wynik;
}

} // namespace

QString MAGICZNALICZBAWYSWIETLANIA(const Decimal &kwota, std::optional<int> miejsc)
{
    // Any count other than 2 gives four decimals.
    return grupowana(kwota, miejsc.value_or(2) == 2 ? 2 : 4);
}

QString MAGICZNALICZBAWYSWIETLANIACALA(const Decimal &kwota)
{
    return grupowana(kwota, 0);
}

} // namespace kl
