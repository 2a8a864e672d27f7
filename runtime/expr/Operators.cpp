/*
 * Carries out the operators of the expression language on Values. The op functions look at the
 * kinds of their operands first, then compute or throw ExprException with the position they were
 * given. Number arithmetic runs through exact() or divideExact(), which turn the overflow of
 * Decimal into an error of the language. Texts and dates have rules of their own for trailing
 * blanks and for the empty date.
 */
#include "runtime/expr/Operators.h"

#include "runtime/expr/EvalState.h"
#include "runtime/expr/ExprError.h"

#include <stdexcept>

namespace kl::detail {

namespace {

QString kindName(const Value &v)
{
    // In the order of Value::Kind.
    static const char *const names[] = {"NIL",  "tekst",   "liczba", "wartość logiczna",
                                        "data", "tablica", "obiekt", "blok kodu"};
    return QString::fromUtf8(names[int(v.kind())]);
}

[[noreturn]] void kindError(const char *op, const Value &a, const Value &b, int pos)
{
    throw ExprException(
        ExprError::Code::Argument,
        QStringLiteral("Operator %1 nie działa na: %2 i %3").arg(QLatin1String(op), kindName(a), kindName(b)),
        pos);
}

[[noreturn]] void overflow(int pos)
{
    throw ExprException(ExprError::Code::Overflow, QStringLiteral("Liczba poza zakresem"), pos);
}

[[noreturn]] void divisionByZero(int pos)
{
    throw ExprException(ExprError::Code::DivisionByZero, QStringLiteral("Dzielenie przez zero"), pos);
}

// Runs f and gives a std::overflow_error the position of the operator. An ExprException thrown
// inside f passes through unchanged, which opPow relies on for its division.
template <typename F> Decimal exact(int pos, F f)
{
    try {
        return f();
    } catch (const std::overflow_error &) {
        overflow(pos);
    }
}

// An empty date stays empty: a day count from it means nothing.
QDate addDays(const QDate &d, const Decimal &days, int pos)
{
    if (!d.isValid())
        return d;
    const QDate r = d.addDays(days.toInt64());
    // QDate answers an invalid date when the result is out of its range; without this test that
    // would pass for an empty date.
    if (!r.isValid())
        overflow(pos);
    return r;
}

// Returns a view into s, not a copy, so s has to outlive it. Only spaces are dropped, not tabs or
// line ends.
QStringView withoutTrailingBlanks(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' '))
        --n;
    return QStringView(s).left(n);
}

QString concatenated(const QString &a, const QString &b)
{
    // Checked before joining, so that a text beyond the limit is not built first.
    checkTextLength(a.size() + b.size());
    return a + b;
}

} // namespace

Decimal divideExact(const Decimal &a, const Decimal &b, int pos)
{
    // Has to come first: the result of divided() is dereferenced below without a test.
    if (b.isZero())
        divisionByZero(pos);
    // Starts with 18 decimals and gives up one at a time until the quotient fits, so a large
    // quotient loses decimals before it counts as an overflow. Only a failure with no decimals
    // left is an error. Trailing zeros are dropped, so 1/4 gives 0.25.
    for (int decimals = 18;; --decimals) {
        try {
            return a.divided(b, decimals)->normalized();
        } catch (const std::overflow_error &) {
            if (decimals == 0)
                overflow(pos);
        }
    }
}

Decimal remainder(const Decimal &a, const Decimal &b, int pos)
{
    if (b.isZero())
        divisionByZero(pos);
    // The quotient is cut toward zero, so the result takes the sign of a: for -7 and 3 the
    // quotient is -2 and the remainder -1.
    return exact(pos, [&] { return a - *a.divided(b, 0, Rounding::TowardZero) * b; });
}

Decimal modulo(const Decimal &a, const Decimal &b, int pos)
{
    Decimal r = remainder(a, b, pos);
    // Moves the remainder to the sign of the divisor: -7 and 3 leave -1, and adding 3 gives 2; 7
    // and -3 leave 1, which becomes -2. Zero stays as it is.
    if (!r.isZero() && r.sign() != b.sign())
        r = exact(pos, [&] { return r + b; });
    return r;
}

Value opAdd(const Value &a, const Value &b, int pos)
{
    if (a.isNumber() && b.isNumber())
        return exact(pos, [&] { return a.number() + b.number(); });
    if (a.isText() && b.isText())
        return concatenated(a.text(), b.text());
    if (a.isDate() && b.isNumber())
        return addDays(a.date(), b.number(), pos);
    if (a.isNumber() && b.isDate())
        return addDays(b.date(), a.number(), pos);
    kindError("+", a, b, pos);
}

