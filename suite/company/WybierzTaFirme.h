#pragma once

#include "runtime/Export.h"

namespace kl {

// Loads the open firm's objects afresh: oFirma from the accounting year's
// row of table FIRMA, oUstawieniaFirmy from the firm's settings table USTAW.
// Both exist afterwards; a table, row or column that is missing leaves its
// values at their defaults (no form of taxation known, no settings set).
// False when no firm is open.
KL_EXPORT bool WybierzTaFirme();

} // namespace kl
