#include "portal/PORTALAPI.h"

#include <QDir>

namespace kl {

PORTALAPI::PORTALAPI(QString katalogProgramu)
    : m_katalog(katalogProgramu.isEmpty() ? QDir::currentPath() : std::move(katalogProgramu))
{
    while (m_katalog.size() > 1 && m_katalog.endsWith(QLatin1Char('/')))
        m_katalog.chop(1);
}

QString PORTALAPI::plikProxy() const
{
    return m_katalog + QStringLiteral("/libPortalProxy.so");
}

QString PORTALAPI::plikApi() const
{
    return m_katalog + QStringLiteral("/libPortalApi.so");
}

QString PORTALAPI::plikLogu() const
{
    return m_katalog + QStringLiteral("/Raporty/Portal.log");
}

} // namespace kl
