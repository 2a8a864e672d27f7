/*
 * Turns a bare name into the path of an .ini file, in the firm's root folder or the user's
 * configuration folder, and gives an INIFILE with an empty path for a name that is blank or could
 * lead elsewhere.
 */
#include "suite/core/documents/Ustawienia.h"

#include "suite/functions/tables/FirmContext.h"

#include <QDir>

namespace kl {

INIFILE Ustawienia::ini(const QString &nazwa, bool firmy)
{
    const QString n = nazwa.trimmed();
    if (n.isEmpty() || n.contains(QLatin1Char('/')) || n.contains(QLatin1Char('\\')) ||
        n.contains(QLatin1String("..")))
        return INIFILE(QString());
    if (firmy) {
        const QString katalog = KatalogKorzenia();
        return INIFILE(katalog.isEmpty() ? QString() : QDir(katalog).filePath(n + QStringLiteral(".ini")));
    }
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An empty variable counts as unset.
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return INIFILE(config + QStringLiteral("/WertolaBorealii/") + n + QStringLiteral(".ini"));
}

} // namespace kl
