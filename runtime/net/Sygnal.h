#pragma once

#include "runtime/Export.h"

#include <condition_variable>
#include <mutex>

namespace kl {

// A one-way event between threads: created clear, set once by whoever
// finishes first (a worker that is done, a user who cancels); waiting
// threads wake as soon as it is set. It is never cleared again.
class KL_EXPORT Sygnal {
public:
    Sygnal() = default;
    Sygnal(const Sygnal &) = delete;
    Sygnal &operator=(const Sygnal &) = delete;

    void signal();
    bool ustawiony() const;
    // True as soon as the event is set, false when the time (in hundredths
    // of a second) runs out first.
    bool wait(int setneSekundy);

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_ustawiony = false;
};

} // namespace kl
