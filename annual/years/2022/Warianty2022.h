#pragma once

#include "annual/profile/YearProfile.h"
#include "runtime/Export.h"

#include <memory>
#include <vector>

namespace kl {

class FormularzDane;
class FormularzZestawienie;
struct KryteriaFormularza;

// The set of the programs 2020 to 2022, with the bad-debt relief
// attachments PIT/WZ and PIT/WZR; their finder (also of 2018 and 2019)
// makes no check of the criteria before the match.
namespace rok2022 {
KL_EXPORT void StworzFormularze(FormularzZestawienie &z);
KL_EXPORT std::shared_ptr<FormularzDane> ZnajdzFormularz(const FormularzZestawienie &z,
                                                         const KryteriaFormularza &kryteria);
KL_EXPORT std::vector<PoleBlokuOsoby> BlokOsoby();
} // namespace rok2022

} // namespace kl
