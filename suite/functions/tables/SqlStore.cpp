/*
 * Keeps dictionary tables on a PostgreSQL server shared by firms and hands their rows back as work
 * areas. Rows carry firma_id, and a year table without a ROK field gets a rok column too.
 * ensureTable() makes the table and a session view of the same name that shows only this firm's
 * rows; row statements then go through that view. select() and run() read rows with their ids,
 * while update(), insert(), remove() and fetch() handle one row each. Row locks are server
 * advisory locks, mirrored in m_locks to tell this program's work areas apart.
 */
#include "suite/functions/tables/SqlStore.h"

#include "runtime/sql/PgConnection.h"
#include "suite/functions/tables/TableDictionary.h"
#include "suite/functions/tables/XqlText.h"
#include "suite/functions/xql/SqlDialect.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStringList>

#include <thread>

namespace kl {

namespace {

bool ownRok(const TableDefinition &t)
{
    return t.hasField(u"ROK");
}

// The server table carries a year column of its own.
bool separateRok(const TableDefinition &t)
{
    return t.yearTable && !ownRok(t);
}

// DATE is the one type that allows NULL, which stands for an empty date. The others have a
// default, so insert() can name just the owner columns and still get a complete row.
QString columnType(const dbf::Field &f)
{
    switch (f.type) {
    case 'C':
        return QStringLiteral("CHAR(%1) NOT NULL DEFAULT ''").arg(f.length);
    case 'N':
    case 'F':
        return QStringLiteral("NUMERIC(%1,%2) NOT NULL DEFAULT 0").arg(f.length).arg(f.decimals);
    case 'I':
        return QStringLiteral("INTEGER NOT NULL DEFAULT 0");
    case 'D':
        return QStringLiteral("DATE");
    case 'L':
        return QStringLiteral("BOOLEAN NOT NULL DEFAULT FALSE");
    default:
        return QStringLiteral("TEXT NOT NULL DEFAULT ''");
    }
}

// The lock key of a table: the same in every program of the suite.
int tableKey(const QString &table)
{
    // This is the 32-bit FNV-1a hash of the lower-case name, so the case of the name does not
    // change the key. Another hash here would stop programs from seeing each other's row locks.
    quint32 h = 2166136261u;
    for (char c : table.toLower().toUtf8()) {
        h ^= quint8(c);
        h *= 16777619u;
    }
    return int(h);
}

// One comparison of a short query as SQL. An empty date is NULL on the
// server and the earliest date in a DBF file: the comparisons say so.
QString comparison(const QString &column, const QString &op, const Value &value, bool text, ValueList &params)
{
    const QString sqlOp = op == QLatin1String("<>") ? QStringLiteral("<>") : op;
    if (value.isDate()) {
        // An empty date ranks below every real one. So "<=" an empty date matches only empty
        // dates, ">" matches all real ones, "<" matches nothing and ">=" matches everything. No
        // parameter is added for these forms.
        const bool empty = value.date().isNull();
        if (empty) {
            if (op == QLatin1String("=") || op == QLatin1String("<="))
                return column + QStringLiteral(" IS NULL");
            if (op == QLatin1String("<>") || op == QLatin1String(">"))
                return column + QStringLiteral(" IS NOT NULL");
            return op == QLatin1String("<") ? QStringLiteral("FALSE") : QStringLiteral("TRUE");
        }
        params.push_back(value);
        // The value is appended first, so the list's new size is its 1-based placeholder: with two
        // parameters already there, this one is $3.
        const QString p = QLatin1Char('$') + QString::number(params.size());
        // In SQL a comparison with NULL is not true, which would drop rows with an empty date.
        // They rank below the given date, so they have to be let in for these three operators.
        if (op == QLatin1String("<>") || op == QLatin1String("<") || op == QLatin1String("<="))
            return QStringLiteral("(%1 IS NULL OR %1 %2 %3)").arg(column, sqlOp, p);
        return QStringLiteral("%1 %2 %3").arg(column, sqlOp, p);
    }
    params.push_back(value);
    const QString p = QLatin1Char('$') + QString::number(params.size());
    // The "C" collation compares by byte value instead of by the server's language rules. Equality
    // does not depend on that order, so it goes without.
    if (text && op != QLatin1String("=") && op != QLatin1String("<>"))
        return QStringLiteral("%1 COLLATE \"C\" %2 %3").arg(column, sqlOp, p);
    return QStringLiteral("%1 %2 %3").arg(column, sqlOp, p);
}

} // namespace

SqlStore::SqlStore(std::unique_ptr<sql::PgConnection> connection, int firmId, int year)
    : m_connection(std::move(connection)), m_firmId(firmId), m_year(year)
{
}

SqlStore::~SqlStore() = default;

// Finds the word after FROM, UPDATE, INTO or JOIN, in brackets or not, and keeps those the
// dictionary knows. A table named twice appears twice, which costs little because ensureTable()
// returns at once the second time.
std::vector<const TableDefinition *> SqlStore::tablesOf(const QString &text)
{
    static const QRegularExpression named(
        QStringLiteral("\\b(?:FROM|UPDATE|INTO|JOIN)\\s+\\[?([A-Za-z_][A-Za-z0-9_]*)\\]?"),
        QRegularExpression::CaseInsensitiveOption);
    std::vector<const TableDefinition *> tables;
    for (auto it = named.globalMatch(text); it.hasNext();)
        if (const TableDefinition *t = TableDictionary::instance().find(it.next().captured(1)))
            tables.push_back(t);
    return tables;
}

// PostgreSQL distinguishes case in quoted names, so every statement has to use the same lower-case
// form.
QString SqlStore::quoted(const QString &name)
{
    return QLatin1Char('"') + name.toLower() + QLatin1Char('"');
}

const TableDefinition *SqlStore::definition(const QString &table, QString *error)
{
    const TableDefinition *t = TableDictionary::instance().find(table);
    if (!t)
        *error = QStringLiteral("table %1 is not in the dictionary").arg(table);
    return t;
}

// The order has to match columnList(), since result rows are read by position. A table without an
// ID field of its own gets the server's id as an extra last column.
std::vector<dbf::Field> SqlStore::columnsOf(const TableDefinition &t) const
{
    std::vector<dbf::Field> columns = t.fields;
    if (!t.hasField(u"ID"))
        columns.push_back(dbf::Field::number(QStringLiteral("ID"), 10));
    return columns;
}

// The columns are named instead of using "*", so firma_id and an added rok column do not shift the
// positions of the fields.
QString SqlStore::columnList(const TableDefinition &t) const
{
    QStringList names;
    for (const dbf::Field &f : t.fields)
        names << quoted(f.name);
    if (!t.hasField(u"ID"))
        names << QStringLiteral("\"id\"");
    return names.join(QStringLiteral(", "));
}

// Appends its values to params and numbers the placeholders from there. For a year table without a
// ROK field and an empty list it gives "firma_id" = $1 AND "rok" = $2. A query that fixes the year
// itself lifts the year condition only when ROK is a declared field.
QString SqlStore::scope(const TableDefinition &t, bool yearGiven, ValueList &params) const
{
    params.push_back(Value(m_firmId));
    QString s = QStringLiteral("\"firma_id\" = $%1").arg(params.size());
    if (t.yearTable && (separateRok(t) || !yearGiven)) {
        params.push_back(Value(m_year));
        s += QStringLiteral(" AND \"rok\" = $%1").arg(params.size());
    }
    return s;
}

// Gives the real table's name with its schema. The plain name would find the session's view
// instead, because PostgreSQL looks among temporary relations first. An empty result means
// failure, with *error set.
QString SqlStore::stored(const TableDefinition &t, QString *error)
{
    if (m_schema.isEmpty()) {
        sql::PgResult r = m_connection->exec(QStringLiteral("SELECT current_schema()"));
        if (!r.ok || r.rows.empty() || r.rows[0][0].text().isEmpty()) {
            *error = QStringLiteral("the SQL server names no schema for the tables: %1").arg(r.error);
            return QString();
        }
        // The schema is asked for once and kept; addMissingColumns() also uses the kept value.
        m_schema = r.rows[0][0].text();
    }
    return QLatin1Char('"') + QString(m_schema).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QStringLiteral("\".") + quoted(t.name);
}

// CHECK OPTION makes the server refuse a write through the view that would give a row another
// firma_id. The firm's number is put into the text because CREATE VIEW takes no bound parameters.
bool SqlStore::firmView(const TableDefinition &t, const QString &table, QString *error)
{
    // The session's own view of the firm's rows takes the table's name, so
    // that every statement, full SQL texts too, reads and writes only them.
    sql::PgResult r = m_connection->exec(
        QStringLiteral(
            "CREATE OR REPLACE TEMP VIEW %1 AS SELECT * FROM %2 WHERE \"firma_id\" = %3 WITH CHECK OPTION")
            .arg(quoted(t.name), table, QString::number(m_firmId)));
    if (!r.ok)
        *error = QStringLiteral("table %1 on the SQL server: %2").arg(t.name, r.error);
    return r.ok;
}

// Does its work once per table and store: the table, its index on the owner columns, then the
// firm's view. Each step is written so that repeating it does no harm to what already exists.
bool SqlStore::ensureTable(const TableDefinition &t, QString *error)
{
    if (m_ready.count(t.name))
        return true;
    // A field of that name would collide with the owner column added below.
    if (t.hasField(u"FIRMA_ID")) {
        *error = QStringLiteral("table %1: the field FIRMA_ID is the SQL server's own").arg(t.name);
        return false;
    }
    const QString table = stored(t, error);
    if (table.isEmpty())
        return false;
    QStringList columns{QStringLiteral("\"id\" SERIAL PRIMARY KEY"),
                        QStringLiteral("\"firma_id\" INTEGER NOT NULL")};
    if (separateRok(t))
        columns << QStringLiteral("\"rok\" INTEGER NOT NULL DEFAULT 0");
    // A declared ID is left out because the serial "id" column already stands for it.
    for (const dbf::Field &f : t.fields)
        if (f.name != QLatin1String("ID"))
            columns << quoted(f.name) + QLatin1Char(' ') + columnType(f);
    sql::PgResult r = m_connection->exec(
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(table, columns.join(QStringLiteral(", "))));
    if (r.ok)
        r = m_connection->exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (\"firma_id\"%3)")
                                   .arg(quoted(t.name + QStringLiteral("_firma")), table,
                                        t.yearTable ? QStringLiteral(", \"rok\"") : QString()));
    if (!r.ok) {
        // Another program may have made it at the same moment.
        sql::PgResult made =
            m_connection->exec(QStringLiteral("SELECT to_regclass($1) IS NOT NULL"), {Value(table)});
        // to_regclass gives NULL for an unknown name. The earlier error counts only when the table
        // is really absent.
        if (!made.ok || made.rows.empty() || !made.rows[0][0].logical()) {
            *error = QStringLiteral("table %1 on the SQL server: %2").arg(t.name, r.error);
            return false;
        }
    }
    if (!firmView(t, table, error))
        return false;
    // Marked only after the view exists, so a call that failed on the way is tried again next
    // time.
    m_ready.insert(t.name);
    return true;
}

