/*
 * Holds the one program-wide variables object, built on first use.
 */
#include "annual/shell/startup/ZmienneProgramu.h"

namespace kl {

ZmienneProgramu &zmienneProgramu()
{
    static ZmienneProgramu z;
    return z;
}

} // namespace kl
