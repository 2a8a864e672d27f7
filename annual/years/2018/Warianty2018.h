#pragma once

#include "annual/profile/YearProfile.h"
#include "runtime/Decimal.h"
#include "runtime/Export.h"

#include <vector>

namespace kl {

class FormularzZestawienie;

// The set of the 2018 program: PIT-28/A copies; no PIT/IP, no DSF-1 (nor
// its ORD-ZU) and no PIT/O of the PIT-36L.
namespace rok2018 {
KL_EXPORT void StworzFormularze(FormularzZestawienie &z);
KL_EXPORT std::vector<PoleBlokuOsoby> BlokOsoby();
// The 2018 scale: 18 per cent up to 85528, 32 per cent above, less the
// sliding tax-reducing amount; never negative, not rounded.
KL_EXPORT Decimal OBLICZPODATEKWGSKALI(const Decimal &podstawa);
} // namespace rok2018

} // namespace kl
