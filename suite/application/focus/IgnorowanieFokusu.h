#pragma once

#include "runtime/Export.h"

#include <QObject>

#include <functional>

namespace kl {

// ignoreFocus of the application object: whether a focus event for the
// target is to be dropped by the main loop. By default a focus that lands
// on a window that is hidden or disabled (one being closed or blocked) is
// dropped, so its handler does not act on a window that is going away.
KL_EXPORT bool ignoreFocus(QObject *cel);
// Replaces the rule; an empty rule brings the default back.
KL_EXPORT void ustawIgnoreFocus(std::function<bool(QObject *cel)> regula);

} // namespace kl
