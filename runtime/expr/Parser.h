#pragma once

#include "runtime/expr/Program.h"

#include <QStringList>

#include <memory>

namespace kl::detail {

// Text nested deeper than this (parentheses, calls, blocks, unary chains) is
// refused when compiled, as is a tree taller than kMaxHeight; evaluation
// recurses over the tree, so this keeps the stack small.
constexpr int kMaxNesting = 100;
constexpr int kMaxHeight = 400;

// Compiles a text into a program; throws ExprException. `params` are the
// expression's own parameters. With asBlock the program's root is a block:
// the text's own block literal, or the whole text made into a block without
// parameters.
std::shared_ptr<Program> parseProgram(const QString &text, const QStringList &params, bool asBlock);

} // namespace kl::detail
