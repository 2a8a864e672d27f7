/*
 * Turns a table definition or a parsed short query into a work area. DBF tables are opened by
 * openDbfArea, which makes a missing file first and then goes through the firm's pool. A query
 * works on one such area in steps: its conditions become the filter, matching record numbers are
 * gathered through an index or by a scan, they are sorted, and the filter then gives way to that
 * fixed list. Errors travel in *error, which queryDbf also reads back, so its caller must pass in
 * an empty string.
 */
#include "suite/functions/tables/TableOpener.h"

#include "runtime/dbf/DbfTable.h"
#include "runtime/dbf/FieldCodec.h"
#include "runtime/expr/Literal.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/SqlStore.h"
#include "suite/functions/tables/TableDictionary.h"
#include "suite/functions/tables/XqlText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace kl {

namespace {

dbf::MemoKind memoOf(const TableDefinition &t)
{
    const bool memo =
        std::any_of(t.fields.begin(), t.fields.end(), [](const dbf::Field &f) { return f.isMemo(); });
    return memo ? t.memo : dbf::MemoKind::None;
}

// The query's conditions as a filter expression of the work area.
QString conditionText(const XqlQuery &q)
{
    QStringList parts;
    for (const XqlCondition &c : q.where) {
        // The filter is written with != where the parsed query has <>, and a value without a
        // literal form becomes NIL. Two conditions give, for example, A = 5 .AND. B != 7.
        const QString op = c.op == QLatin1String("<>") ? QStringLiteral("!=") : c.op;
        parts << QStringLiteral("%1 %2 %3")
                     .arg(c.field, op, toLiteral(c.value).value_or(QStringLiteral("NIL")));
    }
    return parts.join(QStringLiteral(" .AND. "));
}

// Texts compare without their trailing blanks, as on the SQL server.
int compareValues(const Value &a, const Value &b)
{
    if (a.isText() && b.isText()) {
        QString x = a.text(), y = b.text();
        while (x.endsWith(QLatin1Char(' ')))
            x.chop(1);
        while (y.endsWith(QLatin1Char(' ')))
            y.chop(1);
        return x.compare(y);
    }
    return a.lessThan(b) ? -1 : (b.lessThan(a) ? 1 : 0);
}

// The index order whose key reads only fields the query fixes with "=", the
// one with the most such fields; 0 when none fits.
int fittingOrder(DbfWorkArea &area, const XqlQuery &q)
{
    int best = 0;
    size_t bestFields = 0;
    for (int n = 1; n <= area.orderCount(); ++n) {
        const TableIndexes::Order &o = area.indexes().at(n - 1);
        // An order with a FOR condition or a unique one need not hold every record, so matches
        // could be missed through it.
        if (!o.order || !o.key || o.key->hasFor() || o.order->isUnique() || o.order->isDescending() ||
            o.key->keyFields().empty())
            continue;
        // Every field the key reads needs an equality, or the key cannot be built: a key on A and
        // B fits A = 1 AND B = 2, but not A = 1 AND B > 2.
        const bool fixed =
            std::all_of(o.key->keyFields().begin(), o.key->keyFields().end(), [&](const QString &f) {
                return std::any_of(q.where.begin(), q.where.end(), [&](const XqlCondition &c) {
                    return c.field == f && c.op == QLatin1String("=");
                });
            });
        // The strict comparison keeps the earlier order on a tie.
        if (fixed && o.key->keyFields().size() > bestFields) {
            best = n;
            bestFields = o.key->keyFields().size();
        }
    }
    return best;
}

// Records of the order whose key the query's values make. False when a
// value cannot stand in its field at all: then no record matches.
bool candidatesByIndex(DbfWorkArea &area, int n, const XqlQuery &q, std::vector<qint64> *out, QString *error)
{
    TableIndexes::Order &o = area.indexes().at(n - 1);
    // The key is computed from a made-up record holding just the equality values. If a field has
    // two equalities, the later value stays in the record, and the filter test in queryDbf drops
    // what fails the earlier one.
    std::vector<char> record = o.key->blankRecord();
    for (const XqlCondition &c : q.where) {
        if (c.op != QLatin1String("="))
            continue;
        const int i = area.fieldPos(c.field) - 1;
        const dbf::Field f = area.field(i + 1);
        if (f.type == 'C') {
            QString text = c.value.text();
            while (text.endsWith(QLatin1Char(' ')))
                text.chop(1);
            // A text longer than the field can equal no stored one: "ABCDE" against a field of 4
            // ends here without an error, and the result is empty.
            if (text.size() > f.length)
                return false;
        }
        QString why;
        if (!dbf::encodeField(f, c.value, record.data(), &why))
            return false;
    }
    QByteArray key;
    if (!o.key->key(std::string_view(record.data(), record.size()), o.order->keyLength(), o.keyDecimals, &key,
                    error))
        return false;
    IndexOrder &x = *o.order;
    const IndexOrder::SeekResult hit = x.seek(key);
    // Equal keys lie next to each other, so the walk ends at the first different key.
    for (bool on = hit.found; on && x.key() == key; on = x.next())
        out->push_back(qint64(x.recno()));
    o.mover = nullptr;
    // An index error leaves the return value true; queryDbf notices it by the error text.
    if (!x.errorText().isEmpty())
        *error = QStringLiteral("%1: %2").arg(area.tableName(), x.errorText());
    return true;
}

} // namespace

