/*
 * Does exact decimal arithmetic on a signed 128-bit coefficient and a scale. Products, quotients
 * and comparisons work on magnitudes in 256 bits, so nothing is lost before the rounding step; the
 * sign is put back at the end. Division with rounding goes through divideRounded, and signedFrom
 * holds results to 38 digits, throwing on overflow, whereas parsing reports an oversized number as
 * nullopt. Printing rounds first, then writes the digits of the coefficient and places the point
 * by the scale.
 */
#include "runtime/Decimal.h"

#include <array>
#include <stdexcept>

namespace kl {

namespace {

using U128 = unsigned __int128;

// n must be in 0..38, as the index is not checked. 10^38 is the largest power of ten that fits 128
// unsigned bits.
U128 pow10u(int n)
{
    // Built on first use, which lets kLimit below be initialised from it at program start.
    static const auto table = [] {
        std::array<U128, 39> t{};
        t[0] = 1;
        for (int i = 1; i < 39; ++i)
            t[i] = t[i - 1] * 10;
        return t;
    }();
    return table[n];
}

// Largest coefficient kept: 38 nines, so that every value prints in 38 digits.
const U128 kLimit = pow10u(38) - 1;

// A small unsigned 256-bit number for the intermediate products and
// quotients, so that × and ÷ stay exact before their one rounding step.
struct U256 {
    uint64_t w[4] = {0, 0, 0, 0}; // little-endian limbs

