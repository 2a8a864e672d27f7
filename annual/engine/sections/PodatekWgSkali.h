#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"

namespace kl {

struct SkalaPodatku;

// The income tax of a tax base (złoty, grosze allowed, a loss negative) by
// the progressive scale of the installed year's program: never negative and
// not rounded, since rounding is the calling form's step.
KL_EXPORT Decimal OBLICZPODATEKWGSKALI(const Decimal &podstawa);
// The same by a given scale.
KL_EXPORT Decimal OBLICZPODATEKWGSKALI(const Decimal &podstawa, const SkalaPodatku &skala);

namespace rok2024 {
// The model's scale computation: by the scale of the year's edition data.
KL_EXPORT Decimal OBLICZPODATEKWGSKALI(const Decimal &podstawa);
} // namespace rok2024

} // namespace kl
