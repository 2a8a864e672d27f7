#pragma once

#include "runtime/Value.h"

#include <QHash>
#include <QString>

#include <chrono>
#include <mutex>

namespace kl {

// The core library's value cache: entries by key that expire a number of
// seconds after they were stored (CACHE(60) keeps them a minute), and that a
// caller may remove before. Safe to share between threads.
class CACHE {
public:
    explicit CACHE(int lifetimeSeconds) : m_lifetime(lifetimeSeconds) {}

    // The value of the key; undefined when it is absent or has expired.
    Value getItem(const QString &key)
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
    void setItem(const QString &key, const Value &value)
    {
        std::lock_guard lock(m_mutex);
        m_entries.insert(key, Entry{value, std::chrono::steady_clock::now() + m_lifetime});
    }
    void removeItem(const QString &key)
    {
        std::lock_guard lock(m_mutex);
        m_entries.remove(key);
    }
    int lifetime() const { return int(m_lifetime.count()); }

private:
    struct Entry {
        Value value;
        std::chrono::steady_clock::time_point expires;
    };
    std::chrono::seconds m_lifetime;
    std::mutex m_mutex;
    QHash<QString, Entry> m_entries;
};

} // namespace kl
