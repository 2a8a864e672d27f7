/*
 * Shows the installed version and offers the updates page, without comparing versions itself.
 */
#include "suite/application/help/SPRAWDZWERSJE.h"

#include "suite/application/APLIKACJA.h"
#include "suite/application/help/AdresProduktu.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/OpenWeb.h"

#include <QCoreApplication>

namespace kl {

void SPRAWDZWERSJE()
{
    // Without an application object the version comes from Qt's application data.
    const QString wersja = oApp() ? oApp()->wersja() : QCoreApplication::applicationVersion();
    if (!PYTANIE(QStringLiteral(
                     "Zainstalowana wersja programu: %1.\r\rCzy otworzyć stronę z aktualizacjami programu?")
                     .arg(wersja)))
        return;
    // Built only after the user agrees, so a refusal ends without reading the address or opening
    // anything.
    const QString adres = adresProduktu() + QStringLiteral("aktualizacje/");
    if (!OPENWEB(adres))
        NIEPOWODZENIE(QStringLiteral("Nie można otworzyć strony z aktualizacjami:\r%1").arg(adres));
}

} // namespace kl
