#include "einvoice/KSEFAPI.h"

namespace kl {

KSEFAPI::KSEFAPI(QString katalogProgramu)
    : ParaKomponentow(std::move(katalogProgramu), QStringLiteral("KSeF"))
{
}

} // namespace kl
