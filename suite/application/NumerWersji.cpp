/*
 * Splits version texts into lists of numbers, which are then either padded into a normal form or
 * compared. The last two functions read the program-wide application object and cope with its
 * absence.
 */
#include "suite/application/NumerWersji.h"

#include "suite/application/APLIKACJA.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace kl {

namespace {

// A part that is negative or not a number becomes 0 and so keeps its position: "1,2 b.3" gives 1,
// 2, 0, 3. Runs of separators count as one.
QList<qint64> liczby(const QString &wersja)
{
    QList<qint64> wynik;
    static const QRegularExpression kropki(QStringLiteral("[.,\\s]+"));
    for (const QString &c : wersja.trimmed().split(kropki, Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 n = c.toLongLong(&ok);
        wynik.append(ok && n >= 0 ? n : 0);
    }
    return wynik;
}

} // namespace

QString normalizujNumerWersji(const QString &wersja, const QString &format, int czesci)
{
    int cyfry = 1;
    if (format.size() > 1 && format.at(0).toUpper() == QLatin1Char('C')) {
        bool ok = false;
        const int n = format.mid(1).toInt(&ok);
        if (ok && n > 0)
            cyfry = n;
    }
    const QList<qint64> n = liczby(wersja);
    // With czesci at 0 or below all numbers are kept, at least one, so an empty version still
    // gives a zero.
    const int ile = czesci > 0 ? czesci : int(std::max<qsizetype>(n.size(), 1));
    QStringList czlony;
    for (int i = 0; i < ile; ++i)
        czlony << QStringLiteral("%1").arg(i < n.size() ? n[i] : 0, cyfry, 10, QLatin1Char('0'));
    return czlony.join(QLatin1Char('.'));
}

bool nowszyNumerWersji(const QString &wersja, const QString &wzgledem)
{
    const QList<qint64> a = liczby(wersja);
    const QList<qint64> b = liczby(wzgledem);
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        // Missing numbers count as 0, so "1.2" equals "1.2.0", while "1.10" is newer than "1.9"
        // because 10 > 9.
        const qint64 x = i < a.size() ? a[i] : 0;
        const qint64 y = i < b.size() ? b[i] : 0;
        if (x != y)
            return x > y;
    }
    return false;
}

QString numerWersjiProgramu()
{
    return oApp() ? oApp()->wersja() : QString();
}

bool trwaLadowanie()
{
    return oApp() && oApp()->oknoLadowania() != nullptr;
}

} // namespace kl
