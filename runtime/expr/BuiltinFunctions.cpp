#include "runtime/expr/BuiltinFunctions.h"

#include "runtime/FunctionRegistry.h"

#include <mutex>

namespace kl {

void registerBuiltinFunctions()
{
    static std::once_flag once;
    std::call_once(once, [] {
        FunctionRegistry &r = FunctionRegistry::instance();
        detail::registerTextFunctions(r);
        detail::registerConversionFunctions(r);
        detail::registerDateFunctions(r);
        detail::registerNumberFunctions(r);
        detail::registerValueFunctions(r);
    });
}

namespace {
// Every program linking the runtime has the functions before main() runs.
[[maybe_unused]] const bool registered = (registerBuiltinFunctions(), true);
} // namespace

} // namespace kl
