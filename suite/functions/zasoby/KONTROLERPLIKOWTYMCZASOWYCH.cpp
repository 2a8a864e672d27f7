#include "suite/functions/zasoby/KONTROLERPLIKOWTYMCZASOWYCH.h"

#include <atomic>

namespace kl {

namespace {
std::atomic<int> g_ilosc{0};
} // namespace

void KONTROLERPLIKOWTYMCZASOWYCH::zarejestruj()
{
    ++g_ilosc;
}

void KONTROLERPLIKOWTYMCZASOWYCH::zwolnij()
{
    int biezaca = g_ilosc.load();
    while (biezaca > 0 && !g_ilosc.compare_exchange_weak(biezaca, biezaca - 1)) {
    }
}

int KONTROLERPLIKOWTYMCZASOWYCH::ilosc()
{
    return g_ilosc.load();
}

} // namespace kl