// Compares the server's column names with the definition and adds those that are absent. Columns
// already there keep their type and width, even when the definition differs.
bool SqlStore::addMissingColumns(const TableDefinition &t, QString *error)
{
    if (!ensureTable(t, error))
        return false;
    // The schema is known by now, since ensureTable() succeeds only after stored() did.
    const QString table = stored(t, error);
    sql::PgResult have = m_connection->exec(
        QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = $1 AND "
                       "table_name = $2"),
        {Value(m_schema), Value(t.name.toLower())});
    if (!have.ok) {
        *error = QStringLiteral("table %1 on the SQL server: %2").arg(t.name, have.error);
        return false;
    }
    QStringList existing;
    for (const ValueList &row : have.rows)
        existing << row[0].text().trimmed().toLower();
    bool added = false;
    for (const dbf::Field &f : t.fields) {
        if (existing.contains(f.name.toLower()) || f.name == QLatin1String("ID"))
            continue;
        sql::PgResult r = m_connection->exec(
            QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, quoted(f.name), columnType(f)));
        if (!r.ok) {
            *error = QStringLiteral("table %1 on the SQL server: %2").arg(t.name, r.error);
            return false;
        }
        added = true;
    }
    // The view shows the columns the table had when it was made.
    return !added || firmView(t, table, error);
}

