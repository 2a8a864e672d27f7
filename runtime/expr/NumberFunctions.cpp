#include "runtime/expr/BuiltinFunctions.h"
#include "runtime/expr/FunctionArgs.h"
#include "runtime/expr/Operators.h"

#include <algorithm>
#include <stdexcept>

namespace kl::detail {

namespace {

// ROUND(n, d): half away from zero; a negative d rounds to tens, hundreds, …
// The result carries d decimals, as xBase shows it.
Decimal roundTo(const Decimal &n, qint64 decimals)
{
    if (decimals >= 0) {
        const int d = int(std::min<qint64>(decimals, Decimal::MaxScale));
        const Decimal r = n.rounded(d);
        try {
            return r + Decimal::fromParts(0, d); // the sum has d decimals
        } catch (const std::overflow_error &) {
            return r; // no room for the zeros; the value is the same
        }
    }
    if (decimals < -37)
        return Decimal();
    const Decimal unit = Decimal::fromParts(1, int(decimals)); // 10^-decimals
    return *n.divided(unit, 0) * unit;
}

// MAX and MIN take two numbers or two dates.
Value extreme(const FunctionArgs &f, bool max)
{
    const Value &a = f.at(0), &b = f.at(1);
    if (!((a.isNumber() && b.isNumber()) || (a.isDate() && b.isDate())))
        f.wrongKind(a.isNumber() || a.isDate() ? 1 : 0, "liczbą lub datą, obydwa tego samego typu");
    const bool aFirst = max ? !a.lessThan(b) : !b.lessThan(a);
    return aFirst ? a : b;
}

} // namespace

void registerNumberFunctions(FunctionRegistry &r)
{
    addFunction(r, "ROUND", [](const FunctionArgs &f) { return roundTo(f.number(0), f.integer(1, 0)); });
    addFunction(r, "INT", [](const FunctionArgs &f) { return f.number(0).rounded(0, Rounding::TowardZero); });
    addFunction(r, "ABS", [](const FunctionArgs &f) { return f.number(0).abs(); });
    addFunction(r, "MAX", [](const FunctionArgs &f) { return extreme(f, true); });
    addFunction(r, "MIN", [](const FunctionArgs &f) { return extreme(f, false); });
    addFunction(r, "MOD", [](const FunctionArgs &f) { return modulo(f.number(0), f.number(1)); });
}

} // namespace kl::detail
