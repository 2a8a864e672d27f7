#pragma once

#include "runtime/Export.h"

#include <QString>

// The accounting program's own folder variable. It lives apart from the
// annual programs' variable of the same name, which names their folder.
namespace kl::wertola {

// The folder of the running program, without a trailing separator; the
// program's folder (or the current folder when there is no application
// object) until the program shell sets it.
KL_EXPORT QString &KatalogProgramu();

} // namespace kl::wertola
