/*
 * Hands the text unchanged to the function library's POWIADOMIENIE.
 */
#include "suite/core/powiadomienia/POWIADOMIENIENACZAS.h"

#include "suite/functions/Dialogs.h"

namespace kl {

void POWIADOMIENIENACZAS(const QString &tekst)
{
    POWIADOMIENIE(tekst);
}

} // namespace kl
