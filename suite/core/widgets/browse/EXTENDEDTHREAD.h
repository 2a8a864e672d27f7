#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace kl {

// The core library's worker that stays alive while its caller keeps it
// busy: start() runs atStart on the worker's own thread, then the worker
// waits; each time its waiting time passes it looks at cargo: a true cargo
// is taken (set back to nothing) and the worker waits once more, anything
// else ends it, running atEnd. terminate() stops it without atEnd. A worker
// that has ended can be started again. The two actions run on the worker's
// thread: what they do with windows they hand to the GUI thread.
class KL_EXPORT EXTENDEDTHREAD {
public:
    EXTENDEDTHREAD();
    // Stops a running worker (terminate) and waits for its thread.
    ~EXTENDEDTHREAD();
    EXTENDEDTHREAD(const EXTENDEDTHREAD &) = delete;
    EXTENDEDTHREAD &operator=(const EXTENDEDTHREAD &) = delete;

    std::function<void()> atStart;
    std::function<void()> atEnd;

    // False when it runs already.
    bool start();
    bool active() const { return m_aktywny.load(); }
    void setCargo(const Value &wartosc);
    Value cargo() const;
    // Safe from the worker's own actions too: it then only asks the
    // worker to stop.
    void terminate();

    // How long the worker waits for its cargo each time; the default is
    // what new workers take.
    std::chrono::milliseconds czasOczekiwania;
    static void ustawDomyslnyCzasOczekiwania(std::chrono::milliseconds czas);
    static std::chrono::milliseconds domyslnyCzasOczekiwania();

private:
    void praca(std::function<void()> poczatek, std::function<void()> koniec, std::chrono::milliseconds czas);

    std::atomic<bool> m_aktywny{false};
    mutable std::mutex m_mutex;
    std::condition_variable m_budzik;
    bool m_stop = false;
    Value m_cargo;
    std::thread m_watek;
};

} // namespace kl
