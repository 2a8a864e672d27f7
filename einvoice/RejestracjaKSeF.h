#pragma once

#include "runtime/Export.h"

namespace kl {

// Makes the e-invoice operations callable by name ("KSeFApi:SendInvoice",
// "KSEF:token", the record classes' functions "KSEFRESPONSE" ...), for the
// sending steps and texts that reach them through the function registry.
// The operations act on oKSeFApi; without it they answer nothing. Runs when
// the library is loaded; a later call puts them back.
KL_EXPORT void zarejestrujFunkcjeKSeF();

} // namespace kl
