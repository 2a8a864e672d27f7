#include "suite/application/help/AdresProduktu.h"

#include "suite/functions/Registry.h"

namespace kl {

QString domyslnyAdresProduktu()
{
    return QStringLiteral("https://www.wertola-borealii.pl/");
}

QString adresProduktu()
{
    const QString zapisany =
        QUERYREGISTRY(RegistryRoot::HKEY_CURRENT_USER, QStringLiteral("Software\\Wertola Borealii"),
                      QStringLiteral("AdresStrony"))
            .trimmed();
    // Only a web address: the value may not send the browser to a file or a
    // program.
    if (zapisany.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) ||
        zapisany.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
        return zapisany;
    return domyslnyAdresProduktu();
}

} // namespace kl
