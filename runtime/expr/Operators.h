#pragma once

#include "runtime/Value.h"

namespace kl::detail {

// The operators of the expression language on values. Each throws
// ExprException (with `pos`, the operator's offset) for kinds it does not
// take, and for division by zero and overflow.
Value opAdd(const Value &a, const Value &b, int pos);
Value opSub(const Value &a, const Value &b, int pos);
Value opMul(const Value &a, const Value &b, int pos);
Value opDiv(const Value &a, const Value &b, int pos);
Value opMod(const Value &a, const Value &b, int pos);
Value opPow(const Value &a, const Value &b, int pos);
Value opNeg(const Value &a, int pos);

// = (exact false: texts equal apart from trailing blanks) and == (exact).
bool opEqual(const Value &a, const Value &b, bool exact, int pos);
// <0, 0, >0 for < <= > >=: texts by code point apart from trailing blanks,
// numbers by value, dates by day (the empty date first), .F. before .T.
int opCompare(const Value &a, const Value &b, int pos);
// a $ b: text a occurs in text b (the empty text occurs nowhere).
bool opContains(const Value &a, const Value &b, int pos);

// The quotient of `/`: up to 18 decimals, rounded half away from zero, then
// without trailing zeros (fewer decimals only when the integer part needs the
// room).
Decimal divideExact(const Decimal &a, const Decimal &b, int pos = -1);
// The remainder of `%` (sign of the dividend) and of MOD() (sign of the divisor).
Decimal remainder(const Decimal &a, const Decimal &b, int pos = -1);
Decimal modulo(const Decimal &a, const Decimal &b, int pos = -1);

} // namespace kl::detail
