#include "einvoice/KSEF.h"

namespace kl {

std::shared_ptr<KSEFAPI> &oKSeFApi()
{
    static std::shared_ptr<KSEFAPI> api;
    return api;
}

void KSEF::inicjalizujZmienne(const QString &katalogProgramu)
{
    oKSeFApi() = std::make_shared<KSEFAPI>(katalogProgramu);
}

} // namespace kl
