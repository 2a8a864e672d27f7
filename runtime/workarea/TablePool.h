#pragma once

#include "runtime/Export.h"
#include "runtime/dbf/DbfTable.h"
#include "runtime/index/KeyCollation.h"
#include "runtime/workarea/DbfWorkArea.h"
#include "runtime/workarea/OrderDefinition.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace kl {

// Opens DBF tables into work areas with their index orders, and keeps the
// orders of each table file once for all its handles: they stay open (and
// checked) after the last work area of the table closes, for as long as the
// file is not changed behind them.
class KL_EXPORT TablePool {
public:
    struct Opened {
        std::unique_ptr<DbfWorkArea> area;
        QString error;
        // Index files built again or left out, and why.
        QStringList notes;
        explicit operator bool() const { return area != nullptr; }
    };

    explicit TablePool(KeyCollation collation = KeyCollation::Polish852);
    ~TablePool();
    TablePool(const TablePool &) = delete;
    TablePool &operator=(const TablePool &) = delete;

    KeyCollation collation() const { return m_collation; }
    // The work area stands on the table's first record in natural order.
    Opened open(const QString &path, const std::vector<OrderDefinition> &indexes, dbf::OpenMode mode = {},
                const QString &tableName = QString());
    // Lets go of the orders of tables no work area has open.
    void release();

private:
    KeyCollation m_collation;
    std::map<QString, std::shared_ptr<TableIndexes>> m_indexes;
};

} // namespace kl