std::unique_ptr<DbfWorkArea> openDbfArea(FirmContext &firm, const QString &path, const TableDefinition *table,
                                         QString *error)
{
    if (!QFile::exists(path)) {
        if (!table) {
            *error = QStringLiteral("%1: no such table").arg(path);
            return nullptr;
        }
        QDir().mkpath(QFileInfo(path).path());
        // The result lives only inside this block, so it is gone before the pool opens the same
        // path below.
        auto made = dbf::DbfTable::create(path, table->fields, memoOf(*table), {dbf::Share::Shared, false});
        if (!made) {
            *error = made.error;
            return nullptr;
        }
    }
    TablePool::Opened opened = firm.pool().open(path, table ? table->indexes : std::vector<OrderDefinition>{},
                                                {dbf::Share::Shared, false}, table ? table->name : QString());
    if (!opened) {
        *error = opened.error;
        return nullptr;
    }
    return std::move(opened.area);
}

std::unique_ptr<WorkArea> openTableArea(FirmContext &firm, const TableDefinition &table, QString *error)
{
    if (firm.isSqlTable(table)) {
        SqlStore *store = firm.sql(error);
        if (!store)
            return nullptr;
        return store->select(table, XqlQuery{table.name, {}, {}}, error);
    }
    return openDbfArea(firm, firm.dbfPath(table), &table, error);
}

// Here c is the sign compareValues gives for left against right. Whatever is not matched above the
// last line counts as >=, so op must be one of the six operators the parser yields.
static bool holds(int c, const QString &op)
{
    if (op == QLatin1String("="))
        return c == 0;
    if (op == QLatin1String("<>"))
        return c != 0;
    if (op == QLatin1String("<"))
        return c < 0;
    if (op == QLatin1String("<="))
        return c <= 0;
    if (op == QLatin1String(">"))
        return c > 0;
    return c >= 0;
}

std::unique_ptr<DbfWorkArea> queryDbf(FirmContext &firm, const TableDefinition &table, const XqlQuery &asked,
                                      QString *error)
{
    // A year table without a ROK field of its own holds the rows of its
    // folder's year: a condition on ROK holds for all of them or for none.
    XqlQuery query = asked;
    bool none = false;
    if (table.yearTable && !table.hasField(u"ROK")) {
        auto rok = [](const XqlCondition &c) { return c.field == QLatin1String("ROK"); };
        // In a folder of 2024, ROK < 2025 compares to -1 and holds, while ROK >= 2025 does not and
        // sets none.
        for (const XqlCondition &c : query.where)
            if (rok(c) && (!c.value.isNumber() || !holds(compareValues(Value(firm.year()), c.value), c.op)))
                none = true;
        // These conditions must go before check runs, since it would refuse a field the table
        // lacks.
        query.where.erase(std::remove_if(query.where.begin(), query.where.end(), rok), query.where.end());
    }
    if (!query.check(table, false, error))
        return nullptr;
    std::unique_ptr<DbfWorkArea> area = openDbfArea(firm, firm.dbfPath(table), &table, error);
    if (!area)
        return nullptr;
    if (!area->setFilter(conditionText(query))) {
        *error = area->lastError();
        return nullptr;
    }
    std::vector<qint64> found;
    if (none) {
    } else if (const int n = fittingOrder(*area, query)) {
        std::vector<qint64> candidates;
        // The index settles only the equalities in its key, so each candidate is also tested
        // against the filter for the other conditions.
        if (candidatesByIndex(*area, n, query, &candidates, error))
            for (qint64 recno : candidates)
                if (area->goTo(recno) && area->isVisible())
                    found.push_back(recno);
    } else {
        area->setOrder(0);
        for (area->goTop(); !area->eof(); area->skip(1))
            found.push_back(area->recNo());
    }
    if (!area->lastError().isEmpty() && error->isEmpty())
        *error = area->lastError();
    // A search that met an error returns no area at all, rather than a partial list.
    if (!error->isEmpty())
        return nullptr;

    if (query.orderBy.empty()) {
        // Index candidates arrive in key order; sorting by record number gives the same order a
        // scan would.
        std::sort(found.begin(), found.end());
    } else {
        std::vector<int> positions;
        for (const XqlOrderBy &o : query.orderBy)
            positions.push_back(area->fieldPos(o.field));
        std::vector<std::pair<ValueList, qint64>> rows;
        for (qint64 recno : found) {
            area->goTo(recno);
            ValueList keys;
            for (int p : positions)
                keys.push_back(area->get(p));
            rows.emplace_back(std::move(keys), recno);
        }
        std::sort(rows.begin(), rows.end(), [&](const auto &a, const auto &b) {
            for (size_t i = 0; i < positions.size(); ++i)
                if (const int c = compareValues(a.first[i], b.first[i]))
                    return query.orderBy[i].descending ? c > 0 : c < 0;
            // Rows equal in all ORDER BY fields follow record order, under DESC too.
            return a.second < b.second;
        });
        found.clear();
        for (const auto &row : rows)
            found.push_back(row.second);
    }
    // The filter has done its work; from here the list says which records are walked, and in what
    // order.
    area->setFilter(QString());
    area->setRecordList(std::move(found));
    area->goTop();
    return area;
}

} // namespace kl
