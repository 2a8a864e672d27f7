#pragma once

#include "runtime/Export.h"

#include <QString>

// Text helpers of the function library that the business rules call by their
// library names.
namespace kl {

// STARTSWITH(text, part): whether the text begins with the part, letter case
// counting.
KL_EXPORT bool STARTSWITH(const QString &text, const QString &part);

// FILL(text, width): the text padded on the right with blanks to the width; a
// longer text is cut to it, so the result is always exactly that wide.
KL_EXPORT QString FILL(const QString &text, int width);

} // namespace kl
