#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

// The tax identification number: ten digits, the last a check digit, often
// typed with hyphens or blanks and with the country prefix "PL".
class KL_EXPORT NIP {
public:
    NIP() = delete;

    // Without hyphens and blanks; with bezPrefiksu a leading "PL" goes too.
    // The length is not tested.
    static QString normalizuj(const QString &typed, bool bezPrefiksu = false);
    // Whether two typed numbers stand for the same NIP, prefix or not.
    static bool tenSam(const QString &a, const QString &b);
    // Whether the check digit of a clean 10-character number is right; a
    // typed number fails until normalizuj(…, true) has cleaned it.
    static bool crc(const QString &nip);
    // The number cleaned (prefix kept) and padded to 17 characters: one key
    // for every way of typing it.
    static QString klucz(const QString &typed);
};

} // namespace kl
