// Binds the first-start dialog to the start-up.
#include "accounting/shell/kreatory/PierwszyStart.h"
#include "accounting/shell/start/InstalatoryUslug.h"

namespace kl::wertola {

namespace {

void instaluj(UslugiStartu &u)
{
    u.pierwszyStart = [] {
        PierwszyStart dialog;
        return dialog.showDialog();
    };
}

const bool zainstalowane = dodajInstalatorUslug(&instaluj);

} // namespace

} // namespace kl::wertola
