/*
 * Holds the program-wide portal wrapper and replaces it on each initialisation; holders of the
 * earlier pointer keep their object.
 */
#include "portal/PORTAL.h"

namespace kl {

std::shared_ptr<PORTALAPI> &oPortalApi()
{
    static std::shared_ptr<PORTALAPI> api;
    return api;
}

void PORTAL::inicjalizujZmienne(const QString &katalogProgramu)
{
    oPortalApi() = std::make_shared<PORTALAPI>(katalogProgramu);
}

} // namespace kl
