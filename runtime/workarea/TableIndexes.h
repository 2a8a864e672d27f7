#pragma once

#include "runtime/Export.h"
#include "runtime/dbf/TableListener.h"
#include "runtime/index/IndexOrder.h"
#include "runtime/workarea/IndexKey.h"
#include "runtime/workarea/OrderDefinition.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace kl {

class CdxFile;
class NtxIndex;

namespace dbf {
class DbfTable;
}

// The open index orders of one table file, kept current on every append and
// change that any handle of the table in this process makes (each handle
// registers it as its listener). An index file is never trusted blindly: one
// that is damaged, fails its check, has a key expression that does not
// compile against the table or gives keys of another length, differs from
// the definition it is opened for, or holds another number of entries than
// the table has records, is built again from the table.
//
// The handles of one process share one instance, so that the pages each
// order keeps in memory are the only copy; an order's position belongs to
// the work area that last moved it (mover()). While a handle shares the
// table with other programs, the orders coordinate with theirs through the
// index files (IndexOrder::setShared): every change is written through
// under the file's lock, and what another program wrote is read again.
class KL_EXPORT TableIndexes : public dbf::TableListener {
public:
    struct Order {
        IndexOrder *order = nullptr; // owned by this object, directly or through the CDX file
        std::unique_ptr<IndexKey> key;
        OrderDefinition definition;
        // Decimals of a numeric key: not every file format keeps them.
        int keyDecimals = 0;
        const void *mover = nullptr;
    };

    ~TableIndexes() override;
    TableIndexes(const TableIndexes &) = delete;
    TableIndexes &operator=(const TableIndexes &) = delete;

    // Opens the orders of the table: every tag of the CDX file of its base
    // name, and the NTX files the definitions name. Definitions whose files
    // or tags are missing are created. `notes` receives what was rebuilt or
    // left out and why; an order that cannot be had is left out, the table
    // stays usable without it.
    static std::unique_ptr<TableIndexes> open(dbf::DbfTable &table,
                                              const std::vector<OrderDefinition> &definitions,
                                              KeyCollation collation, QStringList *notes = nullptr);

    const QString &tablePath() const { return m_tablePath; }
    KeyCollation collation() const { return m_collation; }
    int count() const { return int(m_orders.size()); }
    Order &at(int i) { return m_orders[size_t(i)]; }
    const Order &at(int i) const { return m_orders[size_t(i)]; }
    // By tag name, any case; -1 when there is none.
    int find(const QString &tagName) const;

    // Builds the order from the table (replacing an order of that tag name):
    // a tag of the table's CDX file, or the NTX file the definition names.
    // Returns its number, -1 on failure.
    int create(dbf::DbfTable &table, const OrderDefinition &definition, QString *error);
    // Builds every order again from the table.
    bool rebuild(dbf::DbfTable &table, QString *error);
    bool flush(QString *error);

    // What went wrong while keeping the orders current, since last asked.
    QString takeError();

    // The handles whose changes reach the orders.
    void attach(dbf::DbfTable *table);
    void detach(dbf::DbfTable *table);
    const std::vector<dbf::DbfTable *> &handles() const { return m_handles; }
    // Whether the table file is as the last handle left it: orders kept
    // while no handle is open are trusted again only then.
    bool tableUnchanged() const;

    void recordAppended(int64_t recno, std::string_view bytes) override;
    void recordChanged(int64_t recno, std::string_view oldBytes, std::string_view newBytes) override;
    void recordsRenumbered() override;
    void beginRecordWrite() override;
    void endRecordWrite() override;

private:
    TableIndexes(QString tablePath, KeyCollation collation);
    QString cdxPath() const;
    QString ntxPath(const OrderDefinition &d) const;
    bool checkOrder(Order &o, std::string_view sample, int64_t records, QString *why);
    // Writes the listed orders anew from one scan of the table.
    bool build(dbf::DbfTable &table, std::vector<Order> &orders, QString *error);
    void relinkCdx();
    // Tells every order whether other programs may use its file meanwhile.
    void share();
    void fail(const QString &message);

    QString m_tablePath;
    KeyCollation m_collation;
    std::vector<dbf::Field> m_fields;
    std::unique_ptr<CdxFile> m_cdx;
    std::vector<std::unique_ptr<NtxIndex>> m_ntx;
    std::vector<Order> m_orders;
    std::vector<dbf::DbfTable *> m_handles;
    QString m_error;
    bool m_shared = false;
    // The orders between beginRecordWrite and endRecordWrite.
    std::vector<IndexOrder *> m_updating;
    qint64 m_leftSize = -1;
    qint64 m_leftTime = -1;
};

} // namespace kl
