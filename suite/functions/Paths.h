#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

// A folder path in one fixed form: '/' separators, no "." or ".." steps, no
// doubled or trailing separator.
KL_EXPORT QString NORMALIZEDIR(const QString &path);

// Removes the folder with what it holds; false when it stays. An empty path
// or a drive's root is refused.
KL_EXPORT bool REMOVEDIR(const QString &folder);
// Copies the file over the target (replacing it); the third argument keeps
// the source's modification time. False when the copy could not be made.
KL_EXPORT bool COPYFILE(const QString &source, const QString &target, bool keepTime = false);

} // namespace kl
