#pragma once

#include "runtime/expr/EvalState.h"
#include "runtime/expr/Program.h"

#include <memory>

namespace kl::detail {

// Resolves a program's fields and functions against ctx; throws ExprException
// for an unknown function or an unknown alias->field.
std::shared_ptr<const Binding> bindProgram(const Program &program, const ExprContext &ctx);

// Evaluates the program's root with its parameters set from args; throws
// ExprException.
Value runProgram(const std::shared_ptr<const Program> &program, const std::shared_ptr<const Binding> &binding,
                 const ExprContext &ctx, const ValueList &args, EvalState &state);

} // namespace kl::detail
