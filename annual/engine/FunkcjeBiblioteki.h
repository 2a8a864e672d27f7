#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"

#include <QString>
#include <QStringList>

#include <functional>

// Function-library calls the model needs that the suite's library does not
// offer yet. They belong there; until they move, they live here.
namespace kl {

// The number rounded to that many decimals, an exact half away from zero.
KL_EXPORT Decimal ZAOKRAGLIJ(const Decimal &n, int decimals);

// A folder path in one fixed form: '/' separators, no "." or ".." steps, no
// doubled or trailing separator.
KL_EXPORT QString NORMALIZEDIR(const QString &path);

// Starts a program with an argument vector (never through a shell) and
// returns at once; false when it could not be started. The starter can be
// replaced (tests record the call); an empty one restores the default.
KL_EXPORT bool URUCHOM(const QString &program, const QStringList &arguments);
using Uruchamiacz = std::function<bool(const QString &program, const QStringList &arguments)>;
KL_EXPORT Uruchamiacz ustawUruchamiacz(Uruchamiacz uruchamiacz);

} // namespace kl
