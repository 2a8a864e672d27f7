#pragma once

#include <QtGlobal>

namespace kl {

// Bounds of one evaluation, so that a stored text cannot hang the program or
// exhaust its memory. Blocks called while an evaluation runs (also through a
// registered function) count against the same bounds.
struct ExprLimits {
    int maxDepth = 1000;                 // nested evaluation steps, block calls included
    qint64 maxSteps = 1'000'000;         // evaluation steps; long texts made cost steps too
    qsizetype maxTextLength = 1'000'000; // characters of any text an expression makes
};

} // namespace kl
