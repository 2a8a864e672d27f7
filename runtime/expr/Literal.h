#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>

#include <optional>

namespace kl {

// The expression text that stands for exactly this value, for putting a value
// into a stored condition: a text in quotes (a text holding every kind of
// quote is joined from chunks), a number with its decimals, .T./.F., a date
// as STOD("yyyymmdd"), NIL, an array item by item. Each literal is one operand
// wherever it is put. Objects and blocks have none: nullopt.
KL_EXPORT std::optional<QString> toLiteral(const Value &v);

} // namespace kl
