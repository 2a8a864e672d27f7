#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

// The two last steps of the attach-form wizard, on one identifier of its
// list (form tag, person digit 1 or 2, for PIT/O and PIT/D the return):
// dolacz adds that form to the open set and rebuilds the forms tree,
// uruchomFormularz opens it on screen. Each answers an empty text, or the
// failure text for an identifier it does not know (letter case counts).
class KL_EXPORT DolaczanieFormularza {
public:
    static QString dolacz(const QString &identyfikator);
    static QString uruchomFormularz(const QString &identyfikator);

    static QString nieprawidlowy(const QString &identyfikator);
};

} // namespace kl
