#pragma once

#include "annual/edeclaration/EDeklaracja.h"
#include "suite/core/documents/SLOWNIK.h"

namespace kl::test {

// The official tax-office and country lists, read once per test binary and
// put in place as the e-declarations' shared dictionaries.
inline void slownikiOficjalne()
{
    static const bool raz = [] {
        SLOWNIK::ustawKatalog(QStringLiteral(KL_SHARED_DIR "/schemas"));
        EDeklaracja::UstawSlowniki(nullptr, nullptr);
        EDeklaracja::UpewnijSieZeSaSlowniki();
        return true;
    }();
    (void)raz;
}

} // namespace kl::test
