#pragma once

#include "runtime/Export.h"

#include <memory>

namespace kl {

class FormularzDane;
class FormularzZestawienie;
struct KryteriaFormularza;

namespace rok2023 {
// The kinds of the criteria are checked, the parent return is not.
KL_EXPORT std::shared_ptr<FormularzDane> ZnajdzFormularz(const FormularzZestawienie &z,
                                                         const KryteriaFormularza &kryteria);
} // namespace rok2023

} // namespace kl
