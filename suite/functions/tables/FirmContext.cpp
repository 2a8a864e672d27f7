/*
 * Holds the state of the open firm and derives its folders and table paths from the settings. One
 * process-wide pointer names the current firm; the free functions at the end read it and fall back
 * to an empty text, year 0 or month 1. The context does not make itself current: setCurrent()
 * does, and the pointer is not owned.
 */
#include "suite/functions/tables/FirmContext.h"

#include "runtime/sql/PgConnection.h"
#include "runtime/workarea/FileNames.h"
#include "suite/functions/tables/SqlStore.h"

#include <QDir>

namespace kl {

namespace {
FirmContext *g_current = nullptr;

QString withSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}
} // namespace

FirmContext::FirmContext(Settings settings) : m_settings(std::move(settings)) {}

FirmContext::~FirmContext()
{
    // Work areas before the orders and the connection they use.
    m_queries.clear();
    m_areas.closeAll();
    // Only the current firm clears the pointer, so destroying another context leaves the open one
    // in place.
    if (g_current == this)
        g_current = nullptr;
}

FirmContext *FirmContext::current()
{
    return g_current;
}

void FirmContext::setCurrent(FirmContext *context)
{
    g_current = context;
}

QString FirmContext::rootFolder() const
{
    // cleanPath drops a trailing slash except for the root folder "/", so the slash is added only
    // where it is missing.
    return withSlash(QDir::cleanPath(m_settings.root));
}

QString FirmContext::yearFolder() const
{
    return rootFolder() + QString::number(m_settings.year) + QLatin1Char('/');
}

QString FirmContext::singleTablesFolder() const
{
    return rootFolder() + QStringLiteral("Tabele/");
}

QString FirmContext::dbfPath(const TableDefinition &table) const
{
    const QString folder = table.yearTable ? yearFolder() : singleTablesFolder();
    return findFile(folder, table.name.toLower() + QStringLiteral(".dbf"));
}

SqlStore *FirmContext::sql(QString *error)
{
    // Only a successful connection is kept. After a failure m_sql stays empty, and the next call
    // tries to connect again.
    if (m_sql)
        return m_sql.get();
    if (!hasSql()) {
        *error = QStringLiteral("the firm has no SQL server: its tables are DBF files");
        return nullptr;
    }
    QString why;
    auto connection = sql::PgConnection::connect(m_settings.sqlServer, &why);
    if (!connection) {
        *error = QStringLiteral("cannot connect to the SQL server: %1").arg(why);
        return nullptr;
    }
    m_sql = std::make_unique<SqlStore>(std::move(connection), m_settings.firmId, m_settings.year);
    return m_sql.get();
}

bool FirmContext::fail(const QString &message)
{
    // It returns false so that callers can store the message and leave in one expression, as in
    // "ok || fail(error)".
    m_error = message;
    return false;
}

QString KatalogKorzenia()
{
    return g_current ? g_current->rootFolder() : QString();
}

QString KatalogDanych()
{
    return g_current ? g_current->yearFolder() : QString();
}

int RokKsiegowy()
{
    return g_current ? g_current->year() : 0;
}

int MiesiacKsiegowy()
{
    return g_current ? g_current->month() : 1;
}

} // namespace kl
