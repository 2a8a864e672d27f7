#pragma once

#include "runtime/Export.h"

#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kl {

// How a number is brought to fewer decimals. Each rounding call names one.
enum class Rounding {
    HalfAwayFromZero, // printed forms: 50 groszy and more go up, -0.5 goes to -1
    Floor,            // towards minus infinity
    Ceiling,          // towards plus infinity
    TowardZero,       // cut the digits off
};

// An exact decimal number for amounts, rates and quantities: a 128-bit
// coefficient and a count of decimals (0..MaxScale). No binary floating point
// is involved anywhere; a result that cannot be held throws
// std::overflow_error (far beyond any amount a firm keeps).
class KL_EXPORT Decimal {
public:
    using Int = __int128;
    static constexpr int MaxScale = 18;

    constexpr Decimal() = default;
    constexpr Decimal(int v) : m_coef(v) {}
    constexpr Decimal(long v) : m_coef(v) {}
    constexpr Decimal(long long v) : m_coef(v) {}
    // coefficient × 10^-scale, e.g. fromParts(12345, 2) is 123.45
    static Decimal fromParts(Int coefficient, int scale);

    // Accepts an optional sign, digits, and one '.' or ',' with more digits;
    // blanks around the number are ignored. Anything else gives nullopt.
    static std::optional<Decimal> parse(QStringView text);
    static std::optional<Decimal> parse(std::string_view ascii);
    // For "12abc": reads the leading number like the xBase VAL(), 0 when none.
    static Decimal parseLeading(QStringView text);

    Int coefficient() const { return m_coef; }
    int scale() const { return m_scale; }
    bool isZero() const { return m_coef == 0; }
    bool isNegative() const { return m_coef < 0; }
    int sign() const { return m_coef < 0 ? -1 : (m_coef > 0 ? 1 : 0); }

    Decimal operator-() const;
    Decimal operator+(const Decimal &o) const;
    Decimal operator-(const Decimal &o) const;
    Decimal operator*(const Decimal &o) const;
    Decimal &operator+=(const Decimal &o) { return *this = *this + o; }
    Decimal &operator-=(const Decimal &o) { return *this = *this - o; }
    Decimal &operator*=(const Decimal &o) { return *this = *this * o; }
    // Quotient with `decimals` places, rounded as asked. Division by zero gives
    // nullopt: the caller decides what a form shows then.
    std::optional<Decimal> divided(const Decimal &by, int decimals,
                                   Rounding mode = Rounding::HalfAwayFromZero) const;

    Decimal rounded(int decimals, Rounding mode = Rounding::HalfAwayFromZero) const;
    Decimal abs() const { return m_coef < 0 ? -*this : *this; }
    // Integer part towards zero, as a 64-bit number (saturated).
    qint64 toInt64() const;
    // Removes trailing zero decimals: 1.2300 becomes 1.23.
    Decimal normalized() const;

    // Printed with exactly `decimals` places (rounded half away from zero),
    // '.' as separator, '-' for negatives, no grouping.
    QString toString(int decimals) const;
    // Printed with as many places as the value needs (1.5, 12, -0.25).
    QString toString() const;

    std::strong_ordering operator<=>(const Decimal &o) const;
    bool operator==(const Decimal &o) const { return (*this <=> o) == 0; }

private:
    Int m_coef = 0;
    int m_scale = 0;
};

} // namespace kl
