#include "suite/core/users/KONTROLAUZYTKOWNIKOW.h"

#include <mutex>

namespace kl {

namespace {
std::mutex g_mutex;
std::function<bool(const QString &)> &regula()
{
    static std::function<bool(const QString &)> r;
    return r;
}
} // namespace

bool KONTROLAUZYTKOWNIKOW::dostep(const QString &akcja)
{
    std::function<bool(const QString &)> r;
    {
        std::lock_guard lock(g_mutex);
        r = regula();
    }
    // Called outside the lock: a rule may ask the server and take its time.
    return !r || r(akcja);
}

void KONTROLAUZYTKOWNIKOW::ustawRegule(std::function<bool(const QString &)> r)
{
    std::lock_guard lock(g_mutex);
    regula() = std::move(r);
}

void KONTROLAUZYTKOWNIKOW::zakoncz()
{
    ustawRegule({});
}

bool KONTROLAUZYTKOWNIKOW::aktywna()
{
    std::lock_guard lock(g_mutex);
    return bool(regula());
}

} // namespace kl