// Turns a checked short query into one SELECT through the firm's view. The scope comes first and
// takes $1 and perhaps $2; the conditions follow with the next numbers, in the order their values
// enter params.
std::unique_ptr<RowsWorkArea> SqlStore::select(const TableDefinition &t, const XqlQuery &q, QString *error)
{
    if (!ensureTable(t, error) || !q.check(t, true, error))
        return nullptr;
    ValueList params;
    QString where = scope(t, q.fixes(QStringLiteral("ROK")), params);
    auto column = [&](const QString &field) { return quoted(field); };
    auto isText = [&](const QString &field) {
        const int i = t.fieldIndex(field);
        return i >= 0 && (t.fields[size_t(i)].type == 'C' || t.fields[size_t(i)].type == 'M');
    };
    for (const XqlCondition &c : q.where)
        where +=
            QStringLiteral(" AND ") + comparison(column(c.field), c.op, c.value, isText(c.field), params);
    QStringList order;
    for (const XqlOrderBy &o : q.orderBy) {
        const int i = t.fieldIndex(o.field);
        // A field that is not declared, such as the server's own id, counts as a number and gets
        // no collation.
        const char type = i >= 0 ? t.fields[size_t(i)].type : 'N';
        QString term = column(o.field);
        if (type == 'C' || type == 'M')
            term += QStringLiteral(" COLLATE \"C\"");
        term += o.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
        // PostgreSQL ranks NULL above all values by default. Turning that round puts empty dates
        // first when ascending and last when descending, as the earliest date would be.
        if (type == 'D')
            term += o.descending ? QStringLiteral(" NULLS LAST") : QStringLiteral(" NULLS FIRST");
        order << term;
    }
    // The id decides between equal rows, so the same data come back in the same order each time.
    order << QStringLiteral("\"id\"");
    const QString text = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                             .arg(columnList(t), quoted(t.name), where, order.join(QStringLiteral(", ")));
    sql::PgResult r = m_connection->exec(text, params);
    if (!r.ok) {
        *error = QStringLiteral("table %1 on the SQL server: %2").arg(t.name, r.error);
        return nullptr;
    }
    // Without a declared ID the id stands just behind the fields, where columnList() put it.
    const int idAt = t.hasField(u"ID") ? t.fieldIndex(u"ID") : int(t.fields.size());
    std::vector<qint64> ids;
    ids.reserve(r.rows.size());
    for (const ValueList &row : r.rows)
        ids.push_back(row[size_t(idAt)].number().toInt64());
    // The area receives a plain pointer to this store, so the store has to outlive it.
    return std::make_unique<RowsWorkArea>(t.name, columnsOf(t), std::move(r.rows), std::move(ids), this);
}

