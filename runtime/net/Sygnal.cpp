/*
 * Keeps a mutex-guarded flag beside a condition variable.
 */
#include "runtime/net/Sygnal.h"

#include <chrono>

namespace kl {

void Sygnal::signal()
{
    {
        std::lock_guard lock(m_mutex);
        m_ustawiony = true;
    }
    m_cv.notify_all();
}

bool Sygnal::ustawiony() const
{
    std::lock_guard lock(m_mutex);
    return m_ustawiony;
}

bool Sygnal::wait(int setneSekundy)
{
    std::unique_lock lock(m_mutex);
    // The predicate catches a flag set before the wait and ignores spurious wakeups; 5 gives 50
    // ms, zero or less just checks the flag.
    return m_cv.wait_for(lock, std::chrono::milliseconds(10LL * (setneSekundy > 0 ? setneSekundy : 0)),
                         [this] { return m_ustawiony; });
}

} // namespace kl
