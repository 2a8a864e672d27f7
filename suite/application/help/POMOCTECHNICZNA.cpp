/*
 * Shows the contact text as soon as an object is made, with the page address built from
 * adresProduktu at that moment.
 */
#include "suite/application/help/POMOCTECHNICZNA.h"

#include "suite/application/help/AdresProduktu.h"
#include "suite/functions/Dialogs.h"

namespace kl {

POMOCTECHNICZNA::POMOCTECHNICZNA()
{
    POWIADOMIENIE(tekst(), tytul());
}

QString POMOCTECHNICZNA::tytul()
{
    return QStringLiteral("Kontakt z autorami");
}

QString POMOCTECHNICZNA::tekst()
{
    // The menu captions are quoted literally here, so renaming them in the menu means changing
    // this text too.
    return QStringLiteral(
               "Pomoc techniczna programu:\r\r"
               "strona: %1kontakt/\r"
               "e-mail: pomoc@wertola-borealii.pl\r\r"
               "Opisz pytanie lub problem i podaj wersję programu (menu \"Pomoc\", \"O programie\").")
        .arg(adresProduktu());
}

} // namespace kl
