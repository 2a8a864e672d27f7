#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

// BEZPOLSKICHZNAKOW(text): the Polish letters ą ć ę ł ń ó ś ź ż (either case)
// made plain a c e l n o s z z; every other character stays.
KL_EXPORT QString BEZPOLSKICHZNAKOW(const QString &text);

} // namespace kl
