/*
 * Computes month and year boundaries, working days and dates read from text, with an invalid QDate
 * as the answer to unusable input. DZIENROBOCZY steps forward for as long as dzienWolny reports a
 * free day, and dzienWolny takes the movable feasts from wielkanoc.
 */
#include "suite/functions/Daty.h"

#include "runtime/Conversions.h"

#include <QRegularExpression>

#include <algorithm>

namespace kl {

namespace {
// Easter Sunday by the Gregorian computus (anonymous algorithm).
QDate wielkanoc(int rok)
{
    // For 2024, a = 10, h = 4, l = 5 and m = 0; the sum 123 gives month 3 and day 30 + 1, so 31
    // March.
    const int a = rok % 19, b = rok / 100, c = rok % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int miesiac = (h + l - 7 * m + 114) / 31, dzien = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(rok, miesiac, dzien);
}

// A value that is no number becomes 0, which the caller rejects as a year or month.
int liczba(const Value &v)
{
    return v.isNumber() ? static_cast<int>(v.number().toInt64()) : 0;
}
} // namespace

QDate PIERWSZYDZIENMIESIACA(const Value &rok, const Value &miesiac)
{
    const int r = liczba(rok), m = liczba(miesiac);
    if (r <= 0 || m < 1 || m > 12)
        return {};
    return QDate(r, m, 1);
}

QDate PIERWSZYDZIENROKU(int rok)
{
    return rok > 0 ? QDate(rok, 1, 1) : QDate();
}

QDate OSTATNIDZIENROKU(int rok)
{
    return rok > 0 ? QDate(rok, 12, 31) : QDate();
}

QDate NTYDZIENNASTEPNEGOMIESIACA(int rok, int miesiac, int dzien)
{
    if (rok <= 0 || miesiac < 1 || miesiac > 12)
        return {};
    const QDate nastepny = QDate(rok, miesiac, 1).addMonths(1);
    // Day 31 after January 2023 becomes 28 February, and a day below 1 becomes the 1st.
    return QDate(nastepny.year(), nastepny.month(), std::clamp(dzien, 1, nastepny.daysInMonth()));
}

bool dzienWolny(const QDate &data)
{
    // Answering false here also ends the loop in DZIENROBOCZY, which then returns the invalid date
    // unchanged.
    if (!data.isValid())
        return false;
    if (data.dayOfWeek() >= Qt::Saturday)
        return true;
    const int m = data.month(), d = data.day();
    static constexpr int stale[][2] = {{1, 1},  {1, 6},   {5, 1},   {5, 3},  {8, 15},
                                       {11, 1}, {11, 11}, {12, 25}, {12, 26}};
    for (const auto &s : stale)
        if (m == s[0] && d == s[1])
            return true;
    // Christmas Eve is a public holiday from 2025 on.
    if (m == 12 && d == 24 && data.year() >= 2025)
        return true;
    // Easter on 31 March 2024 puts the two feasts below on 1 April and 30 May.
    const QDate w = wielkanoc(data.year());
    // Easter Monday and Corpus Christi; the others fall on Sundays.
    return data == w.addDays(1) || data == w.addDays(60);
}

QDate DZIENROBOCZY(const QDate &data)
{
    QDate d = data;
    // Friday 3 May 2024 is a holiday and a weekend follows, so the result is Monday 6 May.
    while (dzienWolny(d))
        d = d.addDays(1);
    return d;
}

QDate PARSUJDATE(const QString &tekst)
{
    const QString t = tekst.trimmed();
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:[T ].*)?$"));
    static const QRegularExpression zwarta(QStringLiteral("^\\d{8}$"));
    static const QRegularExpression programu(QStringLiteral("^\\d{1,2}\\D\\d{1,2}\\D\\d{4}$"));
    if (const auto m = iso.match(t); m.hasMatch()) {
        const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        // The pattern checks digits only, so "2024-02-30" gets this far and is turned away here.
        return d.isValid() ? d : QDate();
    }
    if (zwarta.match(t).hasMatch())
        return stod(t);
    if (programu.match(t).hasMatch())
        return ctod(t);
    return {};
}

} // namespace kl
