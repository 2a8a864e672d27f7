/*
 * Holds one replaceable function that supplies the pictures, shared by the whole program and
 * guarded by a mutex.
 */
#include "basics/documents/lifecycle/ObrazyDokumentow.h"

#include <QPixmap>

#include <mutex>

namespace kl {

namespace {

std::mutex g_mutex;
std::function<QPixmap(ObrazDokumentu)> g_obrazy;

} // namespace

QPixmap obrazDokumentu(ObrazDokumentu rodzaj)
{
    // The function is copied under the lock but called after it is released, so it may itself call
    // ustawObrazyDokumentow() without a deadlock.
    std::function<QPixmap(ObrazDokumentu)> obrazy;
    {
        std::lock_guard<std::mutex> blokada(g_mutex);
        obrazy = g_obrazy;
    }
    return obrazy ? obrazy(rodzaj) : QPixmap();
}

void ustawObrazyDokumentow(std::function<QPixmap(ObrazDokumentu)> obrazy)
{
    std::lock_guard<std::mutex> blokada(g_mutex);
    g_obrazy = std::move(obrazy);
}

} // namespace kl
