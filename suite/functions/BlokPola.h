#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>

namespace kl {

// The value callable of a browse column: for a field name, a block giving
// that field of the row the selected work area stands on when it is called;
// for any other text, the text compiled once as an expression (only the
// registered functions reachable) and evaluated over that row at each call.
// A text that does not compile gives a block answering undefined. The second
// argument is the caller's column setting; it does not change the block.
KL_EXPORT Value BLOKPOLA(const QString &poleLubWyrazenie, const Value &drugi = {});

} // namespace kl
