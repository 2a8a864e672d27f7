/*
 * Maps upper-cased class names to factories behind one process-wide instance; a shared mutex lets
 * lookups run side by side while registration takes it alone.
 */
#include "runtime/ClassRegistry.h"

#include <QHash>

#include <mutex>
#include <shared_mutex>

namespace kl {

struct ClassRegistry::Impl {
    mutable std::shared_mutex lock;
    QHash<QString, std::pair<QString, Factory>> byKey;
};

ClassRegistry::ClassRegistry() : d(std::make_unique<Impl>()) {}

ClassRegistry &ClassRegistry::instance()
{
    static ClassRegistry registry;
    return registry;
}

void ClassRegistry::add(const QString &className, Factory make)
{
    std::unique_lock g(d->lock);
    // A second registration whose name differs only in case replaces the first; the spelling given
    // is kept for names().
    d->byKey.insert(className.toUpper(), {className, std::move(make)});
}

bool ClassRegistry::contains(const QString &className) const
{
    std::shared_lock g(d->lock);
    return d->byKey.contains(className.toUpper());
}

ObjectRef ClassRegistry::make(const QString &className) const
{
    // Copied out so that the factory runs after the lock is released and may itself call the
    // registry.
    Factory f;
    {
        std::shared_lock g(d->lock);
        auto it = d->byKey.constFind(className.toUpper());
        if (it == d->byKey.constEnd())
            return {};
        f = it->second;
    }
    return f ? f() : ObjectRef();
}

QStringList ClassRegistry::names() const
{
    std::shared_lock g(d->lock);
    QStringList out;
    for (const auto &entry : d->byKey)
        out << entry.first;
    out.sort(Qt::CaseInsensitive);
    return out;
}

} // namespace kl
