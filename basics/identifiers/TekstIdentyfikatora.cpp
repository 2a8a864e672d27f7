/*
 * Holds the reading and cleaning rules that the identifier classes share. Parsing reports no
 * errors: it stops at the first character that does not fit and returns what it has so far.
 */
#include "basics/identifiers/TekstIdentyfikatora.h"

#include <limits>

namespace kl {

qint64 wartoscLiczbowa(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    // Up to this limit value * 10 + 9 still fits in qint64, so one test before the multiplication
    // is enough.
    constexpr qint64 limit = (std::numeric_limits<qint64>::max() - 9) / 10;
    for (; i < text.size() && jestCyfra(text[i]); ++i) {
        // The fields read are a few digits long; a longer run stops growing
        // rather than overflow.
        if (value > limit)
            break;
        value = value * 10 + (text[i].unicode() - '0');
    }
    return negative ? -value : value;
}

bool tylkoSpacje(const QString &text)
{
    for (QChar c : text) {
        if (c != QLatin1Char(' '))
            return false;
    }
    return true;
}

QString bezKresekISpacji(const QString &text)
{
    QString t = text;
    t.remove(QLatin1Char('-'));
    t.remove(QLatin1Char(' '));
    return t;
}

} // namespace kl
