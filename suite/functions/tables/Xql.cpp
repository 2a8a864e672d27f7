/*
 * Runs query texts and keeps the stack of open queries in the current firm. XQL has runQuery
 * choose the storage, puts a result with rows in a work area and pushes an entry; XQLNEXT walks
 * the top entry and XQLCLOSE pops it, so each XQL that returned true needs its own XQLCLOSE. XQL
 * clears the firm's error first, so false with an empty XQLERROR means that no row was found.
 */
#include "suite/functions/tables/Xql.h"

#include "runtime/workarea/RowsWorkArea.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/SqlStore.h"
#include "suite/functions/tables/TableFunctions.h"
#include "suite/functions/tables/TableOpener.h"
#include "suite/functions/tables/XqlText.h"
#include "suite/functions/xql/SqlDialect.h"

namespace kl {

namespace {

FirmContext *firm()
{
    return FirmContext::current();
}

// Without a firm there is nowhere to store an error text; XQLERROR makes the message for this case
// itself.
bool noFirm()
{
    return false;
}

std::unique_ptr<WorkArea> runQuery(FirmContext &f, const QString &text, const ValueList &values,
                                   QString *error)
{
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QLatin1Char('#')) || trimmed.startsWith(QLatin1Char('!'))) {
        const QString statement = trimmed.mid(1);
        const auto named = SqlStore::tablesOf(statement);
        // The first table found in the statement decides whether it is refused here. When none is
        // found, table stays null and the statement still goes to the server.
        const TableDefinition *table = named.empty() ? nullptr : named.front();
        if (table && !f.isSqlTable(*table)) {
            *error = QStringLiteral("table %1 is kept in DBF files: the SQL text \"%2\" cannot run on it")
                         .arg(table->name, statement);
            return nullptr;
        }
        if (!f.hasSql()) {
            *error = QStringLiteral(
                         "the SQL text \"%1\" needs the SQL server: the firm keeps its tables in DBF files")
                         .arg(statement);
            return nullptr;
        }
        SqlStore *store = f.sql(error);
        return store ? store->run(statement, values, table, error) : nullptr;
    }
    std::optional<XqlQuery> q = XqlQuery::parse(trimmed, values, error);
    if (!q)
        return nullptr;
    const TableDefinition *table = TableDictionary::instance().find(q->table);
    if (!table) {
        *error = QStringLiteral("query \"%1\": table %2 is not in the dictionary").arg(trimmed, q->table);
        return nullptr;
    }
    if (f.isSqlTable(*table)) {
        SqlStore *store = f.sql(error);
        return store ? store->select(*table, *q, error) : nullptr;
    }
    return queryDbf(f, *table, *q, error);
}

} // namespace

bool XQL(const QString &query, const ValueList &values)
{
    FirmContext *f = firm();
    if (!f)
        return noFirm();
    f->clearError();
    QString error;
    std::unique_ptr<WorkArea> area = runQuery(*f, query, values, &error);
    if (!area)
        return f->fail(error);
    // Finding nothing is no error: the area is destroyed without entering the firm's work areas,
    // and nothing is pushed.
    if (area->eof())
        return false;
    const int previous = f->areas().selected();
    // Taken before the move empties area. XQLNEXT and XQLCLOSE compare it with the area now under
    // that number, in case the query's own was closed meanwhile.
    const WorkArea *opened = area.get();
    const int number = f->areas().open(std::move(area));
    f->queries().push_back({number, opened, previous, false});
    return true;
}

bool XQLNEXT()
{
    FirmContext *f = firm();
    if (!f || f->queries().empty())
        return false;
    FirmContext::Query &q = f->queries().back();
    WorkArea *area = f->areas().area(q.area);
    if (!area || area != q.opened)
        return false;
    f->areas().select(q.area);
    // XQL left the area on its first row, so the first call only marks the query as started; a
    // skip here would lose that row. Two rows give true, true, false.
    if (!q.started) {
        q.started = true;
        return !area->eof();
    }
    area->skip(1);
    return !area->eof();
}

bool XQLCLOSE()
{
    FirmContext *f = firm();
    if (!f || f->queries().empty())
        return false;
    // A copy, because pop_back destroys the entry a reference would point to.
    const FirmContext::Query q = f->queries().back();
    f->queries().pop_back();
    if (f->areas().area(q.area) == q.opened)
        f->areas().close(q.area);
    f->areas().select(f->areas().area(q.previous) ? q.previous : 0);
    return true;
}

bool XQLEXISTS(const QString &query, const ValueList &values)
{
    FirmContext *f = firm();
    if (!f)
        return noFirm();
    f->clearError();
    WorkAreas::Selection keep(f->areas());
    QString error;
    std::unique_ptr<WorkArea> area = runQuery(*f, query, values, &error);
    if (!area)
        return f->fail(error);
    return !area->eof();
}

QString XQLPARSE(const QString &text, const ValueList &values)
{
    return xql::withLiterals(text, values);
}

QString XQLDBFPARSE(const QString &text, const ValueList &values)
{
    return text.trimmed().isEmpty() ? QString() : xbaseWithLiterals(text, values);
}

bool XQLDELETERECORD(const QString &table)
{
    FirmContext *f = firm();
    if (!f)
        return noFirm();
    f->clearError();
    WorkAreas &areas = f->areas();
    int number = areas.selected();
    const WorkArea *area = areas.current();
    // The selected area wins when its alias or table name matches, which matters when nested
    // queries hold the same table in several areas.
    if (!area || (area->alias().compare(table.trimmed(), Qt::CaseInsensitive) != 0 &&
                  area->tableName().compare(table.trimmed(), Qt::CaseInsensitive) != 0))
        number = areas.byAlias(table);
    if (number == 0)
        return f->fail(QStringLiteral("no work area of table %1 is open").arg(table));
    WorkAreas::Selection keep(areas);
    // USUNREKORD works on the selected area, so the target is selected for the call and keep
    // restores the selection afterwards.
    areas.select(number);
    return USUNREKORD();
}

bool XQLDBGOTO(qint64 recno)
{
    FirmContext *f = firm();
    if (!f)
        return noFirm();
    f->clearError();
    WorkArea *area = f->areas().current();
    if (!area)
        return f->fail(QStringLiteral("no work area is selected"));
    return area->goTo(recno) ||
           f->fail(area->lastError().isEmpty()
                       ? QStringLiteral("%1: no record %2").arg(area->tableName()).arg(recno)
                       : area->lastError());
}

QString XQLERROR()
{
    FirmContext *f = firm();
    return f ? f->lastError() : QStringLiteral("no firm is open");
}

} // namespace kl
