/*
 * Gives built-in functions checked access to their arguments. The typed getters go through at(),
 * which turns a missing argument into NIL, and end in wrongKind() when the kind does not fit, so a
 * required argument that was left out fails like one of the wrong kind.
 */
#include "runtime/expr/FunctionArgs.h"

#include "runtime/expr/ExprError.h"

#include <algorithm>
#include <limits>

namespace kl::detail {

const Value &FunctionArgs::at(size_t i) const
{
    // Static, because the method returns a reference that must stay valid after the call.
    static const Value nil;
    return i < m_args.size() ? m_args[i] : nil;
}

void FunctionArgs::wrongKind(size_t i, const char *expected) const
{
    throw ExprException(ExprError::Code::Argument, QStringLiteral("%1: argument %2 powinien być %3")
                                                       .arg(QLatin1String(m_fn))
                                                       .arg(i + 1)
                                                       .arg(QString::fromUtf8(expected)));
}

QString FunctionArgs::text(size_t i) const
{
    if (!at(i).isText())
        wrongKind(i, "tekstem");
    return at(i).text();
}

Decimal FunctionArgs::number(size_t i) const
{
    if (!at(i).isNumber())
        wrongKind(i, "liczbą");
    return at(i).number();
}

qint64 FunctionArgs::integer(size_t i) const
{
    return number(i).toInt64();
}

qint64 FunctionArgs::integer(size_t i, qint64 fallback) const
{
    return given(i) ? integer(i) : fallback;
}

std::optional<int> FunctionArgs::optionalInt(size_t i) const
{
    if (!given(i))
        return std::nullopt;
    const qint64 v = integer(i);
    // Values outside int are pinned to its ends instead of wrapping: 3000000000 becomes
    // 2147483647.
    return int(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

QDate FunctionArgs::date(size_t i) const
{
    if (!at(i).isDate())
        wrongKind(i, "datą");
    return at(i).date();
}

} // namespace kl::detail