// Runs a full SQL text after making each table it names ready, so that those names lead to the
// firm's views. The text and its values are then translated for PostgreSQL; a translation error
// ends the call before the server is asked.
std::unique_ptr<RowsWorkArea> SqlStore::run(const QString &text, const ValueList &values,
                                            const TableDefinition *t, QString *error)
{
    // Every dictionary table the text names is seen through the firm's view.
    for (const TableDefinition *other : tablesOf(text))
        if (!ensureTable(*other, error))
            return nullptr;
    if (t && !ensureTable(*t, error))
        return nullptr;
    const xql::PgStatement statement = xql::toPostgres(text, values);
    if (!statement.error.isEmpty()) {
        *error = statement.error;
        return nullptr;
    }
    sql::PgResult r = m_connection->exec(statement.text, statement.params);
    if (!r.ok) {
        *error = QStringLiteral("SQL server: %1").arg(r.error);
        return nullptr;
    }
    std::vector<dbf::Field> columns;
    int idColumn = -1;
    for (qsizetype c = 0; c < r.columns.size(); ++c) {
        const QString name = r.columns[c].toUpper();
        if (name == QLatin1String("ID"))
            idColumn = int(c);
        // A result column named like a field of t takes over its declared type and width; any
        // other gets the kind the server reported and zero lengths.
        const int i = t ? t->fieldIndex(name) : -1;
        if (i >= 0) {
            columns.push_back(t->fields[size_t(i)]);
            continue;
        }
        columns.push_back(dbf::Field{name, r.columnKinds[c], 0, 0, 0});
    }
    std::vector<qint64> ids;
    if (t && idColumn >= 0)
        for (const ValueList &row : r.rows)
            ids.push_back(row[size_t(idColumn)].number().toInt64());
    // Without a table or an id column the rows cannot be traced back to the server, so the area
    // gets no store.
    return std::make_unique<RowsWorkArea>(t ? t->name : QStringLiteral("SQL"), std::move(columns),
                                          std::move(r.rows), std::move(ids),
                                          t && idColumn >= 0 ? this : nullptr);
}

