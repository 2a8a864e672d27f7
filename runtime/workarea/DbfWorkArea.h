#pragma once

#include "runtime/Export.h"
#include "runtime/workarea/TableIndexes.h"
#include "runtime/workarea/WorkArea.h"

#include <memory>
#include <vector>

namespace kl {

namespace dbf {
class DbfTable;
}

// The work area of a DBF table: one handle of the table (its own current
// record and locks) with the table's index orders, which it shares with the
// other handles of the table in this process and keeps current through
// them. Instead of an order it may walk a fixed list of record numbers (a
// query's result); the records are still the table's own and can be locked
// and written.
class KL_EXPORT DbfWorkArea final : public WorkArea {
public:
    DbfWorkArea(std::unique_ptr<dbf::DbfTable> table, std::shared_ptr<TableIndexes> indexes,
                QString tableName = QString());
    ~DbfWorkArea() override;

    dbf::DbfTable &table() { return *m_table; }
    TableIndexes &indexes() { return *m_indexes; }
    QString tableName() const override { return m_name; }

    using WorkArea::get;
    using WorkArea::put;
    using WorkArea::setOrder;

    qint64 recNo() const override;
    qint64 lastRec() const override;

    int fieldCount() const override;
    dbf::Field field(int pos) const override;
    Value get(int pos) const override;
    bool put(int pos, const Value &value) override;
    bool isDeleted() const override;
    bool setDeleted(bool deleted) override;

    int orderCount() const override;
    QString orderName(int n) const override;
    int order() const override { return m_order; }
    bool setOrder(int n) override;
    bool seek(const Value &key, bool soft = false) override;
    // The key bytes as they stand in the controlling order.
    bool seekKey(const QByteArray &key, bool soft = false);
    // Builds an order from the table and makes it the controlling one.
    bool createIndex(const OrderDefinition &definition);

    // Walks these records, in this order, in place of an index order.
    void setRecordList(std::vector<qint64> recnos);
    bool hasRecordList() const { return m_listed; }

    bool lock() override;
    bool lockWait(std::chrono::milliseconds timeout) override;
    bool unlock() override;
    bool isLocked() const override;
    bool appendLocked() override;
    bool flush() override;
    bool close() override;

protected:
    bool rawFirst() override;
    bool rawLast() override;
    bool rawNext() override;
    bool rawPrev() override;
    bool rawGoTo(qint64 recno) override;
    void rawPhantom() override;
    bool rawReread() override;

private:
    // Changes of the current record reach the orders before they are used.
    bool settle();
    bool standOn(quint32 recno);
    bool seekBytes(QByteArrayView key, bool soft);
    // Puts the controlling order on the current record's entry: 1 there, 2
    // on the entry after it (the record is not in the order), 0 past the end.
    int placeOrder();
    bool takeIndexError();
    bool lockedElsewhere(qint64 recno) const;
    TableIndexes::Order *controlling();

    std::unique_ptr<dbf::DbfTable> m_table;
    std::shared_ptr<TableIndexes> m_indexes;
    QString m_name;
    int m_order = 0;
    bool m_changed = false;
    bool m_listed = false;
    std::vector<qint64> m_list;
    qint64 m_listPos = -1;
};

} // namespace kl
