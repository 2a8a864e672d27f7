#pragma once

#include "runtime/Export.h"
#include "suite/core/documents/INIFILE.h"

#include <QString>

namespace kl {

// Where the programs keep their settings files.
class KL_EXPORT Ustawienia {
public:
    Ustawienia() = delete;

    // ini(name, true): the open firm's file name + ".ini" in its root
    // folder (a path that names no file when no firm is open); ini(name,
    // false): the user's file of that name in the program's settings folder.
    // A name is only a name: separators and ".." make it none.
    static INIFILE ini(const QString &nazwa, bool firmy);
};

} // namespace kl