// Writes one column of one row. It relies on the session's view, which exists once the table has
// been read or added to through this store.
bool SqlStore::update(const QString &table, qint64 id, const QString &column, const Value &value,
                      QString *error)
{
    const TableDefinition *t = definition(table, error);
    if (!t)
        return false;
    if (!t->hasField(column)) {
        *error = QStringLiteral("table %1 has no field %2").arg(table, column);
        return false;
    }
    if (column.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0) {
        *error = QStringLiteral("table %1: the ID of a row is the SQL server's own").arg(table);
        return false;
    }
    sql::PgResult r = m_connection->exec(
        QStringLiteral("UPDATE %1 SET %2 = $1 WHERE \"id\" = $2").arg(quoted(t->name), quoted(column)),
        {value, Value(id)});
    if (!r.ok) {
        *error = QStringLiteral("table %1 on the SQL server: %2").arg(table, r.error);
        return false;
    }
    // The statement succeeds even when it finds no row. A count of 0 means that the row was
    // deleted or is not visible in the firm's view.
    if (r.affected != 1) {
        *error = QStringLiteral("table %1 on the SQL server: row %2 is gone").arg(table).arg(id);
        return false;
    }
    return true;
}

// Adds a row holding only its owner values and returns the id the server gave it; the column
// defaults fill the rest. The year is set here only where the store added the rok column itself.
std::optional<qint64> SqlStore::insert(const QString &table, QString *error)
{
    const TableDefinition *t = definition(table, error);
    if (!t || !ensureTable(*t, error))
        return std::nullopt;
    sql::PgResult r =
        separateRok(*t)
            ? m_connection->exec(
                  QStringLiteral("INSERT INTO %1 (\"firma_id\", \"rok\") VALUES ($1, $2) RETURNING \"id\"")
                      .arg(quoted(t->name)),
                  {Value(m_firmId), Value(m_year)})
            : m_connection->exec(QStringLiteral("INSERT INTO %1 (\"firma_id\") VALUES ($1) RETURNING \"id\"")
                                     .arg(quoted(t->name)),
                                 {Value(m_firmId)});
    if (!r.ok || r.rows.empty()) {
        *error = QStringLiteral("table %1 on the SQL server: %2").arg(table, r.error);
        return std::nullopt;
    }
    return r.rows[0][0].number().toInt64();
}

// Unlike update(), it does not look at the number of rows, so deleting a row that is already gone
// counts as success.
bool SqlStore::remove(const QString &table, qint64 id, QString *error)
{
    const TableDefinition *t = definition(table, error);
    if (!t)
        return false;
    sql::PgResult r = m_connection->exec(
        QStringLiteral("DELETE FROM %1 WHERE \"id\" = $1").arg(quoted(t->name)), {Value(id)});
    if (!r.ok) {
        *error = QStringLiteral("table %1 on the SQL server: %2").arg(table, r.error);
        return false;
    }
    return true;
}

