/*
 * Keeps one process-wide callback, which the setter replaces and the starter runs synchronously on
 * the calling thread; setting an empty function uninstalls it again.
 */
#include "suite/application/AKTUALIZATORINTERNETOWY.h"

#include "suite/core/Diagnostyka.h"

namespace kl {

namespace {

std::function<void()> &aktualizator()
{
    static std::function<void()> a;
    return a;
}

} // namespace

void AKTUALIZATORINTERNETOWY()
{
    if (aktualizator()) {
        aktualizator()();
        return;
    }
    if (DIAGNOSTYKA().wlaczona())
        DIAGNOSTYKA().trace(QStringLiteral("AKTUALIZATORINTERNETOWY: brak aktualizatora"));
}

void ustawAktualizatorInternetowy(std::function<void()> a)
{
    aktualizator() = std::move(a);
}

} // namespace kl