Value opSub(const Value &a, const Value &b, int pos)
{
    if (a.isNumber() && b.isNumber())
        return exact(pos, [&] { return a.number() - b.number(); });
    if (a.isText() && b.isText()) {
        // xBase: the left text's trailing blanks move to the end.
        const QString &left = a.text();
        const QStringView kept = withoutTrailingBlanks(left);
        checkTextLength(left.size() + b.text().size());
        // "ab  " minus "c" gives "abc  ". The blanks are moved, not removed, so the length is the
        // sum of both and the check above uses the full sizes.
        return kept.toString() + b.text() + QString(left.size() - kept.size(), QLatin1Char(' '));
    }
    if (a.isDate() && b.isNumber())
        return addDays(a.date(), -b.number(), pos);
    if (a.isDate() && b.isDate()) {
        // The empty date counts as day 0, as in xBase.
        auto day = [](const QDate &d) { return d.isValid() ? d.toJulianDay() : 0; };
        return Value(Decimal(static_cast<long long>(day(a.date()) - day(b.date()))));
    }
    kindError("-", a, b, pos);
}

Value opMul(const Value &a, const Value &b, int pos)
{
    if (!a.isNumber() || !b.isNumber())
        kindError("*", a, b, pos);
    return exact(pos, [&] { return a.number() * b.number(); });
}

Value opDiv(const Value &a, const Value &b, int pos)
{
    if (!a.isNumber() || !b.isNumber())
        kindError("/", a, b, pos);
    return divideExact(a.number(), b.number(), pos);
}

Value opMod(const Value &a, const Value &b, int pos)
{
    if (!a.isNumber() || !b.isNumber())
        kindError("%", a, b, pos);
    return remainder(a.number(), b.number(), pos);
}

Value opPow(const Value &a, const Value &b, int pos)
{
    if (!a.isNumber() || !b.isNumber())
        kindError("^", a, b, pos);
    // Normalized first, so that an exponent written as 2.0 passes as a whole number.
    const Decimal e = b.number().normalized();
    if (e.scale() != 0)
        throw ExprException(ExprError::Code::Argument,
                            QStringLiteral("Potęgowanie: wykładnik musi być liczbą całkowitą"), pos);
    const qint64 power = e.toInt64();
    // The smallest qint64 has no positive counterpart, so negating it below would overflow.
    if (power == INT64_MIN)
        overflow(pos);
    return exact(pos, [&] {
        Decimal result(1);
        Decimal base = a.number();
        // Raises by repeated squaring, one round for each binary digit of the exponent. For 3^5
        // the result goes from 1 to 3, stays while the base grows to 81, and ends as 3 * 81 = 243.
        for (quint64 n = quint64(power < 0 ? -power : power); n; n >>= 1) {
            if (n & 1)
                result *= base;
            // Skips the squaring after the last digit; it is not needed and could overflow
            // although the result fits.
            if (n > 1)
                base *= base;
        }
        // 2^-2 is computed as 1/4. Zero to a negative power ends as a division by zero.
        return power < 0 ? divideExact(Decimal(1), result, pos) : result;
    });
}

Value opNeg(const Value &a, int pos)
{
    if (!a.isNumber())
        throw ExprException(ExprError::Code::Argument,
                            QStringLiteral("Znak liczby przy wartości typu: %1").arg(kindName(a)), pos);
    return -a.number();
}

bool opEqual(const Value &a, const Value &b, bool exact, int pos)
{
    // Comes before the check of kinds, so that a value of any kind may be compared with NIL
    // without an error; only NIL equals NIL.
    if (a.isUndefined() || b.isUndefined())
        return a.isUndefined() && b.isUndefined();
    if (a.kind() != b.kind())
        kindError(exact ? "==" : "=", a, b, pos);
    // With = trailing blanks do not count, so "ab" equals "ab  "; the exact form skips this step.
    if (a.isText() && !exact)
        return withoutTrailingBlanks(a.text()) == withoutTrailingBlanks(b.text());
    return a == b;
}

int opCompare(const Value &a, const Value &b, int pos)
{
    if (a.kind() != b.kind())
        kindError("<", a, b, pos);
    switch (a.kind()) {
    case Value::Kind::Text:
        // Ordered by character codes, not by the rules of a locale. The result may be any negative
        // or positive number, so callers should test its sign and not for -1 or 1.
        return withoutTrailingBlanks(a.text()).compare(withoutTrailingBlanks(b.text()));
    case Value::Kind::Number:
    case Value::Kind::Date:
    case Value::Kind::Logical:
        // Two values of which neither is less than the other count as equal.
        return a.lessThan(b) ? -1 : (b.lessThan(a) ? 1 : 0);
    default:
        kindError("<", a, b, pos);
    }
}

bool opContains(const Value &a, const Value &b, int pos)
{
    if (!a.isText() || !b.isText())
        kindError("$", a, b, pos);
    // The empty text is contained in nothing; QString::contains alone would answer true for it.
    return !a.text().isEmpty() && b.text().contains(a.text());
}

} // namespace kl::detail
