#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"

namespace kl::rok2021 {

// The scale of the tax years 2018 to 2021: the first rate up to the
// threshold, above it the first bracket's tax at the threshold plus the
// second rate on the excess; the tax-reducing amount slides with the base,
// full up to 8000, falling to its middle amount at 13000, kept to the
// threshold and falling to nothing at 127000.
struct KL_EXPORT SkalaMalejaca {
    Decimal stawka1;      // per cent, up to and including the threshold
    Decimal podatekProgu; // the first bracket's tax at the threshold
    Decimal kwotaPelna;   // the reducing amount up to 8000
    Decimal kwotaSrednia; // from 13000 to the threshold
};

// The threshold of those years' scales and the rate above it.
KL_EXPORT Decimal progSkaliMalejacej();
KL_EXPORT Decimal kwotaZmniejszajaca(const Decimal &podstawa, const SkalaMalejaca &skala);
// Never negative and not rounded; rounding is the calling form's step.
KL_EXPORT Decimal podatekWgSkaliMalejacej(const Decimal &podstawa, const SkalaMalejaca &skala);

} // namespace kl::rok2021
