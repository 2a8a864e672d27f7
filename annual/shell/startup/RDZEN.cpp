/*
 * Makes the folder of the HKEY_CURRENT_USER registry file and remembers whether that succeeded.
 */
#include "annual/shell/startup/RDZEN.h"

#include "suite/functions/Registry.h"

#include <QDir>
#include <QFileInfo>

namespace kl {

RDZEN::RDZEN()
{
    m_folderUstawien = QDir().mkpath(QFileInfo(registryFile(RegistryRoot::HKEY_CURRENT_USER)).absolutePath());
}

} // namespace kl
