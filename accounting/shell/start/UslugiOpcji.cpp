// Binds the options window to the start-up's scaling question.
#include "accounting/shell/start/InstalatoryUslug.h"
#include "suite/core/options/OKNOEDYCJIOPCJI.h"

namespace kl::wertola {

namespace {

void instaluj(UslugiStartu &u)
{
    u.oknoOpcji = [](const QString &strona) { OKNOEDYCJIOPCJI::Stworz(strona); };
}

const bool zainstalowane = dodajInstalatorUslug(&instaluj);

} // namespace

} // namespace kl::wertola
