#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"

#include <QString>

#include <functional>

namespace kl {

// The currency conversions that the document totals of one-stop-shop
// documents call, each with an amount, a rate and a currency code, each
// rounding to the grosz: the exchange-rate class's, behind a hook that a
// test can replace to see which conversion ran with which rate.
class KL_EXPORT PrzeliczenieKursem {
public:
    using Funkcja = std::function<Decimal(const Decimal &kwota, const Decimal &kurs, const QString &waluta)>;

    PrzeliczenieKursem() = delete;

    // An amount in the currency into złoty: amount x rate / converter; a
    // home-currency code leaves the amount as it is.
    static Decimal przelicz(const Decimal &kwota, const Decimal &kurs, const QString &waluta);
    // A złoty amount into the currency: amount / rate x converter; an empty
    // rate leaves the amount as it is.
    static Decimal przeliczOdwrotnie(const Decimal &kwota, const Decimal &kurs, const QString &waluta);

    // Puts other conversions in place; an empty function puts the
    // exchange-rate class's back.
    static void ustaw(Funkcja przelicz, Funkcja przeliczOdwrotnie);
};

} // namespace kl
