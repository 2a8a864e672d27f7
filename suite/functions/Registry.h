#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

// The registry of the original platform, kept as one INI file per user under
// $XDG_CONFIG_HOME: a key path is a section ("[Software\Kalmir 2025]"), a
// value is a "name=text" line in it. Key paths and names compare without
// regard to letter case, as in the registry; "/" may stand for "\", and a
// trailing separator of a key path is no part of it. A key's default
// (unnamed) value is the line named "@".
enum class RegistryRoot { HKEY_CURRENT_USER };

// The file that holds the keys of a root.
KL_EXPORT QString registryFile(RegistryRoot root);

// QUERYREGISTRY(root, key, value name): the stored text; empty when the
// file, the key or the value is missing. An empty name asks for the
// default value.
KL_EXPORT QString QUERYREGISTRY(RegistryRoot root, const QString &key, const QString &valueName);

// SETREGISTRY(root, key, value name, text): stores the text, making the key
// when it is missing; an empty name sets the default value. The file is
// written whole (a temporary file renamed over it), so a failed write leaves
// the old one. False when nothing was stored: the file could not be read or
// written, or a key, name or text holds what one line of the file cannot
// (a line break, a key with "]", a name with "=").
KL_EXPORT bool SETREGISTRY(RegistryRoot root, const QString &key, const QString &valueName,
                           const QString &text);

} // namespace kl
