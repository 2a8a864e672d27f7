#pragma once

#include "runtime/Export.h"

#include <functional>

namespace kl {

// Starts the internet updater the program installed; without one nothing
// starts (a trace line says so when diagnostics are on).
KL_EXPORT void AKTUALIZATORINTERNETOWY();
KL_EXPORT void ustawAktualizatorInternetowy(std::function<void()> aktualizator);

} // namespace kl
