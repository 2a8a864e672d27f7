#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace kl::wertola {

// The firm's registers, when it keeps several: which are there and which
// one the accounting program shows. Everything is class-level.
class KL_EXPORT Ewidencje {
public:
    Ewidencje() = delete;

    struct Ewidencja {
        int numer = 0;
        QString nazwa;
    };

    // Whether the firm keeps several registers.
    static bool EwidencjeAktywne;
    // The number of the register shown.
    static int PokazNumerEwidencji;
    // The firm's registers, as the firm's data give them.
    static QList<Ewidencja> Lista;

    // "" when registers are not in use or the argument is no number; "000"
    // for register 0; otherwise the number with leading zeros to three digits.
    static QString KrotkiNumer(const Value &numer);
    // Lets the user choose the register shown; a cancelled choice keeps it.
    static void ZmienPokazywana();

    // The choice ZmienPokazywana asks: the index in the list, or none when
    // cancelled. Tests install their own.
    using Wybor = std::function<std::optional<int>(const QStringList &pozycje, int biezaca)>;
    static void ustawWybor(Wybor wybor);
};

} // namespace kl::wertola
