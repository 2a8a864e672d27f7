/*
 * Builds the paths of a component pair and its log from a folder and a name, without checking that
 * the files exist.
 */
#include "suite/core/ParaKomponentow.h"

#include <QDir>

namespace kl {

ParaKomponentow::ParaKomponentow(QString katalogProgramu, QString nazwa)
    : m_katalog(katalogProgramu.isEmpty() ? QDir::currentPath() : std::move(katalogProgramu)),
      m_nazwa(std::move(nazwa))
{
    // Trailing slashes are cut because the paths add their own: "/opt/p//" becomes "/opt/p". A
    // lone "/" is kept.
    while (m_katalog.size() > 1 && m_katalog.endsWith(QLatin1Char('/')))
        m_katalog.chop(1);
}

QString ParaKomponentow::plikProxy() const
{
    return m_katalog + QStringLiteral("/lib") + m_nazwa + QStringLiteral("Proxy.so");
}

QString ParaKomponentow::plikApi() const
{
    return m_katalog + QStringLiteral("/lib") + m_nazwa + QStringLiteral("Api.so");
}

QString ParaKomponentow::plikLogu() const
{
    return m_katalog + QStringLiteral("/Raporty/") + m_nazwa + QStringLiteral(".log");
}

} // namespace kl
