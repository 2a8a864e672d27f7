#pragma once

#include "runtime/Export.h"

#include <QString>

#include <functional>

namespace kl {

// OPENWEB(address): opens the address in the user's default browser; false
// when it could not. The opener can be replaced (tests record the call); an
// empty one restores the default.
KL_EXPORT bool OPENWEB(const QString &address);
using OtwieraczStron = std::function<bool(const QString &address)>;
KL_EXPORT OtwieraczStron ustawOtwieraczStron(OtwieraczStron otwieracz);

} // namespace kl
