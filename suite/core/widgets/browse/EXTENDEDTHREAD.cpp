#include "suite/core/widgets/browse/EXTENDEDTHREAD.h"

namespace kl {

namespace {

std::atomic<long long> &domyslnyCzas()
{
    static std::atomic<long long> czas{1500};
    return czas;
}

} // namespace

void EXTENDEDTHREAD::ustawDomyslnyCzasOczekiwania(std::chrono::milliseconds czas)
{
    domyslnyCzas() = czas.count();
}

std::chrono::milliseconds EXTENDEDTHREAD::domyslnyCzasOczekiwania()
{
    return std::chrono::milliseconds(domyslnyCzas().load());
}

EXTENDEDTHREAD::EXTENDEDTHREAD() : czasOczekiwania(domyslnyCzasOczekiwania()) {}

EXTENDEDTHREAD::~EXTENDEDTHREAD()
{
    terminate();
    if (m_watek.joinable())
        m_watek.join();
}

bool EXTENDEDTHREAD::start()
{
    if (m_aktywny.load())
        return false;
    // The thread of an ended run has finished its work; it is only collected.
    if (m_watek.joinable())
        m_watek.join();
    {
        std::lock_guard<std::mutex> blokada(m_mutex);
        m_stop = false;
    }
    m_aktywny = true;
    // The run keeps its own copies, so the caller may change the actions
    // while it runs.
    m_watek = std::thread(&EXTENDEDTHREAD::praca, this, atStart, atEnd, czasOczekiwania);
    return true;
}

void EXTENDEDTHREAD::praca(std::function<void()> poczatek, std::function<void()> koniec,
                           std::chrono::milliseconds czas)
{
    if (poczatek)
        poczatek();
    std::unique_lock<std::mutex> blokada(m_mutex);
    for (;;) {
        if (m_budzik.wait_for(blokada, czas, [this] { return m_stop; })) {
            m_aktywny = false;
            return;
        }
        if (m_cargo.isLogical() && m_cargo.logical()) {
            m_cargo = Value();
            continue;
        }
        break;
    }
    // Ended by itself: it no longer counts as running when its end action
    // hands over the closing.
    m_aktywny = false;
    blokada.unlock();
    if (koniec)
        koniec();
}

void EXTENDEDTHREAD::setCargo(const Value &wartosc)
{
    std::lock_guard<std::mutex> blokada(m_mutex);
    m_cargo = wartosc;
}

Value EXTENDEDTHREAD::cargo() const
{
    std::lock_guard<std::mutex> blokada(m_mutex);
    return m_cargo;
}

void EXTENDEDTHREAD::terminate()
{
    {
        std::lock_guard<std::mutex> blokada(m_mutex);
        m_stop = true;
    }
    m_budzik.notify_all();
    if (m_watek.joinable() && m_watek.get_id() != std::this_thread::get_id())
        m_watek.join();
    m_aktywny = false;
}

} // namespace kl
