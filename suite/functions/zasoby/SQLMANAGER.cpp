#include "suite/functions/zasoby/SQLMANAGER.h"

#include "runtime/sql/PgConnection.h"
#include "suite/functions/Dialogs.h"

#include <QFileInfo>
#include <QSettings>

namespace kl {

SQLMANAGER::SQLMANAGER()
{
    const QString plik = plikUstawien();
    if (plik.isEmpty() || !QFileInfo(plik).isFile())
        return;
    QSettings ustawienia(plik, QSettings::IniFormat);
    m_polaczenie = ustawienia.value(QStringLiteral("SQL/Polaczenie")).toString().trimmed();
    m_lokalny = ustawienia.value(QStringLiteral("SQL/SerwerLokalny"))
                    .toString()
                    .trimmed()
                    .compare(QStringLiteral("tak"), Qt::CaseInsensitive) == 0;
}

SQLMANAGER::~SQLMANAGER() = default;

QString &SQLMANAGER::plikUstawien()
{
    static QString plik;
    return plik;
}

bool SQLMANAGER::isSQLConfigured() const
{
    return !m_polaczenie.isEmpty();
}

bool SQLMANAGER::IsSQLConfiguredOnLocalServer() const
{
    return isSQLConfigured() && m_lokalny;
}

bool SQLMANAGER::connect(bool lCichy)
{
    if (m_pg)
        return true;
    m_blad.clear();
    if (!isSQLConfigured()) {
        m_blad = QStringLiteral("Nie skonfigurowano połączenia z serwerem SQL.");
    } else {
        // The message of PgConnection never carries the password.
        m_pg = sql::PgConnection::connect(m_polaczenie, &m_blad);
    }
    if (!m_pg && !lCichy)
        NIEPOWODZENIE(QStringLiteral("Nie można połączyć się z serwerem SQL.") + QChar(13) + m_blad);
    return m_pg != nullptr;
}

bool SQLMANAGER::ensureGrantExecute()
{
    return m_pg != nullptr;
}

void SQLMANAGER::disconnect()
{
    m_pg.reset();
}

bool SQLMANAGER::polaczony() const
{
    return m_pg != nullptr;
}

} // namespace kl
