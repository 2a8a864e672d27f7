#pragma once

#include "basics/identifiers/RachunekZNip.h"

namespace kl {

KL_EXPORT const RachunekZNip &daneMikroRachunku();

// The taxpayer's personal tax micro-account, where tax payments go. A number
// stored in the field MIKRO_R overrides the one derived from the NIP.
class MikroRachunek : public RachunekOdNip<&daneMikroRachunku> {};

} // namespace kl
