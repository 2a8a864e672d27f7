#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QHash>
#include <QString>

#include <chrono>
#include <mutex>

namespace kl {

// CACHE: a key-value store whose entries expire a number of seconds after
// they were set (new(60) keeps them a minute). Safe to share between threads.
class KL_EXPORT Cache {
public:
    explicit Cache(int lifetimeSeconds);

    // The value of the key; undefined when it is absent or has expired.
    Value getItem(const QString &key);
    void setItem(const QString &key, const Value &value);
    void removeItem(const QString &key);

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
