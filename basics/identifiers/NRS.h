#pragma once

#include "basics/identifiers/RachunekZNip.h"

namespace kl {

KL_EXPORT const RachunekZNip &daneNRS();

// The taxpayer's personal contribution account, where social-insurance
// contributions go. A number stored in the field NRS overrides the one
// derived from the NIP.
class NRS : public RachunekOdNip<&daneNRS> {};

} // namespace kl
