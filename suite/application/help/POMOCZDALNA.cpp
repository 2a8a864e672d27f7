/*
 * Opens a page below the product's address; when that fails, the message carries the full address
 * so the user can open it by hand.
 */
#include "suite/application/help/POMOCZDALNA.h"

#include "suite/application/help/AdresProduktu.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/OpenWeb.h"

namespace kl {

void POMOCZDALNA()
{
    const QString adres = adresProduktu() + QStringLiteral("pomoc-zdalna/");
    if (!OPENWEB(adres))
        NIEPOWODZENIE(QStringLiteral("Nie można otworzyć strony pomocy zdalnej:\r%1").arg(adres));
}

} // namespace kl
