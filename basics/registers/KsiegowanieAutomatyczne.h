#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>

#include <optional>

namespace kl {

// What the automatic booking of a warehouse or invoice document does with
// it, by the firm's rules in table REGKS: the account, the settlement number
// and the description of the business event. A document is its symbol (FA,
// WZ, ...) and its partner's short name. The first rule of the symbol whose
// condition holds answers all three; the rules are read afresh every time.
class KL_EXPORT KsiegowanieAutomatyczne {
public:
    KsiegowanieAutomatyczne() = delete;

    struct Regula {
        Decimal konto;
        Decimal rozrach;
        QString opis;
    };

    // KONTO of the applying rule; 0 when automatic booking is off, the
    // symbol is empty or no rule applies.
    static Decimal ksiegowanie(const QString &symbol, const QString &kontrahent = {});
    // ROZRACH of the applying rule; 0 when automatic settlements are off,
    // the symbol is empty or no rule applies.
    static Decimal rozrachunki(const QString &symbol, const QString &kontrahent = {});
    // OPIS of the applying rule; empty when both switches are off, the
    // symbol is empty or no rule applies.
    static QString opisZdarzenia(const QString &symbol, const QString &kontrahent = {});
    // The first applying rule; none for an empty symbol or when none applies.
    static std::optional<Regula> wyszukaj(const QString &symbol, const QString &kontrahent = {});

    // Moves the rules left in the firm's Ustawienia.ini into REGKS. Runs by
    // itself at the class's first use in a process.
    static void initClass();

    // The class object by which module libraries reach the operations by
    // name ("KsiegowanieAutomatyczne:ksiegowanie" …); registered at its
    // first call.
    static Value klasa();
};

} // namespace kl
