#include "basics/identifiers/IBAN.h"

#include "suite/functions/RaiseError.h"
#include "basics/identifiers/TekstIdentyfikatora.h"
#include "runtime/Conversions.h"

#include <QStringList>

namespace kl {

namespace {

QString obetnijSpacje(const QString &text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text[from] == QLatin1Char(' '))
        ++from;
    while (to > from && text[to - 1] == QLatin1Char(' '))
        --to;
    return text.mid(from, to - from);
}

[[noreturn]] void nieMoznaModulo(const QString &text, qint64 divisor)
{
    RAISEERROR(QStringLiteral("Can not mod ") + text + QStringLiteral(" % ") +
               strTrim(Decimal(static_cast<long long>(divisor))));
}

} // namespace

QString IBAN::calculateCRC(const QString &account)
{
    QString t = bezKresekISpacji(account);
    const bool added = !t.isEmpty() && jestCyfra(t[0]);
    if (added)
        t.prepend(QStringLiteral("PL"));
    if (t.size() < 4)
        return added ? t.mid(2) : t;

    t[2] = QLatin1Char('0');
    t[3] = QLatin1Char('0');
    // The country code and the zeroed check digits go to the end, letters
    // become 10 to 35.
    const QString working = t.mid(4) + t.left(4);
    QString digits;
    for (QChar c : working) {
        if (jestCyfra(c))
            digits += c;
        else if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            digits += QString::number(c.unicode() - 'A' + 10);
    }
    const qint64 check = 98 - mod(digits, 97);
    t.replace(2, 2, QStringLiteral("%1").arg(check, 2, 10, QLatin1Char('0')));
    if (added)
        t.remove(0, 2);
    return t;
}

qint64 IBAN::mod(const QString &digits, qint64 divisor)
{
    QString t = digits;
    // A zero divisor has no remainder; it ends the operation like any other
    // remainder that cannot be taken, instead of a division by zero.
    if (divisor == 0)
        nieMoznaModulo(t, divisor);
    while (t.size() > 6) {
        const QString r =
            strTrim(Decimal(static_cast<long long>(wartoscLiczbowa(QStringView(t).left(6)) % divisor)));
        // Remainders are held to four digits, so that each round shortens
        // the text by two or more.
        if (r.size() > 4)
            nieMoznaModulo(t, divisor);
        t = r + t.mid(6);
    }
    return wartoscLiczbowa(t) % divisor;
}

qint64 IBAN::mod(const Decimal &number, qint64 divisor)
{
    return mod(strTrim(number), divisor);
}

QString IBAN::format(const QString &account)
{
    const QString t = bezKresekISpacji(account);
    struct Group {
        int from;
        int length;
    };
    static constexpr Group domestic[] = {{0, 2}, {2, 4}, {6, 4}, {10, 4}, {14, 4}, {18, 4}, {22, 4}};
    static constexpr Group international[] = {{0, 4}, {4, 4}, {8, 4}, {12, 4}, {16, 4}, {20, 4}, {24, 4}};
    const Group *groups = !t.isEmpty() && jestCyfra(t[0]) ? domestic : international;
    QStringList shown;
    for (int i = 0; i < 7; ++i)
        shown << t.mid(groups[i].from, groups[i].length);
    return obetnijSpacje(shown.join(QLatin1Char(' ')));
}

QString IBAN::unformat(const QString &account)
{
    return bezKresekISpacji(account);
}

} // namespace kl
