#pragma once

#include "runtime/Export.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kl {

// Starts a program with an argument vector (never through a shell) and
// returns at once; false when it could not be started. The starter can be
// replaced (tests record the call); an empty one restores the default.
KL_EXPORT bool URUCHOM(const QString &program, const QStringList &arguments);
using Uruchamiacz = std::function<bool(const QString &program, const QStringList &arguments)>;
KL_EXPORT Uruchamiacz ustawUruchamiacz(Uruchamiacz uruchamiacz);

} // namespace kl
