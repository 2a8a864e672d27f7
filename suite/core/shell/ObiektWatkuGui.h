#pragma once

#include "runtime/Export.h"

class QObject;

namespace kl {

// A new plain object living on the GUI thread (the application's, when
// there is one yet), for events to be posted to from any thread. The
// caller keeps it for the program's life.
KL_EXPORT QObject *nowyObiektWatkuGui();

} // namespace kl
