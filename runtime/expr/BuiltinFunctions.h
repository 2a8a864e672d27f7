#pragma once

#include "runtime/Export.h"

namespace kl {

class FunctionRegistry;

// Puts the xBase functions that stored expressions may call into the
// FunctionRegistry: text, conversion, date, number and value functions. Runs
// once per process (also from a static initialiser of the runtime); later
// calls do nothing, so a program's own variant registered afterwards stays.
KL_EXPORT void registerBuiltinFunctions();

namespace detail {
void registerTextFunctions(FunctionRegistry &r);
void registerConversionFunctions(FunctionRegistry &r);
void registerDateFunctions(FunctionRegistry &r);
void registerNumberFunctions(FunctionRegistry &r);
void registerValueFunctions(FunctionRegistry &r);
} // namespace detail

} // namespace kl