    static U256 from(U128 v)
    {
        U256 r;
        r.w[0] = uint64_t(v);
        r.w[1] = uint64_t(v >> 64);
        return r;
    }
    static U256 mul(U128 a, U128 b)
    {
        uint64_t x[2] = {uint64_t(a), uint64_t(a >> 64)};
        uint64_t y[2] = {uint64_t(b), uint64_t(b >> 64)};
        U256 r;
        for (int i = 0; i < 2; ++i) {
            U128 carry = 0;
            for (int j = 0; j < 2; ++j) {
                // Cannot overflow: the largest case, (2^64-1)^2 + 2*(2^64-1), is exactly 2^128-1.
                U128 cur = U128(x[i]) * y[j] + r.w[i + j] + carry;
                r.w[i + j] = uint64_t(cur);
                carry = cur >> 64;
            }
            int k = i + 2;
            while (carry && k < 4) {
                U128 cur = U128(r.w[k]) + carry;
                r.w[k] = uint64_t(cur);
                carry = cur >> 64;
                ++k;
            }
        }
        return r;
    }
    bool fits128() const { return w[2] == 0 && w[3] == 0; }
    U128 low128() const { return (U128(w[1]) << 64) | w[0]; }
    bool isZero() const { return !(w[0] | w[1] | w[2] | w[3]); }
    int compare(const U256 &o) const
    {
        for (int i = 3; i >= 0; --i)
            if (w[i] != o.w[i])
                return w[i] < o.w[i] ? -1 : 1;
        return 0;
    }
    bool bit(int i) const { return (w[i / 64] >> (i % 64)) & 1; }
    void setBit(int i) { w[i / 64] |= uint64_t(1) << (i % 64); }
    void shl1()
    {
        for (int i = 3; i > 0; --i)
            w[i] = (w[i] << 1) | (w[i - 1] >> 63);
        w[0] <<= 1;
    }
    // Needs o <= *this; otherwise the result wraps around. When a limb goes below zero, the
    // 128-bit difference wraps and its upper half is nonzero, which marks the borrow.
    void sub(const U256 &o)
    {
        uint64_t borrow = 0;
        for (int i = 0; i < 4; ++i) {
            U128 d = U128(w[i]) - o.w[i] - borrow;
            w[i] = uint64_t(d);
            borrow = (d >> 64) ? 1 : 0;
        }
    }
    // Index of the highest set bit, or -1 for zero. The test for a nonzero limb is required, since
    // __builtin_clzll is undefined for 0.
    int topBit() const
    {
        for (int i = 3; i >= 0; --i)
            if (w[i])
                return i * 64 + 63 - __builtin_clzll(w[i]);
        return -1;
    }
    // Shift-and-subtract long division; these numbers are short-lived and
    // divisions rare, so clarity beats speed here.
    static void divmod(const U256 &n, const U256 &d, U256 &q, U256 &r)
    {
        // Both outputs are cleared before n and d are read, so they must be separate objects from
        // the inputs.
        q = U256();
        r = U256();
        // Before each step r < d, so after the shift r < 2d and one subtraction is enough. For 7 /
        // 2 the bits 1,1,1 give r = 1, then 3-2 = 1, then 3-2 = 1: q = 3, r = 1. The divisor must
        // not be zero; callers pass powers of ten or a value already checked.
        for (int i = n.topBit(); i >= 0; --i) {
            r.shl1();
            if (n.bit(i))
                r.w[0] |= 1;
            if (r.compare(d) >= 0) {
                r.sub(d);
                q.setBit(i);
            }
        }
    }
};

// Decides on the magnitude, so "up" means away from zero. That is why Floor goes up only for
// negatives: -0.1 to 0 decimals becomes -1, while 0.1 becomes 0.
bool roundsUp(Rounding mode, bool negative, bool remainderNonZero, int twiceRemainderVsDivisor)
{
    switch (mode) {
    case Rounding::HalfAwayFromZero:
        return twiceRemainderVsDivisor >= 0;
    case Rounding::TowardZero:
        return false;
    case Rounding::Floor:
        return negative && remainderNonZero;
    case Rounding::Ceiling:
        return !negative && remainderNonZero;
    }
    return false;
}

// Subtracts in unsigned arithmetic, because negating the smallest Int directly would overflow.
U128 magnitude(Decimal::Int v) { return v < 0 ? U128(0) - U128(v) : U128(v); }

// The limit 10^38-1 is below 2^127, so neither the cast nor the negation can overflow. The range
// is symmetric, which lets operator- flip the sign without a check.
Decimal::Int signedFrom(U128 mag, bool negative)
{
    if (mag > kLimit)
        throw std::overflow_error("decimal overflow");
    return negative ? -Decimal::Int(mag) : Decimal::Int(mag);
}

// mag / divisor rounded by mode, with the sign applied.
Decimal::Int divideRounded(const U256 &mag, const U256 &divisor, bool negative, Rounding mode)
{
    U256 q, r;
    U256::divmod(mag, divisor, q, r);
    // Comparing 2r with the divisor finds the half without fractions: for 5 / 10, r = 5 and 2r =
    // 10, a tie, which HalfAwayFromZero takes up to 1.
    U256 twice = r;
    twice.shl1(); // r < divisor < 2^255, no overflow
    if (roundsUp(mode, negative, !r.isZero(), twice.compare(divisor))) {
        for (int i = 0; i < 4; ++i) {
            // Adds one with carry: a limb that wraps to 0 passes the carry to the next, any other
            // ends the loop.
            if (++q.w[i] != 0)
                break;
        }
    }
    if (!q.fits128())
        throw std::overflow_error("decimal overflow");
    return signedFrom(q.low128(), negative);
}

} // namespace

Decimal Decimal::fromParts(Int coefficient, int scale)
{
    Decimal d;
    // A negative scale means trailing zeros: fromParts(5, -2) becomes 500 with scale 0.
    if (scale < 0) {
        U256 m = U256::mul(magnitude(coefficient), pow10u(-scale));
        if (!m.fits128())
            throw std::overflow_error("decimal overflow");
        d.m_coef = signedFrom(m.low128(), coefficient < 0);
        return d;
    }
    if (scale > MaxScale) {
        U256 div = U256::from(pow10u(scale - MaxScale));
        d.m_coef = divideRounded(U256::from(magnitude(coefficient)), div, coefficient < 0,
                                 Rounding::HalfAwayFromZero);
        d.m_scale = MaxScale;
        return d;
    }
    // Goes through signedFrom even though the scale is fine, so that a coefficient over the limit
    // throws.
    d.m_coef = signedFrom(magnitude(coefficient), coefficient < 0);
    d.m_scale = scale;
    return d;
}

// Shared by strict and leading-number parsing. With leading set, the first character that does not
// fit ends the number; without it, that character makes the whole text invalid.
template <typename Char>
static std::optional<Decimal> parseChars(const Char *p, const Char *end, bool leading)
{
    auto isBlank = [](Char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (p < end && isBlank(*p))
        ++p;
    if (!leading)
        while (end > p && isBlank(end[-1]))
            --end;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    U128 coef = 0;
    int digits = 0;       // significant digits held in coef
    int scale = 0;
    bool any = false;
    bool point = false;
    int roundDigit = -1;  // first digit past MaxScale, for the rounding step
    for (; p < end; ++p) {
        Char c = *p;
        if (c >= '0' && c <= '9') {
            any = true;
            int v = int(c - '0');
            // Comes before the digit count, so decimals past MaxScale are dropped without using up
            // the 38 digits.
            if (point && scale == Decimal::MaxScale) {
                if (roundDigit < 0)
                    roundDigit = v;
                continue;
            }
            if (digits == 38)
                return std::nullopt; // too large to be an amount
            coef = coef * 10 + U128(v);
            // Leading zeros are not counted: "0.05" holds one significant digit, yet its scale is
            // 2.
            if (coef != 0)
                ++digits;
            if (point)
                ++scale;
        } else if ((c == '.' || c == ',') && !point) {
            point = true;
        } else if (leading) {
            break;
        } else {
            return std::nullopt;
        }
    }
    if (!any)
        return std::nullopt;
    // The first dropped digit alone settles half away from zero; later ones cannot bring the rest
    // below half again. Since coef is still a magnitude, negatives round the same way.
    if (roundDigit >= 5)
        ++coef;
    // Rounding up 38 nines gives 10^38, which is refused here before fromParts could throw.
    if (coef > kLimit)
        return std::nullopt;
    return Decimal::fromParts(negative ? -Decimal::Int(coef) : Decimal::Int(coef), scale);
}

std::optional<Decimal> Decimal::parse(QStringView text)
{
    return parseChars(text.utf16(), text.utf16() + text.size(), false);
}

std::optional<Decimal> Decimal::parse(std::string_view ascii)
{
    return parseChars(ascii.data(), ascii.data() + ascii.size(), false);
}

Decimal Decimal::parseLeading(QStringView text)
{
    auto r = parseChars(text.utf16(), text.utf16() + text.size(), true);
    return r ? *r : Decimal();
}

Decimal Decimal::operator-() const
{
    Decimal d = *this;
    d.m_coef = -m_coef;
    return d;
}

Decimal Decimal::operator+(const Decimal &o) const
{
    // Two coefficients at the limit add up to more than 2^127, hence the overflow check. Sums that
    // fit Int but exceed 38 digits are caught by fromParts.
    if (m_scale == o.m_scale) {
        Int sum;
        if (__builtin_add_overflow(m_coef, o.m_coef, &sum))
            throw std::overflow_error("decimal overflow");
        return fromParts(sum, m_scale);
    }
    // The operand with fewer decimals is scaled up, so no digit is lost: 1.5 + 0.25 becomes 150 +
    // 25 = 175 with scale 2.
    const Decimal &lo = m_scale < o.m_scale ? *this : o;
    const Decimal &hi = m_scale < o.m_scale ? o : *this;
    Int scaled;
    if (__builtin_mul_overflow(lo.m_coef, Int(pow10u(hi.m_scale - lo.m_scale)), &scaled))
        throw std::overflow_error("decimal overflow");
    Int sum;
    if (__builtin_add_overflow(scaled, hi.m_coef, &sum))
        throw std::overflow_error("decimal overflow");
    return fromParts(sum, hi.m_scale);
}

Decimal Decimal::operator-(const Decimal &o) const { return *this + (-o); }

Decimal Decimal::operator*(const Decimal &o) const
{
    bool negative = (m_coef < 0) != (o.m_coef < 0);
    U256 product = U256::mul(magnitude(m_coef), magnitude(o.m_coef));
    int scale = m_scale + o.m_scale;
    int drop = scale > MaxScale ? scale - MaxScale : 0;
    // Keep as many decimals as the coefficient can hold; only beyond that
    // does the product lose digits (once, rounded half away from zero).
    while (scale - drop > 0) {
        // A trial division that only tests the size. The result is later computed from the full
        // product, so rounding does not build up as drop grows.
        U256 q, r;
        U256::divmod(product, U256::from(pow10u(drop)), q, r);
        if (q.fits128() && q.low128() <= kLimit)
            break;
        ++drop;
    }
    Decimal d;
    d.m_coef = drop ? divideRounded(product, U256::from(pow10u(drop)), negative,
                                    Rounding::HalfAwayFromZero)
                    : (product.fits128() ? signedFrom(product.low128(), negative)
                                         : throw std::overflow_error("decimal overflow"));
    d.m_scale = scale - drop;
    return d;
}

std::optional<Decimal> Decimal::divided(const Decimal &by, int decimals, Rounding mode) const
{
    if (by.m_coef == 0)
        return std::nullopt;
    if (decimals < 0)
        decimals = 0;
    if (decimals > MaxScale)
        decimals = MaxScale;
    // Taken from the operands, because the quotient may become 0 and Floor and Ceiling still need
    // the sign.
    bool negative = (m_coef < 0) != (by.m_coef < 0);
    // result = a * 10^(decimals + sb - sa) / b
    int e = decimals + by.m_scale - m_scale;
    // The power of ten goes to whichever side keeps the exponent positive. 1.5 / 0.25 to 1
    // decimal: e = 1 + 2 - 1 = 2, so 1500 / 25 = 60, read as 6.0. With e at most 36, the numerator
    // stays below 10^74 and fits 256 bits.
    U256 num, den;
    if (e >= 0) {
        num = U256::mul(magnitude(m_coef), pow10u(e));
        den = U256::from(magnitude(by.m_coef));
    } else {
        num = U256::from(magnitude(m_coef));
        den = U256::mul(magnitude(by.m_coef), pow10u(-e));
    }
    Decimal d;
    d.m_coef = divideRounded(num, den, negative, mode);
    d.m_scale = decimals;
    return d;
}

Decimal Decimal::rounded(int decimals, Rounding mode) const
{
    if (decimals < 0)
        decimals = 0;
    // Never adds places: 1.5 rounded to 3 stays 1.5, and toString supplies the zeros.
    if (decimals >= m_scale)
        return *this;
    Decimal d;
    d.m_coef = divideRounded(U256::from(magnitude(m_coef)), U256::from(pow10u(m_scale - decimals)),
                             m_coef < 0, mode);
    d.m_scale = decimals;
    return d;
}

qint64 Decimal::toInt64() const
{
    // Integer division cuts towards zero, so -2.7 gives -2.
    Int v = m_coef / Int(pow10u(m_scale));
    if (v > Int(INT64_MAX))
        return INT64_MAX;
    if (v < Int(INT64_MIN))
        return INT64_MIN;
    return qint64(v);
}

Decimal Decimal::normalized() const
{
    Decimal d = *this;
    if (d.m_coef == 0) {
        d.m_scale = 0;
        return d;
    }
    while (d.m_scale > 0 && d.m_coef % 10 == 0) {
        d.m_coef /= 10;
        --d.m_scale;
    }
    return d;
}

static QString printScaled(Decimal::Int coef, int scale, int padTo)
{
    // Digits are collected from the last to the first. Up to 39 may come, as toString can widen a
    // coefficient past 38 digits, and the buffer holds 64.
    U128 mag = magnitude(coef);
    char buf[64];
    int n = 0;
    do {
        buf[n++] = char('0' + int(mag % 10));
        mag /= 10;
    } while (mag);
    // Fills up until a digit stands before the point: coefficient 5 with scale 2 becomes 005 and
    // prints as 0.05.
    while (n <= scale)
        buf[n++] = '0';
    QString out;
    out.reserve(n + 3 + padTo);
    if (coef < 0)
        out += QLatin1Char('-');
    for (int i = n - 1; i >= 0; --i) {
        out += QLatin1Char(buf[i]);
        if (i == scale && scale > 0)
            out += QLatin1Char('.');
    }
    // Places beyond the scale are added as text; a whole number has no point yet and gets one
    // first.
    if (padTo > scale) {
        if (scale == 0)
            out += QLatin1Char('.');
        out += QString(padTo - scale, QLatin1Char('0'));
    }
    return out;
}

QString Decimal::toString(int decimals) const
{
    if (decimals < 0)
        decimals = 0;
    Decimal r = rounded(decimals);
    // Keep the requested count of places even if the value holds fewer.
    int scale = r.m_scale;
    Int coef = r.m_coef;
    // 1.5 to 3 places goes 15, 150, 1500. If the next step would overflow, the loop stops and
    // printScaled writes the remaining zeros.
    while (scale < decimals && scale < MaxScale) {
        Int next;
        if (__builtin_mul_overflow(coef, Int(10), &next))
            break;
        coef = next;
        ++scale;
    }
    return printScaled(coef, scale, decimals);
}

QString Decimal::toString() const
{
    Decimal n = normalized();
    return printScaled(n.m_coef, n.m_scale, 0);
}

std::strong_ordering Decimal::operator<=>(const Decimal &o) const
{
    // Different signs settle the order at once, so the magnitudes below always belong to numbers
    // of the same sign.
    int sa = sign(), sb = o.sign();
    if (sa != sb)
        return sa <=> sb;
    if (sa == 0)
        return std::strong_ordering::equal;
    // Both sides are brought to the larger scale, so 1.5 and 1.50 compare as 150 and 150 and are
    // equal. In 256 bits this cannot overflow.
    int s = m_scale > o.m_scale ? m_scale : o.m_scale;
    U256 a = U256::mul(magnitude(m_coef), pow10u(s - m_scale));
    U256 b = U256::mul(magnitude(o.m_coef), pow10u(s - o.m_scale));
    int c = a.compare(b);
    // Among negatives the larger magnitude is the smaller number.
    if (sa < 0)
        c = -c;
    return c < 0 ? std::strong_ordering::less
                 : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
}

} // namespace kl
