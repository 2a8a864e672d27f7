#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QObject>
#include <QString>

namespace kl {

// The user keyboard shortcuts: the bindings of table SKROTY (KLAWISZ, KOD,
// FUNKCJA, MAKRO), switched on at start-up. The main loop hands every key
// to obsluz; a key bound in the table runs its stored action text through
// the safe expression evaluator (only registered functions are callable),
// under the same rights test as the command's menu item, and a failure is
// reported to the user.
class KL_EXPORT SKROTYKLAWISZOWE {
public:
    SKROTYKLAWISZOWE() = delete;

    static bool wlaczone();
    static void ustawWlaczone(bool tak);

    // True when the key code is bound and its binding has been carried out
    // (or refused, or has failed with its message shown).
    static bool obsluz(int kod, const Value &mp2 = {}, QObject *okno = nullptr);

    // Runs one binding's action text as the shortcut and its list do: the
    // rights test for the command, then the text. False when it was refused
    // or failed; the message has then been shown.
    static bool uruchom(const QString &funkcja, const QString &makro);

    // The action text of the rights test of a command (shared with the
    // command's menu item and toolbar button).
    static QString akcjaFunkcji(const QString &funkcja);
    // The failure message of a binding whose text failed.
    static QString komunikatBledu(const QString &makro);
    // The message of a refused rights test.
    static QString komunikatUprawnien(const QString &akcja);

    // Puts the definitions of SKROTY and KLAWISZE into the table dictionary
    // unless it has them already.
    static void zarejestrujTabele();
};

} // namespace kl
