#pragma once

#include "einvoice/KSEFAPI.h"
#include "runtime/Export.h"

#include <QString>

#include <memory>

namespace kl {

// The e-invoice module as the accounting program's start-up sees it.
class KL_EXPORT KSEF {
public:
    KSEF() = delete;

    // Creates the public oKSeFApi afresh, a wrapper over the components of
    // the program folder (katalogProgramu; empty: the current folder).
    static void inicjalizujZmienne(const QString &katalogProgramu = {});
};

// The program-wide e-invoice wrapper; empty until inicjalizujZmienne.
KL_EXPORT std::shared_ptr<KSEFAPI> &oKSeFApi();

} // namespace kl
