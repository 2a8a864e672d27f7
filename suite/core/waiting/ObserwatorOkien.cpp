/*
 * Keeps the process's one window observer in an atomic pointer that does not own it, so the
 * installer must keep it alive while installed.
 */
#include "suite/core/waiting/ObserwatorOkien.h"

#include <atomic>

namespace kl {

namespace {
std::atomic<ObserwatorOkien *> g_obserwator{nullptr};
}

ObserwatorOkien::~ObserwatorOkien() = default;

ObserwatorOkien *ustawObserwatoraOkien(ObserwatorOkien *obserwator)
{
    return g_obserwator.exchange(obserwator);
}

ObserwatorOkien *obserwatorOkien()
{
    return g_obserwator.load();
}

} // namespace kl
