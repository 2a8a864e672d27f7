/*
 * Keeps the ribbon's settings in one shared object and builds the OPP search address from its
 * host. The user's registry is read once, on first use, so a host changed there later is not
 * picked up until the program restarts.
 */
#include "annual/shell/ribbon/UstawieniaWstazki.h"

#include "suite/functions/Registry.h"

namespace kl {

QString UstawieniaWstazki::adresWyszukiwarkiOPP() const
{
    return QStringLiteral("https://") + hostMinisterstwaFinansow +
           QStringLiteral("/pp/wyszukiwarki/wyszukiwarka-opp");
}

UstawieniaWstazki &ustawieniaWstazki()
{
    // A host written in the user's settings takes the default's place.
    static UstawieniaWstazki ustawienia = [] {
        UstawieniaWstazki u;
        const QString host =
            QUERYREGISTRY(RegistryRoot::HKEY_CURRENT_USER, QStringLiteral("Software\\Kalmir"),
                          QStringLiteral("HostMinisterstwaFinansow"))
                .trimmed();
        // A value of blanks only is trimmed to nothing and leaves the default host.
        if (!host.isEmpty())
            u.hostMinisterstwaFinansow = host;
        return u;
    }();
    return ustawienia;
}

} // namespace kl