std::optional<ValueList> SqlStore::fetch(const QString &table, qint64 id, QString *error)
{
    const TableDefinition *t = definition(table, error);
    if (!t || !ensureTable(*t, error))
        return std::nullopt;
    sql::PgResult r =
        m_connection->exec(QStringLiteral("SELECT %1 FROM %2 WHERE \"id\" = $1 AND \"firma_id\" = $2")
                               .arg(columnList(*t), quoted(t->name)),
                           {Value(id), Value(m_firmId)});
    if (!r.ok) {
        *error = QStringLiteral("table %1 on the SQL server: %2").arg(table, r.error);
        return std::nullopt;
    }
    // An absent row gives no value but leaves *error untouched, which is how a caller can tell it
    // from a failure.
    if (r.rows.empty())
        return std::nullopt;
    return r.rows[0];
}

// Takes a lock named by the table's key and the row's id. The server grants the same lock again to
// the same session, so it cannot separate two work areas of this program; m_locks does that before
// the server is asked.
RowStore::Lock SqlStore::lock(const QString &table, qint64 id, std::chrono::milliseconds wait,
                              const void *owner, QString *error)
{
    const auto key = std::make_pair(table.toUpper(), id);
    auto held = m_locks.find(key);
    if (held != m_locks.end()) {
        // A repeated request by the holder does not reach the server. Its advisory locks are
        // counted, so a second grant would need a second unlock.
        if (held->second == owner)
            return Lock::Locked;
        // Waiting for another work area of this very program would never end.
        *error = QStringLiteral("table %1: row %2 is locked by another work area").arg(table).arg(id);
        return Lock::Busy;
    }
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // This form returns at once instead of blocking, which lets the loop keep its own time
        // limit.
        sql::PgResult r = m_connection->exec(
            QStringLiteral("SELECT pg_try_advisory_lock(CAST($1 AS integer), CAST($2 AS integer))"),
            {Value(tableKey(table)), Value(id)});
        if (!r.ok || r.rows.empty()) {
            *error = QStringLiteral("table %1: cannot lock row %2: %3").arg(table).arg(id).arg(r.error);
            return Lock::Failed;
        }
        if (r.rows[0][0].logical()) {
            m_locks[key] = owner;
            return Lock::Locked;
        }
        // A wait of 0 means a single try and a negative one goes on without limit. With 50 ms the
        // tries come about every 20 ms, and the first one that fails after 50 ms have passed ends
        // the loop.
        if (wait.count() == 0 || (wait.count() > 0 && clock.elapsed() >= wait.count())) {
            *error = QStringLiteral("table %1: row %2 is locked by another user").arg(table).arg(id);
            return Lock::Busy;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool SqlStore::unlock(const QString &table, qint64 id, const void *owner, QString *error)
{
    const auto key = std::make_pair(table.toUpper(), id);
    auto held = m_locks.find(key);
    // A lock that is not held, or is held by another work area, is left alone and reported as
    // success, so releasing twice does no harm.
    if (held == m_locks.end() || held->second != owner)
        return true;
    m_locks.erase(held);
    sql::PgResult r = m_connection->exec(
        QStringLiteral("SELECT pg_advisory_unlock(CAST($1 AS integer), CAST($2 AS integer))"),
        {Value(tableKey(table)), Value(id)});
    if (!r.ok) {
        *error = QStringLiteral("table %1: cannot unlock row %2: %3").arg(table).arg(id).arg(r.error);
        return false;
    }
    return true;
}

// Answers from m_locks without asking the server, so it knows only the locks taken through this
// store, not those of other users.
bool SqlStore::isLocked(const QString &table, qint64 id, const void *owner) const
{
    auto held = m_locks.find(std::make_pair(table.toUpper(), id));
    return held != m_locks.end() && held->second == owner;
}

} // namespace kl
