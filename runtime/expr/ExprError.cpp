/*
 * Builds the text of an expression error, which the exception stores as UTF-8.
 */
#include "runtime/expr/ExprError.h"

namespace kl {

QString ExprError::toString() const
{
    if (position < 0)
        return message;
    // Positions count from 0, so position 4 is shown as character 5.
    return QStringLiteral("%1 (znak %2)").arg(message).arg(position + 1);
}

ExprException::ExprException(ExprError error) : m_error(std::move(error)), m_what(m_error.toString().toUtf8())
{
}

ExprException::ExprException(ExprError::Code code, QString message, int position)
    : ExprException(ExprError{code, std::move(message), position})
{
}

} // namespace kl
