/*
 * Carries an error text as UTF-8 inside a standard exception; text() decodes it again.
 */
#include "suite/functions/RaiseError.h"

namespace kl {

RuntimeError::RuntimeError(const QString &text) : std::runtime_error(text.toStdString()) {}

QString RuntimeError::text() const
{
    return QString::fromStdString(what());
}

void RAISEERROR(const QString &text)
{
    throw RuntimeError(text);
}

} // namespace kl
