#pragma once

#include "runtime/Export.h"
#include "runtime/workarea/RowStore.h"
#include "runtime/workarea/RowsWorkArea.h"

#include <QString>

#include <map>
#include <memory>
#include <set>

namespace kl {

namespace sql {
class PgConnection;
}

struct TableDefinition;
struct XqlQuery;

// The firm's tables on the PostgreSQL server. Each dictionary table is one
// server table of the quoted lower-case name, made from its definition on
// first use: CHAR(n) for texts (blank-padded comparison, as in DBF files),
// NUMERIC(length, decimals), DATE, BOOLEAN, TEXT for memos, and its own
// columns: "id" (serial key), "firma_id" and, for a year table whose
// definition has no ROK field, "rok". A definition's own ID field is the
// server's key (the server gives it, it cannot be written), and a year
// table's ROK field the year column.
//
// Each session sees a table through a temporary view of the table's name
// that holds only the open firm's rows, so that full SQL texts cannot reach
// another firm's rows either. Short queries read, for year tables, the
// accounting year's rows (unless the query puts a condition on ROK itself:
// it then picks its years); full SQL texts say which years they want. Every value reaches the server as a
// bound parameter; names come only from the dictionary. Rows are written by their ID, locked with session
// advisory locks keyed by table and ID.
class KL_EXPORT SqlStore final : public RowStore {
public:
    SqlStore(std::unique_ptr<sql::PgConnection> connection, int firmId, int year);
    ~SqlStore() override;

    sql::PgConnection &connection() { return *m_connection; }
    bool ensureTable(const TableDefinition &table, QString *error);
    // The columns of the definition that the server table lacks are added.
    bool addMissingColumns(const TableDefinition &table, QString *error);
    // The rows a short query finds, in its ORDER BY (then ID) order, or by
    // ID; an empty query gives the whole table.
    std::unique_ptr<RowsWorkArea> select(const TableDefinition &table, const XqlQuery &query, QString *error);
    // A full SQL text (translated to PostgreSQL, values bound); `table` is
    // the dictionary's table the text reads, when it is one, so that its
    // rows can be written back.
    std::unique_ptr<RowsWorkArea> run(const QString &text, const ValueList &values,
                                      const TableDefinition *table, QString *error);

    static QString quoted(const QString &name);
    // The dictionary's tables an SQL text reads or changes, in its order.
    static std::vector<const TableDefinition *> tablesOf(const QString &text);

    bool update(const QString &table, qint64 id, const QString &column, const Value &value,
                QString *error) override;
    std::optional<qint64> insert(const QString &table, QString *error) override;
    bool remove(const QString &table, qint64 id, QString *error) override;
    std::optional<ValueList> fetch(const QString &table, qint64 id, QString *error) override;
    Lock lock(const QString &table, qint64 id, std::chrono::milliseconds wait, const void *owner,
              QString *error) override;
    bool unlock(const QString &table, qint64 id, const void *owner, QString *error) override;
    bool isLocked(const QString &table, qint64 id, const void *owner) const override;

private:
    const TableDefinition *definition(const QString &table, QString *error);
    // The table itself, by its schema: the bare name is the firm's view.
    QString stored(const TableDefinition &table, QString *error);
    bool firmView(const TableDefinition &table, const QString &stored, QString *error);
    // "firma_id" = $n [AND "rok" = $m], the values appended to params.
    QString scope(const TableDefinition &table, bool yearGiven, ValueList &params) const;
    QString columnList(const TableDefinition &table) const;
    std::vector<dbf::Field> columnsOf(const TableDefinition &table) const;

    std::unique_ptr<sql::PgConnection> m_connection;
    int m_firmId;
    int m_year;
    QString m_schema;
    std::set<QString> m_ready;
    std::map<std::pair<QString, qint64>, const void *> m_locks;
};

} // namespace kl
