#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

// The privacy-policy window: what the program keeps and sends, with the
// address of the whole text. Making the object shows it.
class KL_EXPORT POLITYKAPRYWATNOSCI {
public:
    POLITYKAPRYWATNOSCI();

    static QString tytul();
    static QString tekst();
};

} // namespace kl
