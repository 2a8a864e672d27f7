#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

// The days of a notice's stored interval ("Interwał" of "Ustawienia"): its
// leading whole number; 30 for anything else, also for more than nine
// digits, which is damage, not a number of days.
KL_EXPORT int interwalPowiadomien(const QString &tekst);

} // namespace kl
