/*
 * Supplies the defaults of a context that offers nothing: look-ups answer -1 or nullopt and
 * reading by index throws, so an implementation overrides only what it has.
 */
#include "runtime/expr/ExprContext.h"

#include "runtime/expr/ExprError.h"

namespace kl {

// The handle stores just this address; handles given out expire when the object dies.
ExprContext::ExprContext() : m_self(std::make_shared<const ExprContext *const>(this)) {}

// A copy is another context: it gets a handle of its own.
ExprContext::ExprContext(const ExprContext &) : ExprContext() {}

// Keeps its own m_self, as the other's handle would lead blocks to the wrong object.
ExprContext &ExprContext::operator=(const ExprContext &)
{
    return *this;
}

ExprContext::~ExprContext() = default;

int ExprContext::fieldIndex(const QString &, const QString &) const
{
    return -1;
}

Value ExprContext::fieldValue(int) const
{
    throw ExprException(ExprError::Code::UnknownName, QStringLiteral("Pole niedostępne w tym kontekście"));
}

std::optional<Value> ExprContext::variable(const QString &) const
{
    return std::nullopt;
}

int ExprContext::functionIndex(const QString &) const
{
    return -1;
}

Value ExprContext::callFunction(int, const ValueList &) const
{
    throw ExprException(ExprError::Code::UnknownFunction,
                        QStringLiteral("Funkcja niedostępna w tym kontekście"));
}

const ExprContext &ExprContext::none()
{
    static const ExprContext empty;
    return empty;
}

} // namespace kl
