#pragma once

#include "runtime/Export.h"
#include "runtime/workarea/TablePool.h"
#include "runtime/workarea/WorkAreas.h"
#include "suite/functions/tables/TableDictionary.h"

#include <QString>

#include <chrono>
#include <memory>
#include <vector>

namespace kl {

class SqlStore;

// The open firm: its folders, accounting year and SQL setting, and what the
// table functions keep for it: the work areas, the DBF tables' index
// orders, the connection to the server and the stack of open queries.
class KL_EXPORT FirmContext {
public:
    struct Settings {
        QString root;      // the firm's root folder
        int year = 0;      // the accounting year
        int month = 1;     // the accounting month the program shows
        int firmId = 1;    // the firm's number on the SQL server
        QString sqlServer; // libpq connection text; empty: every table is DBF
        // How long FORCERECLOCK waits; negative: as long as it takes.
        std::chrono::milliseconds lockWait{-1};
    };

    explicit FirmContext(Settings settings);
    ~FirmContext();
    FirmContext(const FirmContext &) = delete;
    FirmContext &operator=(const FirmContext &) = delete;

    // The firm the table functions work on; null when none is open.
    static FirmContext *current();
    static void setCurrent(FirmContext *context);

    const Settings &settings() const { return m_settings; }
    // Folders end with "/".
    QString rootFolder() const;
    QString yearFolder() const;
    QString singleTablesFolder() const;
    int year() const { return m_settings.year; }
    int month() const { return m_settings.month; }
    void setMonth(int month) { m_settings.month = month; }
    bool hasSql() const { return !m_settings.sqlServer.trimmed().isEmpty(); }
    bool isSqlTable(const TableDefinition &table) const { return hasSql() && table.onSql; }
    // The DBF file of a table of the dictionary.
    QString dbfPath(const TableDefinition &table) const;

    WorkAreas &areas() { return m_areas; }
    TablePool &pool() { return m_pool; }
    // Connects on first use; null and *error when the server cannot be had.
    SqlStore *sql(QString *error);

    struct Query {
        int area = 0;
        // The number may be another area's once the query's was closed.
        const WorkArea *opened = nullptr;
        int previous = 0;
        bool started = false;
    };
    std::vector<Query> &queries() { return m_queries; }

    QString lastError() const { return m_error; }
    bool fail(const QString &message);
    void clearError() { m_error.clear(); }

private:
    Settings m_settings;
    TablePool m_pool;
    std::unique_ptr<SqlStore> m_sql;
    WorkAreas m_areas;
    std::vector<Query> m_queries;
    QString m_error;
};

// The folder variables of the program, from the open firm.
KL_EXPORT QString KatalogKorzenia();
KL_EXPORT QString KatalogDanych();
KL_EXPORT int RokKsiegowy();
// 1 without an open firm.
KL_EXPORT int MiesiacKsiegowy();

} // namespace kl
