/*
 * Passes trace lines of the rate code to the diagnostics under one lock, because downloads trace
 * from worker threads.
 */
#include "basics/rates/SladKursow.h"

#include "suite/core/Diagnostyka.h"

#include <mutex>

namespace kl {

namespace {
std::mutex g_slad;
}

bool SladKursow::wlaczony()
{
    std::lock_guard lock(g_slad);
    return DIAGNOSTYKA().wlaczona();
}

void SladKursow::trace(const QString &linia)
{
    std::lock_guard lock(g_slad);
    // Asks the diagnostics directly: wlaczony would lock the same non-recursive mutex again.
    if (DIAGNOSTYKA().wlaczona())
        DIAGNOSTYKA().trace(linia);
}

} // namespace kl
