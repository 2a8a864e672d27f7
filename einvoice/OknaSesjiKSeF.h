#pragma once

#include "runtime/Export.h"

#include <QString>

#include <optional>

namespace kl {

// The windows that open an interactive session. wybierzSposobSesji answers
// "InitSigned" (qualified signature), "InitToken" or "" when closed;
// podajTokenSesji answers the token entered (stored as the module's token
// when "Zapamiętaj token" is ticked), or none when the window was left
// without one. host: the selected environment, for the token page's link.
KL_EXPORT QString wybierzSposobSesji();
KL_EXPORT std::optional<QString> podajTokenSesji(const QString &host);

} // namespace kl
