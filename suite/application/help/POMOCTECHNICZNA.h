#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

// The contact window "Kontakt z autorami": how to reach the authors'
// technical help. Making the object shows it.
class KL_EXPORT POMOCTECHNICZNA {
public:
    POMOCTECHNICZNA();

    static QString tytul();
    static QString tekst();
};

} // namespace kl
