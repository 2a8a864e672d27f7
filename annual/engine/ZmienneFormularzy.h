#pragma once

#include "runtime/Export.h"

#include <memory>
#include <vector>

namespace kl {

class Formularz;
class FormularzDane;
class FormularzZestawienie;

// The form runtime's program-wide variables that the model writes and reads.

// The value store of the form shown on screen, or none.
KL_EXPORT std::shared_ptr<FormularzDane> &oAktywnyFormularzDane();
// The pages of the open form, numbered from 1 by their place.
KL_EXPORT std::vector<std::shared_ptr<Formularz>> &F();
// The summator page shown beside the form, or none.
KL_EXPORT std::shared_ptr<Formularz> &FSum();
// The open declaration set, or none.
KL_EXPORT std::shared_ptr<FormularzZestawienie> &oAktywneZestawienie();

} // namespace kl
