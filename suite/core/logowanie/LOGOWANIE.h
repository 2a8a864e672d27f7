#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

// The core library's login object, as far as the start-up uses it: the user
// name given before the login (from the office source "user@path") is kept
// for the later login, which offers it.
class KL_EXPORT LOGOWANIE {
public:
    LOGOWANIE() = delete;

    // The user name for the next login; empty when none was given.
    static void ustawUzytkownika(const QString &cUzytkownik);
    static QString uzytkownik();
};

} // namespace kl
