#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

// An address or source as it may be shown or traced: a password inside it
// ("ftp://user:password@host/...") becomes "***". The user name and the
// rest stay, so a trace line still says where from.
KL_EXPORT QString bezPoswiadczen(const QString &zrodlo);

} // namespace kl
