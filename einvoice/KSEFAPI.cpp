#include "einvoice/KSEFAPI.h"

#include <QDir>

namespace kl {

KSEFAPI::KSEFAPI(QString katalogProgramu)
    : m_katalog(katalogProgramu.isEmpty() ? QDir::currentPath() : std::move(katalogProgramu))
{
    while (m_katalog.size() > 1 && m_katalog.endsWith(QLatin1Char('/')))
        m_katalog.chop(1);
}

QString KSEFAPI::plikProxy() const
{
    return m_katalog + QStringLiteral("/libKSeFProxy.so");
}

QString KSEFAPI::plikApi() const
{
    return m_katalog + QStringLiteral("/libKSeFApi.so");
}

QString KSEFAPI::plikLogu() const
{
    return m_katalog + QStringLiteral("/Raporty/KSeF.log");
}

} // namespace kl
