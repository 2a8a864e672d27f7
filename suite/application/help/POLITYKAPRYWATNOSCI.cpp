/*
 * Shows a fixed policy text completed with the product's address; title and text are static, so
 * they can be read without opening the window.
 */
#include "suite/application/help/POLITYKAPRYWATNOSCI.h"

#include "suite/application/help/AdresProduktu.h"
#include "suite/functions/Dialogs.h"

namespace kl {

POLITYKAPRYWATNOSCI::POLITYKAPRYWATNOSCI()
{
    POWIADOMIENIE(tekst(), tytul());
}

QString POLITYKAPRYWATNOSCI::tytul()
{
    return QStringLiteral("Polityka prywatności");
}

QString POLITYKAPRYWATNOSCI::tekst()
{
    // The page's path is appended directly to the address, which therefore has to end with a
    // slash.
    return QStringLiteral(
               "Dane firm prowadzonych w programie są przechowywane w folderze danych na tym komputerze "
               "lub na serwerze wskazanym w ustawieniach. Program wysyła dane tylko na polecenie "
               "użytkownika (np. e-deklaracje, e-faktury).\r\r"
               "Pełna treść polityki prywatności:\r%1polityka-prywatnosci/")
        .arg(adresProduktu());
}

} // namespace kl
