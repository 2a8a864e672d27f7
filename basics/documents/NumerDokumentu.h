#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>

namespace kl {

// A document number in a form that compares regardless of spelling.
class KL_EXPORT NumerDokumentu {
public:
    NumerDokumentu() = delete;

    // Upper case, one leading "WN ", "FV " or "FS " dropped, only the digits
    // and the letters A-Z kept, padded with blanks to 45 characters.
    static QString normalizuj(const QString &numer);
};

// The class object for stored texts (methods "NumerDokumentu:<method>").
KL_EXPORT Value NUMERDOKUMENTU();

} // namespace kl
