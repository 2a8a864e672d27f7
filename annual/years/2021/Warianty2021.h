#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"

namespace kl::rok2021 {
// The scale of the programs 2020 and 2021: 17 per cent up to 85528, 32 per
// cent above, less the sliding tax-reducing amount; never negative, not
// rounded.
KL_EXPORT Decimal OBLICZPODATEKWGSKALI(const Decimal &podstawa);
} // namespace kl::rok2021
