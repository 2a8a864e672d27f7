#include "suite/functions/zasoby/BezPoswiadczen.h"

namespace kl {

QString bezPoswiadczen(const QString &zrodlo)
{
    const int schemat = zrodlo.indexOf(QStringLiteral("://"));
    if (schemat < 0)
        return zrodlo;
    const int poczatek = schemat + 3;
    // The authority ends at the path. "?" and "#" are not taken for ends:
    // typed into a password unencoded, they would let the rest show.
    int koniec = zrodlo.indexOf(QLatin1Char('/'), poczatek);
    if (koniec < 0)
        koniec = zrodlo.size();
    // A password may itself hold "@": the user part ends at the last one.
    const int malpa = zrodlo.lastIndexOf(QLatin1Char('@'), koniec - 1);
    if (malpa < poczatek)
        return zrodlo;
    const int dwukropek = zrodlo.indexOf(QLatin1Char(':'), poczatek);
    if (dwukropek < 0 || dwukropek > malpa)
        return zrodlo;
    return zrodlo.left(dwukropek + 1) + QStringLiteral("***") + zrodlo.mid(malpa);
}

} // namespace kl
