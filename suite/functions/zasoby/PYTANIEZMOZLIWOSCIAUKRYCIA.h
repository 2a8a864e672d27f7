#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

// A yes/no question the user may suppress for the future: true for yes.
// Once suppressed (ukryjPytanie), the same text is not asked of that user
// again and answers no. Kept in the user's settings folder.
KL_EXPORT bool PYTANIEZMOZLIWOSCIAUKRYCIA(const QString &tekst);
KL_EXPORT void ukryjPytanie(const QString &tekst);
KL_EXPORT bool pytanieUkryte(const QString &tekst);
// The file the suppressed questions are kept in.
KL_EXPORT QString plikUkrytychPytan();

} // namespace kl
