/*
 * Stores values with a steady-clock deadline, so changing the system time does not affect expiry.
 * An expired entry stays in memory until its key is read, set or removed.
 */
#include "suite/functions/Cache.h"

namespace kl {

Cache::Cache(int lifetimeSeconds) : m_lifetime(lifetimeSeconds) {}

Value Cache::getItem(const QString &key)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_entries.find(key);
    if (it == m_entries.end())
        return {};
    if (std::chrono::steady_clock::now() >= it->expires) {
        m_entries.erase(it);
        return {};
    }
    return it->value;
}

void Cache::setItem(const QString &key, const Value &value)
{
    std::lock_guard lock(m_mutex);
    // Setting an existing key replaces its value and restarts its lifetime.
    m_entries.insert(key, Entry{value, std::chrono::steady_clock::now() + m_lifetime});
}

void Cache::removeItem(const QString &key)
{
    std::lock_guard lock(m_mutex);
    m_entries.remove(key);
}

} // namespace kl
