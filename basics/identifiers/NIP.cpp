/*
 * Cleans, compares and checks tax numbers. Comparison and key both build on the same cleaning
 * step, while the check digit test takes a number that is already clean.
 */
#include "basics/identifiers/NIP.h"

#include "suite/functions/TextFunctions.h"
#include "basics/identifiers/TekstIdentyfikatora.h"

namespace kl {

QString NIP::normalizuj(const QString &typed, bool bezPrefiksu)
{
    QString t = bezKresekISpacji(typed);
    if (bezPrefiksu && STARTSWITH(t, QStringLiteral("PL")))
        t.remove(0, 2);
    return t;
}

bool NIP::tenSam(const QString &a, const QString &b)
{
    return normalizuj(a, true) == normalizuj(b, true);
}

bool NIP::crc(const QString &nip)
{
    if (nip.size() != 10)
        return false;
    static constexpr int weights[] = {6, 5, 7, 2, 3, 4, 5, 6, 7};
    const QStringView n(nip);
    // For 5260250274 the sum is 169, and 169 % 11 is 4, the last digit.
    qint64 s = 0;
    for (int i = 0; i < 9; ++i)
        s += wartoscLiczbowa(n.mid(i, 1)) * weights[i];
    // A remainder of 10 matches no digit: such a number is never valid.
    return wartoscLiczbowa(n.mid(9, 1)) == s % 11;
}

QString NIP::klucz(const QString &typed)
{
    // The prefix stays in the key, so "PL1111111111" and "1111111111" get different keys although
    // tenSam calls them equal.
    return FILL(normalizuj(typed), 17);
}

} // namespace kl
