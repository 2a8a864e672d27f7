#pragma once

#include "runtime/Export.h"

#include <QString>

#include <functional>

namespace kl {

// The user-rights control of the network version: whether the logged-in
// user may perform an action, named by its text ("Wywołanie w oknie …",
// "Wywołanie funkcji …"). The rule comes from the login; until one is
// installed (the single-user version) every action is allowed.
class KL_EXPORT KONTROLAUZYTKOWNIKOW {
public:
    KONTROLAUZYTKOWNIKOW() = delete;

    static bool dostep(const QString &akcja);
    // Installs the rule of the logged-in user; an empty rule allows all.
    static void ustawRegule(std::function<bool(const QString &akcja)> regula);
    // Ends the control at log-out: the rule goes.
    static void zakoncz();
    // Whether a rule is installed.
    static bool aktywna();
};

} // namespace kl
