#pragma once

#include "runtime/Export.h"

#include <QStringList>

namespace kl {

// The names of the periods of a year that the programs' definitions hold.
KL_EXPORT QStringList nazwyMiesiecy();
KL_EXPORT QStringList nazwyKwartalow();
KL_EXPORT QStringList nazwyPolowRoku();
// "I" to "XII", the months in roman numerals.
KL_EXPORT QStringList liczbyRzymskie();

} // namespace kl
