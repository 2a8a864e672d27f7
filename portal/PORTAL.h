#pragma once

#include "portal/PORTALAPI.h"
#include "runtime/Export.h"

#include <QString>

#include <memory>

namespace kl {

// The client-portal module as the accounting program's start-up sees it.
class KL_EXPORT PORTAL {
public:
    PORTAL() = delete;

    // Creates the public oPortalApi afresh, a wrapper over the components of
    // the program folder (katalogProgramu; empty: the current folder).
    static void inicjalizujZmienne(const QString &katalogProgramu = {});
};

// The program-wide portal wrapper; empty until inicjalizujZmienne.
KL_EXPORT std::shared_ptr<PORTALAPI> &oPortalApi();

} // namespace kl
