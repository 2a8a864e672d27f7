#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

// A folder path in one fixed form: '/' separators, no "." or ".." steps, no
// doubled or trailing separator.
KL_EXPORT QString NORMALIZEDIR(const QString &path);

} // namespace kl
