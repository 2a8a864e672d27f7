/*
 * Splits a PESEL into fields by fixed position and reads birth date, sex and check digit from
 * them. Typed text needs normalizuj first, as a hyphen or blank left inside shifts the positions.
 */
#include "basics/identifiers/PESEL.h"

#include "basics/identifiers/TekstIdentyfikatora.h"

namespace kl {

QString PESEL::normalizuj(const QString &typed)
{
    const QString t = bezKresekISpacji(typed);
    if (t.size() != 11 || t == QLatin1String("99999999999"))
        return {};
    return t;
}

QDate PESEL::data(const QString &pesel)
{
    if (tylkoSpacje(pesel) || pesel.size() < 6)
        return {};
    const QStringView p(pesel);
    // A sign is accepted here: "-5" reads as -5 and leads to the year 1895.
    const qint64 y = wartoscLiczbowa(p.mid(0, 2));
    const qint64 m = wartoscLiczbowa(p.mid(2, 2));
    const qint64 d = wartoscLiczbowa(p.mid(4, 2));

    // The century is coded in the month: +80 for the 1800s, +20 for the
    // 2000s, +40, +60 for the 2100s and 2200s.
    struct Band {
        qint64 from;
        int century;
    };
    static constexpr Band bands[] = {{80, 1800}, {60, 2200}, {40, 2100}, {20, 2000}};
    qint64 month = m;
    qint64 year = 1900 + y;
    // The highest offset has to come first, because month 92 also exceeds 60, 40 and 20. For
    // "023229" only the last band matches and gives December 2002.
    for (const Band &b : bands) {
        if (m >= b.from) {
            month = m - b.from;
            year = b.century + y;
            break;
        }
    }
    if (!QDate::isValid(static_cast<int>(year), static_cast<int>(month), static_cast<int>(d)))
        return {};
    return QDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(d));
}

QString PESEL::plec(const QString &pesel)
{
    if (tylkoSpacje(pesel) || pesel.size() != 11)
        return QStringLiteral(" ");
    const QChar c = pesel[9];
    if (!jestCyfra(c))
        return QStringLiteral(" ");
    return (c.unicode() - '0') % 2 == 0 ? QStringLiteral("K") : QStringLiteral("M");
}

bool PESEL::crc(const QString &pesel)
{
    if (pesel.size() != 11)
        return false;
    static constexpr int weights[] = {1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
    const QStringView p(pesel);
    // For 12345678903 the last digits of the products add up to 47, so the check digit is 3.
    qint64 s = 0;
    for (int i = 0; i < 10; ++i)
        s += wartoscLiczbowa(p.mid(i, 1)) * weights[i] % 10;
    // The outer % 10 turns 10 into 0 when the sum ends in 0.
    const qint64 c = (10 - s % 10) % 10;
    return wartoscLiczbowa(p.mid(10, 1)) == c;
}

} // namespace kl
