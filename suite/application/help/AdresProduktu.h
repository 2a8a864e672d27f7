#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

// The product's web address that the help menu opens: the value
// "AdresStrony" of the current user's key "Software\Wertola Borealii" when
// set, else the default.
KL_EXPORT QString adresProduktu();
KL_EXPORT QString domyslnyAdresProduktu();

} // namespace kl
