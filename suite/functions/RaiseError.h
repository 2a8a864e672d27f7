#pragma once

#include "runtime/Export.h"

#include <QString>

#include <stdexcept>

namespace kl {

// A run-time error raised by a rule: it ends the operation and goes to the
// caller's error handler. The text is the message the handler shows.
class KL_EXPORT RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(const QString &text);
    QString text() const;
};

// RAISEERROR(text): raises a RuntimeError and does not return.
[[noreturn]] KL_EXPORT void RAISEERROR(const QString &text);

} // namespace kl
