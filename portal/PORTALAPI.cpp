/*
 * Binds the general component-pair wrapper to the name "Portal".
 */
#include "portal/PORTALAPI.h"

namespace kl {

PORTALAPI::PORTALAPI(QString katalogProgramu)
    : ParaKomponentow(std::move(katalogProgramu), QStringLiteral("Portal"))
{
}

} // namespace kl
