/*
 * Supplies the text functions of the expression language and enters them in the registry by name.
 * The lambdas at the end unpack and check the arguments by position and pass plain strings and
 * 64-bit numbers to the helpers above them. Positions count from 1, with 0 for "not found", and
 * positions or lengths outside the text are clamped instead of being errors. Functions that can
 * lengthen a text check its size against a common limit.
 */
#include "runtime/CodePage.h"
#include "runtime/Conversions.h"
#include "runtime/expr/BuiltinFunctions.h"
#include "runtime/expr/EvalState.h"
#include "runtime/expr/FunctionArgs.h"

#include <algorithm>

namespace kl::detail {

namespace {

// Character by character, so that a key keeps its width (no "SS" for "ß").
QString upper(QString s)
{
    // ASCII letters are shifted by hand and other characters below 0x80 stay as they are; only the
    // rest goes through Qt's mapping of single characters.
    for (QChar &c : s) {
        const char16_t u = c.unicode();
        if (u >= 'a' && u <= 'z')
            c = QChar(u - 32);
        else if (u >= 0x80)
            c = c.toUpper();
    }
    return s;
}

QString lower(QString s)
{
    for (QChar &c : s) {
        const char16_t u = c.unicode();
        if (u >= 'A' && u <= 'Z')
            c = QChar(u + 32);
        else if (u >= 0x80)
            c = c.toLower();
    }
    return s;
}

// QString::left and right take a negative length as the whole text, so it is brought to 0 first.
// For 'abc', 5 becomes 3 and -1 becomes 0.
qsizetype clampLength(qint64 n, qsizetype max)
{
    return qsizetype(std::clamp<qint64>(n, 0, max));
}

// A positive start counts from 1, a negative one from the end, and 0 means the beginning. For
// 'abcdef', -2 gives begin = 6 - 2 = 4 and so "ef"; a start before the beginning is pulled up to
// it.
QString substr(const QString &s, qint64 start, std::optional<qint64> count)
{
    const qint64 len = s.size();
    qint64 begin = 0;
    if (start > 0)
        begin = start - 1;
    else if (start < 0)
        begin = std::max<qint64>(0, len + start);
    if (begin >= len)
        return {};
    const qint64 n = count ? std::min(*count, len - begin) : len - begin;
    // Must be caught here, because QString::mid reads a negative length as "up to the end".
    if (n <= 0)
        return {};
    return s.mid(qsizetype(begin), qsizetype(n));
}

// What PADR/PADL/PADC pad: a text, or a number or date as the functions show them.
QString padSubject(const FunctionArgs &f)
{
    const Value &v = f.at(0);
    if (v.isText())
        return v.text();
    if (v.isNumber())
        return strTrim(v.number());
    if (v.isDate())
        return dtoc(v.date());
    f.wrongKind(0, "tekstem, liczbą lub datą");
}

// Just the first character of the third argument counts; without one, or with an empty text,
// blanks are used.
QChar padChar(const FunctionArgs &f)
{
    if (!f.given(2))
        return QLatin1Char(' ');
    const QString fill = f.text(2);
    return fill.isEmpty() ? QLatin1Char(' ') : fill[0];
}

// The side on which the text stands, not the side that is filled: PADL fills on the left and thus
// uses Right.
enum class Align { Left, Right, Center };

// Longer texts are cut to their first `width` characters.
QString pad(const FunctionArgs &f, Align align)
{
    const QString s = padSubject(f);
    const qint64 width = f.integer(1);
    if (width <= 0)
        return {};
    // Checked before the padding is allocated, so a huge width fails early.
    checkTextLength(width);
    if (s.size() >= width)
        return s.left(qsizetype(width));
    const qsizetype gap = qsizetype(width) - s.size();
    const QChar c = padChar(f);
    switch (align) {
    case Align::Left:
        return s + QString(gap, c);
    case Align::Right:
        return QString(gap, c) + s;
    case Align::Center:
        // An odd gap leaves the extra character on the right: 'ab' in width 5 has a gap of 3, one
        // before and two after.
        return QString(gap / 2, c) + s + QString(gap - gap / 2, c);
    }
    return s;
}

QString replicate(const QString &s, qint64 times)
{
    if (times <= 0 || s.isEmpty())
        return {};
    // Dividing the limit avoids a product that could overflow for a huge count. The return above
    // has already ruled out an empty text and with it a division by zero.
    if (times > textLimit() / s.size())
        textTooLong();
    checkTextLength(s.size() * times);
    return s.repeated(qsizetype(times));
}

// STRTRAN: from occurrence `first` on (1-based), at most `count` of them.
QString strtran(const QString &s, const QString &what, const QString &with, qint64 first,
                std::optional<qint64> count)
{
    // An empty search text would match at every position without moving forward, so the text is
    // returned unchanged.
    if (what.isEmpty() || (count && *count < 1))
        return s;
    QString out;
    qint64 seen = 0, done = 0;
    qsizetype from = 0;
    for (;;) {
        // The search goes on in the source behind the match, so inserted text is never searched
        // again: 'aaa' with 'a' replaced by 'aa' gives six letters and ends.
        const qsizetype at = s.indexOf(what, from);
        if (at < 0 || (count && done >= *count))
            break;
        // seen counts the occurrences met, done those replaced. In 'a-b-c-d' with first = 2 the
        // first dash is copied and the others are replaced; with first = 1 and count = 2 the loop
        // stops at the third.
        ++seen;
        out += QStringView(s).mid(from, at - from);
        if (seen >= first) {
            out += with;
            ++done;
        } else {
            out += what;
        }
        // Tested in each round, so that a growing result is stopped on the way and not after it
        // has been built in full.
        checkTextFits(out.size());
        from = at + what.size();
    }
    out += QStringView(s).mid(from);
    checkTextLength(out.size());
    return out;
}

// Removes `remove` characters at `start` and puts `insert` there. For 'abcdef', 2, 3, 'XY': begin
// = 1, n = 3, giving "a" + "XY" + "ef". A start beyond the end appends, since begin becomes the
// length and n becomes 0.
QString stuff(const QString &s, qint64 start, qint64 remove, const QString &insert)
{
    const qint64 len = s.size();
    const qint64 begin = std::clamp<qint64>(start - 1, 0, len);
    const qint64 n = std::clamp<qint64>(remove, 0, len - begin);
    checkTextLength(len - n + insert.size());
    return s.left(qsizetype(begin)) + insert + s.mid(qsizetype(begin + n));
}

QString withoutPolishLetters(QString s)
{
    // The two tables are matched by index and the loop runs to the end of the second, so a letter
    // added to one needs its partner at the same place in the other.
    static const char16_t from[] = u"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ";
    static const char to[] = "acelnoszzACELNOSZZ";
    for (QChar &c : s) {
        for (int i = 0; to[i]; ++i) {
            if (c.unicode() == from[i]) {
                c = QLatin1Char(to[i]);
                break;
            }
        }
    }
    return s;
}

} // namespace

void registerTextFunctions(FunctionRegistry &r)
{
    addFunction(r, "UPPER", [](const FunctionArgs &f) { return upper(f.text(0)); });
    addFunction(r, "LOWER", [](const FunctionArgs &f) { return lower(f.text(0)); });
    addFunction(r, "TRIM", [](const FunctionArgs &f) { return rtrim(f.text(0)); });
    addFunction(r, "RTRIM", [](const FunctionArgs &f) { return rtrim(f.text(0)); });
    addFunction(r, "LTRIM", [](const FunctionArgs &f) { return ltrim(f.text(0)); });
    addFunction(r, "ALLTRIM", [](const FunctionArgs &f) { return ltrim(rtrim(f.text(0))); });
    addFunction(r, "SUBSTR", [](const FunctionArgs &f) {
        const QString s = f.text(0);
        return substr(s, f.integer(1), f.given(2) ? std::optional<qint64>(f.integer(2)) : std::nullopt);
    });
    addFunction(r, "LEFT", [](const FunctionArgs &f) {
        const QString s = f.text(0);
        return s.left(clampLength(f.integer(1), s.size()));
    });
    addFunction(r, "RIGHT", [](const FunctionArgs &f) {
        const QString s = f.text(0);
        return s.right(clampLength(f.integer(1), s.size()));
    });
    // Elements for an array, UTF-16 units for a text.
    addFunction(r, "LEN", [](const FunctionArgs &f) {
        const Value &v = f.at(0);
        if (v.isArray())
            return qint64(v.size());
        if (!v.isText())
            f.wrongKind(0, "tekstem lub tablicą");
        return qint64(v.text().size());
    });
    // indexOf gives -1 for no match, so adding 1 yields 0. An empty search text is treated apart
    // because Qt finds it at the very start.
    addFunction(r, "AT", [](const FunctionArgs &f) {
        const QString what = f.text(0), in = f.text(1);
        return what.isEmpty() ? qint64(0) : qint64(in.indexOf(what) + 1);
    });
    addFunction(r, "RAT", [](const FunctionArgs &f) {
        const QString what = f.text(0), in = f.text(1);
        return what.isEmpty() ? qint64(0) : qint64(in.lastIndexOf(what) + 1);
    });
    addFunction(r, "PADR", [](const FunctionArgs &f) { return pad(f, Align::Left); });
    addFunction(r, "PADL", [](const FunctionArgs &f) { return pad(f, Align::Right); });
    addFunction(r, "PADC", [](const FunctionArgs &f) { return pad(f, Align::Center); });
    addFunction(r, "SPACE",
                [](const FunctionArgs &f) { return replicate(QStringLiteral(" "), f.integer(0)); });
    addFunction(r, "REPLICATE", [](const FunctionArgs &f) { return replicate(f.text(0), f.integer(1)); });
    // Without a third argument the occurrences are deleted; without a fifth there is no upper
    // count.
    addFunction(r, "STRTRAN", [](const FunctionArgs &f) {
        return strtran(f.text(0), f.text(1), f.given(2) ? f.text(2) : QString(), f.integer(3, 1),
                       f.given(4) ? std::optional<qint64>(f.integer(4)) : std::nullopt);
    });
    addFunction(r, "STUFF", [](const FunctionArgs &f) {
        return stuff(f.text(0), f.integer(1), f.integer(2), f.given(3) ? f.text(3) : QString());
    });
    addFunction(r, "STARTSWITH", [](const FunctionArgs &f) { return f.text(0).startsWith(f.text(1)); });
    addFunction(r, "ENDSWITH", [](const FunctionArgs &f) { return f.text(0).endsWith(f.text(1)); });
    // Like PADR with blanks, but it takes texts only; the last argument of leftJustified makes it
    // cut longer ones.
    addFunction(r, "FILL", [](const FunctionArgs &f) {
        const QString s = f.text(0);
        const qint64 width = f.integer(1);
        if (width <= 0)
            return QString();
        checkTextLength(width);
        return s.leftJustified(qsizetype(width), QLatin1Char(' '), true);
    });
    addFunction(r, "BEZPOLSKICHZNAKOW",
                [](const FunctionArgs &f) { return withoutPolishLetters(f.text(0)); });
    // CHR and ASC speak code page 852, the code page of the tables' text.
    addFunction(r, "CHR", [](const FunctionArgs &f) {
        // The second remainder brings negative numbers into 0..255: -1 gives (-1 + 256) % 256 =
        // 255, while 321 gives 65.
        const char byte = char(((f.integer(0) % 256) + 256) % 256);
        return decode(CodePage::Cp852, &byte, 1);
    });
    addFunction(r, "ASC", [](const FunctionArgs &f) {
        const QString s = f.text(0);
        if (s.isEmpty())
            return qint64(0);
        // Without the cast to uchar, codes from 128 up would come out negative where char is
        // signed.
        return qint64(uchar(encode(CodePage::Cp852, QStringView(s).left(1)).at(0)));
    });
}

} // namespace kl::detail
