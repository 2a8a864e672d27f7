#include "basics/identifiers/NRS.h"

namespace kl {

const RachunekZNip &daneNRS()
{
    // The prefix and the NIP fill all 26 places.
    static const RachunekZNip r(QStringLiteral("0060000002026001"), QStringLiteral("NRS"));
    return r;
}

} // namespace kl
