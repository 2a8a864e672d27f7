/*
 * Opens a table through DbfTable, finds or builds the TableIndexes kept under the file's absolute
 * path, and gives both to a new DbfWorkArea. A table that does not open ends the call with an
 * error and no area, while trouble with an index order goes into the notes.
 */
#include "runtime/workarea/TablePool.h"

#include <QFileInfo>

namespace kl {

TablePool::TablePool(KeyCollation collation) : m_collation(collation) {}

TablePool::~TablePool() = default;

TablePool::Opened TablePool::open(const QString &path, const std::vector<OrderDefinition> &indexes,
                                  dbf::OpenMode mode, const QString &tableName)
{
    Opened out;
    dbf::DbfTable::Result r = dbf::DbfTable::open(path, mode);
    if (!r) {
        out.error = r.error;
        return out;
    }
    const QString key = QFileInfo(path).absoluteFilePath();
    auto it = m_indexes.find(key);
    if (it != m_indexes.end() && !it->second->tableUnchanged())
        it = m_indexes.erase(it);
    std::shared_ptr<TableIndexes> shared;
    if (it == m_indexes.end()) {
        shared = TableIndexes::open(*r.table, indexes, m_collation, &out.notes);
        m_indexes[key] = shared;
    } else {
        shared = it->second;
        // Orders this caller names that an earlier one did not.
        for (const OrderDefinition &d : indexes) {
            QString tag = d.tagName;
            // Without a tag name the order goes by its file's base name: "lists/name.ntx" is
            // looked up as "name".
            if (tag.isEmpty())
                tag = QFileInfo(d.ntxFile).completeBaseName();
            if (shared->find(tag) >= 0)
                continue;
            QString why;
            // An empty key expression is not passed to create(), so the general note is used.
            if (d.keyExpression.isEmpty() || shared->create(*r.table, d, &why) < 0)
                out.notes.append(why.isEmpty() ? QStringLiteral("%1: index %2 is left out").arg(path, tag)
                                               : why);
        }
    }
    out.area = std::make_unique<DbfWorkArea>(std::move(r.table), shared, tableName);
    out.area->goTop();
    return out;
}

void TablePool::release()
{
    for (auto it = m_indexes.begin(); it != m_indexes.end();) {
        // A count of 1 means that the map holds the last reference, so erasing destroys the orders
        // here.
        if (it->second->handles().empty() && it->second.use_count() == 1)
            it = m_indexes.erase(it);
        else
            ++it;
    }
}

} // namespace kl
