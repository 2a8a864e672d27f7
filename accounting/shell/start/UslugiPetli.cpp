// Binds the main event loop to the start-up.
#include "accounting/shell/petla/PetlaGlowna.h"
#include "accounting/shell/petla/PubliczneFormularza.h"
#include "accounting/shell/start/InstalatoryUslug.h"

#include <chrono>
#include <thread>

namespace kl::wertola {

namespace {

void instaluj(UslugiStartu &u)
{
    u.petlaGlowna = [] {
        PetlaGlowna petla;
        petla.uruchom();
    };
    // The event names no target: it goes to the application window, the
    // main window by then.
    u.watekStartowy = [] {
        std::thread([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            wyslijZdarzenie(7, Value(), Value());
        }).detach();
    };
    u.zakonczenieFormularza = [] {
        PubliczneFormularza &f = publiczneFormularza();
        if (f.JestFormularz && f.OknoFormularza)
            f.OknoFormularza->close();
        f = PubliczneFormularza{};
    };
}

const bool zainstalowane = dodajInstalatorUslug(&instaluj);

} // namespace

} // namespace kl::wertola
