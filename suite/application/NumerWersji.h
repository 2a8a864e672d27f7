#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

// Version numbers as the programs stamp and compare them.

// The version in normal form: its first `czesci` numbers (missing ones are
// 0), each written with as many digits as the format says ("C2": at least
// two, zero-padded), joined by dots. "1.2" and "01.02.00" give "01.02.00".
// Anything that is not a number counts as 0.
KL_EXPORT QString normalizujNumerWersji(const QString &wersja, const QString &format = QStringLiteral("C2"),
                                        int czesci = 3);

// Whether `wersja` is newer than `wzgledem`, number by number.
KL_EXPORT bool nowszyNumerWersji(const QString &wersja, const QString &wzgledem);

// The program's own version (oApp's), empty without an application object.
KL_EXPORT QString numerWersjiProgramu();

// Whether the program's start-up loading window is up.
KL_EXPORT bool trwaLadowanie();

} // namespace kl
