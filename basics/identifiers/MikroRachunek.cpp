#include "basics/identifiers/MikroRachunek.h"

namespace kl {

const RachunekZNip &daneMikroRachunku()
{
    // The prefix leaves two places for zeros after the NIP.
    static const RachunekZNip r(QStringLiteral("00101000712222"), QStringLiteral("MIKRO_R"));
    return r;
}

} // namespace kl
