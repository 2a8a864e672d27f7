/*
 * Turns numbers, dates and simple values into fixed-form text and reads them back. Number output
 * goes through str, which rounds, checks the fit and pads; strZero reworks its result, and strTrim
 * does so only when a width is given. Date readers check that the characters are digits before
 * adding them up and answer an impossible day with the empty date. toText and fromText build on
 * these for stored values. The one shared state is the date separator, an atomic.
 */
#include "runtime/Conversions.h"

#include <algorithm>
#include <atomic>

namespace kl {

namespace {

// Far beyond any field or printed column; keeps a stray argument from asking
// for gigabytes.
constexpr int kMaxWidth = 65535;

// Relaxed loads and stores are enough: the character stands alone and no other data is published
// with it.
std::atomic<char16_t> g_dateSeparator{u'.'};

QString withDecimals(const Decimal &n, int decimals)
{
    decimals = std::min(decimals, kMaxWidth);
    if (decimals <= Decimal::MaxScale)
        return n.toString(decimals);
    // Decimal holds at most MaxScale places, so the rest is added as text. The point is already
    // there, since MaxScale is above 0.
    return n.toString(Decimal::MaxScale) + QString(decimals - Decimal::MaxScale, QLatin1Char('0'));
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Checks nothing: callers pass only digits, at most four of them, so the int cannot overflow.
int digitsValue(QStringView s)
{
    int v = 0;
    for (QChar c : s)
        v = v * 10 + (c.unicode() - '0');
    return v;
}

// `width` digits of a non-negative v, zero-padded.
void putDigits(QChar *out, int v, int width)
{
    for (int i = width - 1; i >= 0; --i, v /= 10)
        out[i] = QLatin1Char(char('0' + v % 10));
}

} // namespace

QString str(const Decimal &n, std::optional<int> width, std::optional<int> decimals)
{
    const bool widthGiven = width && *width >= 1;
    // A stored text may ask for any count of decimals; no field is wider.
    const int dec = std::min(decimals ? std::max(0, *decimals) : (widthGiven ? 0 : n.scale()), kMaxWidth);
    // Without a width, a number with 2 decimals gets 10 + 3 = 13 columns, the point included.
    const int w = std::min(widthGiven ? *width : 10 + (dec > 0 ? dec + 1 : 0), kMaxWidth);
    QString text = withDecimals(n, dec);
    // Sign and point count towards the width: -12 with width 4 and 1 decimal is "-12.0", five
    // characters, so "****" comes back.
    if (text.size() > w)
        return QString(w, QLatin1Char('*'));
    return text.rightJustified(w, QLatin1Char(' '));
}

QString strTrim(const Decimal &n, std::optional<int> width, std::optional<int> decimals)
{
    if (width && *width >= 1)
        return str(n, width, decimals).trimmed();
    return withDecimals(n, std::min(decimals ? std::max(0, *decimals) : n.scale(), kMaxWidth));
}

QString strZero(const Decimal &n, std::optional<int> width, std::optional<int> decimals)
{
    // For -5 in width 4, str gives "  -5"; the two blanks become "00" and the sign moves in front:
    // "-005". A row of asterisks has no blanks and passes through unchanged.
    QString s = str(n, width, decimals);
    qsizetype blanks = 0;
    while (blanks < s.size() && s[blanks] == QLatin1Char(' '))
        ++blanks;
    QString zeros(blanks, QLatin1Char('0'));
    if (blanks < s.size() && s[blanks] == QLatin1Char('-'))
        return QLatin1Char('-') + zeros + s.mid(blanks + 1);
    return zeros + s.mid(blanks);
}

Decimal val(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    bool digits = false;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        digits = true;
    }
    // Only '.' is taken here, although Decimal::parse also accepts a comma: "12,5" gives 12.
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return Decimal();
    // The span holds only a sign, digits and a point, so parse refuses it just for its size; that
    // too gives 0.
    return Decimal::parse(text.mid(start, i - start)).value_or(Decimal());
}

QString dtos(const QDate &d)
{
    if (!d.isValid())
        return QString(8, QLatin1Char(' '));
    // Written by hand: index keys call this for every record.
    QString out(8, Qt::Uninitialized);
    QChar *p = out.data();
    putDigits(p, d.year(), 4);
    putDigits(p + 4, d.month(), 2);
    putDigits(p + 6, d.day(), 2);
    return out;
}

QDate stod(QStringView text)
{
    if (text.size() < 8)
        return {};
    QStringView s = text.left(8);
    // Must come before digitsValue, which would turn other characters into a wrong number.
    if (!std::all_of(s.begin(), s.end(), isDigit))
        return {};
    QDate d(digitsValue(s.left(4)), digitsValue(s.mid(4, 2)), digitsValue(s.mid(6, 2)));
    return d.isValid() ? d : QDate();
}

QChar dateSeparator()
{
    return QChar(g_dateSeparator.load(std::memory_order_relaxed));
}

void setDateSeparator(QChar separator)
{
    g_dateSeparator.store(separator.unicode(), std::memory_order_relaxed);
}

QString dtoc(const QDate &d)
{
    // Read once, so both separators in the text agree even if another thread changes the setting
    // meanwhile.
    const QChar sep = dateSeparator();
    if (!d.isValid())
        return QStringLiteral("  ") + sep + QStringLiteral("  ") + sep + QStringLiteral("    ");
    QString out(10, Qt::Uninitialized);
    QChar *p = out.data();
    putDigits(p, d.day(), 2);
    p[2] = sep;
    putDigits(p + 3, d.month(), 2);
    p[5] = sep;
    putDigits(p + 6, d.year(), 4);
    return out;
}

QDate ctod(QStringView text)
{
    text = text.trimmed();
    // Three digit groups: day and month of one or two digits, a year of four.
    int groups[3] = {0, 0, 0};
    const int maxDigits[3] = {2, 2, 4};
    qsizetype i = 0;
    for (int g = 0; g < 3; ++g) {
        if (g > 0) {
            const qsizetype sepStart = i;
            while (i < text.size() && !isDigit(text[i]))
                ++i;
            // The digit loop before has taken every digit, so an empty separator means the text
            // ended early, as in "5.3".
            if (i == sepStart)
                return {};
        }
        const qsizetype start = i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        const qsizetype len = i - start;
        // The length is checked before the value is computed. "5.3.2024" passes with groups of 1,
        // 1 and 4 digits; "05032024" fails at once, its first group being 8 long.
        if (len == 0 || len > maxDigits[g] || (g == 2 && len != 4))
            return {};
        groups[g] = digitsValue(text.mid(start, len));
    }
    if (i != text.size())
        return {};
    QDate d(groups[2], groups[1], groups[0]);
    return d.isValid() ? d : QDate();
}

QString toText(const Value &v)
{
    switch (v.kind()) {
    case Value::Kind::Text:
        return v.text();
    case Value::Kind::Number:
        // The scale is passed on purpose: 1.50 is stored as "1.50", while toString() without an
        // argument would drop the zero.
        return v.number().toString(v.number().scale());
    case Value::Kind::Logical:
        return v.logical() ? QStringLiteral("T") : QStringLiteral("F");
    case Value::Kind::Date:
        return v.date().isValid() ? dtos(v.date()) : QString();
    default:
        return {};
    }
}

std::optional<Value> fromText(const QString &text, Value::Kind kind)
{
    const QString t = text.trimmed();
    switch (kind) {
    case Value::Kind::Undefined:
        return Value();
    case Value::Kind::Text:
        // Returns the untrimmed text, because blanks belong to a text value; the other kinds read
        // the trimmed copy.
        return Value(text);
    case Value::Kind::Number:
        if (t.isEmpty())
            return Value(Decimal());
        if (auto d = Decimal::parse(t))
            return Value(*d);
        return std::nullopt;
    case Value::Kind::Logical: {
        if (t.isEmpty())
            return Value(false);
        QString u = t.toUpper();
        // ".T." is reduced to "T", so the dotted forms share the comparisons below.
        if (u.size() == 3 && u.startsWith(QLatin1Char('.')) && u.endsWith(QLatin1Char('.')))
            u = u.mid(1, 1);
        if (u == QLatin1String("T") || u == QLatin1String("Y"))
            return Value(true);
        if (u == QLatin1String("F") || u == QLatin1String("N"))
            return Value(false);
        return std::nullopt;
    }
    case Value::Kind::Date: {
        if (t.isEmpty())
            return Value(QDate());
        // stod ignores whatever follows the eighth character, so the length is checked here to
        // refuse longer texts.
        QDate d = t.size() == 8 ? stod(t) : QDate();
        if (!d.isValid())
            return std::nullopt;
        return Value(d);
    }
    default:
        return std::nullopt;
    }
}

QString rtrim(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' '))
        --n;
    return s.left(n);
}

QString ltrim(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' '))
        ++i;
    return s.mid(i);
}

QString alltrim(const QString &s) { return ltrim(rtrim(s)); }

} // namespace kl
