#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>

// List and value helpers of the function library under their library names.
namespace kl {

// The items' texts joined with the separator; a number is written without
// blanks, a date as its xBase text, undefined as "".
KL_EXPORT QString AJOIN(const Value &lista, const QString &separator);
// The last item; undefined for an empty list or no list.
KL_EXPORT Value ALAST(const Value &lista);
// Whether an item equals the value.
KL_EXPORT bool ACONTAINS(const Value &lista, const Value &wartosc);
// Whether i (1-based) names an item of the list.
KL_EXPORT bool AINBOUND(const Value &lista, const Value &i);
// b when a has no value (undefined).
KL_EXPORT Value NVL(const Value &a, const Value &b);
// A whole number from 0 to n, both included; 0 for n below 1.
KL_EXPORT int RANDOM(int n);

} // namespace kl
