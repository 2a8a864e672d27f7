#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

namespace kl {

// The number value of a text as the identifier rules read their fields:
// leading blanks skipped, then an optional sign and the digits up to the
// first other character; no digits read as 0. A single character gives its
// digit value, or 0 when it is no digit.
qint64 wartoscLiczbowa(QStringView text);

// Only the ten ASCII digits count as digits in identifiers.
inline bool jestCyfra(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Whether the text is empty or holds blanks only.
bool tylkoSpacje(const QString &text);

// The text without hyphens and blanks, however the number was typed.
QString bezKresekISpacji(const QString &text);

} // namespace kl
