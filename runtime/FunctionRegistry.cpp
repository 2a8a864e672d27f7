/*
 * Keeps a process-wide table from upper-cased names to callables behind one reader-writer lock:
 * lookups share it, while add() and remove() hold it alone. call() goes through find(), which
 * returns a copy of the function, so the function runs after the lock is released and may itself
 * add or remove entries.
 */
#include "runtime/FunctionRegistry.h"

#include <QHash>

#include <mutex>
#include <shared_mutex>

namespace kl {

struct FunctionRegistry::Impl {
    mutable std::shared_mutex lock;
    QHash<QString, std::pair<QString, Function>> byKey; // upper-case key -> (name, fn)
};

FunctionRegistry::FunctionRegistry() : d(std::make_unique<Impl>()) {}

FunctionRegistry &FunctionRegistry::instance()
{
    static FunctionRegistry registry;
    return registry;
}

void FunctionRegistry::add(const QString &name, Function fn)
{
    std::unique_lock g(d->lock);
    d->byKey.insert(name.toUpper(), {name, std::move(fn)});
}

bool FunctionRegistry::contains(const QString &name) const
{
    std::shared_lock g(d->lock);
    return d->byKey.contains(name.toUpper());
}

std::optional<Function> FunctionRegistry::find(const QString &name) const
{
    std::shared_lock g(d->lock);
    auto it = d->byKey.constFind(name.toUpper());
    if (it == d->byKey.constEnd())
        return std::nullopt;
    return it->second;
}

std::optional<Value> FunctionRegistry::call(const QString &name, const ValueList &args) const
{
    auto fn = find(name);
    if (!fn)
        return std::nullopt;
    return (*fn)(args);
}

QStringList FunctionRegistry::names() const
{
    std::shared_lock g(d->lock);
    QStringList out;
    for (const auto &entry : d->byKey)
        out << entry.first;
    // The hash iterates in no fixed order, so sorting gives callers a stable list. The names keep
    // the spelling they were registered with.
    out.sort(Qt::CaseInsensitive);
    return out;
}

void FunctionRegistry::remove(const QString &name)
{
    std::unique_lock g(d->lock);
    d->byKey.remove(name.toUpper());
}

} // namespace kl
