/*
 * Forwards to the runtime's strTrim; the int overload converts to Decimal first, so both number
 * types are formatted alike.
 */
#include "suite/functions/StrTrim.h"

#include "runtime/Conversions.h"

namespace kl {

QString STRTRIM(const Decimal &liczba)
{
    return strTrim(liczba);
}

QString STRTRIM(int liczba)
{
    return strTrim(Decimal(liczba));
}

QString STRTRIM(const Decimal &liczba, int szerokosc, int miejsca)
{
    return strTrim(liczba, szerokosc, miejsca);
}

} // namespace kl
