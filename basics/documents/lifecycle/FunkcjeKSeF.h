#pragma once

#include "runtime/Export.h"

#include <QDate>

namespace kl {

// The firm's e-invoicing switches, from the company settings. No state: an instance is an empty object.
class KL_EXPORT FunkcjeKSeF {
public:
    // The integration is on: the setting KSEF holds a value.
    static bool wlaczony();
    // E-invoicing applies on that day (default today): KSEF_DATA is a date, not empty, and not later.
    static bool obowiazuje();
    static bool obowiazuje(const QDate &data);
};

} // namespace kl
