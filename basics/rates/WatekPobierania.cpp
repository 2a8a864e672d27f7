/*
 * Runs each download on a detached thread and keeps a process-wide count of those still working.
 * The thread stores its answer through dostarcz(), which then raises the signal, and an empty
 * Value stands for failure. Lowering the count is the thread's last step, so waiting for zero
 * means that all answers are in.
 */
#include "basics/rates/WatekPobierania.h"

#include "runtime/net/Sygnal.h"

#include <condition_variable>
#include <thread>

namespace kl {

namespace {

struct Licznik {
    std::mutex mutex;
    std::condition_variable cv;
    int dzialajace = 0;
};

Licznik &licznik()
{
    static Licznik l;
    return l;
}

} // namespace

WatekPobierania::WatekPobierania() : m_sygnal(std::make_shared<Sygnal>()) {}

std::shared_ptr<WatekPobierania> WatekPobierania::utworz()
{
    // std::make_shared cannot reach the private constructor, hence the plain new.
    return std::shared_ptr<WatekPobierania>(new WatekPobierania());
}

void WatekPobierania::start(std::function<void(WatekPobierania &)> praca)
{
    {
        std::lock_guard lock(licznik().mutex);
        // Counted before the thread exists, so a wait begun right after start() cannot miss it.
        ++licznik().dzialajace;
    }
    // The captured shared_ptr keeps this object alive while the detached thread uses it;
    // shared_from_this() needs an object made by utworz().
    std::thread([self = shared_from_this(), praca = std::move(praca)] {
        try {
            praca(*self);
        } catch (...) {
            // An exception leaving the thread function would end the process. An answer delivered
            // before the throw is replaced by the empty one.
            self->dostarcz(Value());
        }
        // A work that returned without an answer failed.
        if (!self->odpowiedz())
            self->dostarcz(Value());
        std::lock_guard lock(licznik().mutex);
        --licznik().dzialajace;
        licznik().cv.notify_all();
    }).detach();
}

void WatekPobierania::dostarcz(const Value &odpowiedz)
{
    {
        std::lock_guard lock(m_mutex);
        m_odpowiedz = odpowiedz;
    }
    // Signalled after the answer is stored, so whoever wakes up finds it in odpowiedz().
    m_sygnal->signal();
}

std::optional<Value> WatekPobierania::odpowiedz() const
{
    std::lock_guard lock(m_mutex);
    return m_odpowiedz;
}

int WatekPobierania::dzialajace()
{
    std::lock_guard lock(licznik().mutex);
    return licznik().dzialajace;
}

bool WatekPobierania::czekajNaWszystkie(std::chrono::milliseconds limit)
{
    std::unique_lock lock(licznik().mutex);
    // False when the limit passes with workers still running; they are not stopped.
    return licznik().cv.wait_for(lock, limit, [] { return licznik().dzialajace == 0; });
}

} // namespace kl
