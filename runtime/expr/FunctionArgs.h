#pragma once

#include "runtime/FunctionRegistry.h"
#include "runtime/Value.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kl::detail {

// Argument access for the built-in functions: a left-out argument is NIL; a
// value of the wrong kind throws ExprException naming the function and the
// argument (1-based).
class FunctionArgs {
public:
    FunctionArgs(const char *function, const ValueList &args) : m_fn(function), m_args(args) {}

    size_t count() const { return m_args.size(); }
    const Value &at(size_t i) const;
    bool given(size_t i) const { return !at(i).isUndefined(); }
    QString text(size_t i) const;
    Decimal number(size_t i) const;
    qint64 integer(size_t i) const;
    // NIL gives `fallback`.
    qint64 integer(size_t i, qint64 fallback) const;
    std::optional<int> optionalInt(size_t i) const;
    QDate date(size_t i) const;
    [[noreturn]] void wrongKind(size_t i, const char *expected) const;

private:
    const char *m_fn;
    const ValueList &m_args;
};

// Registers `body` (taking FunctionArgs) under `name`.
template <typename Body> void addFunction(FunctionRegistry &r, const char *name, Body body)
{
    r.add(QLatin1String(name),
          [name, body](const ValueList &args) { return Value(body(FunctionArgs(name, args))); });
}

} // namespace kl::detail
