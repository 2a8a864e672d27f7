#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

// The registry of the original platform, kept as one INI file per user under
// $XDG_CONFIG_HOME: a key path is a section ("[Software\Kalmir 2025]"), a
// value is a "name=text" line in it. Key paths and names compare without
// regard to letter case, as in the registry; "/" may stand for "\".
enum class RegistryRoot { HKEY_CURRENT_USER };

// The file that holds the keys of a root.
KL_EXPORT QString registryFile(RegistryRoot root);

// QUERYREGISTRY(root, key, value name): the stored text; empty when the
// file, the key or the value is missing.
KL_EXPORT QString QUERYREGISTRY(RegistryRoot root, const QString &key, const QString &valueName);

} // namespace kl
