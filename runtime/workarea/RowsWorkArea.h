#pragma once

#include "runtime/Export.h"
#include "runtime/workarea/RowStore.h"
#include "runtime/workarea/WorkArea.h"

#include <vector>

namespace kl {

// The work area of rows held in memory, such as the result of an SQL query.
// With a store, the table name and an ID per row, writes, appends, deletions
// and locks go back to the table the rows came from; without them the rows
// can only be read.
//
// The record number of a row is its ID (rows without IDs count from 1; the
// phantom row past the last is 0, or the count + 1 without IDs), so that
// goTo() finds a row of the table again; a row not among the held ones is
// fetched from the store. lastRec() is the number of rows held. Texts and
// numbers written are brought to the column's width and decimals as the DBF
// table would store them.
class KL_EXPORT RowsWorkArea final : public WorkArea {
public:
    RowsWorkArea(QString tableName, std::vector<dbf::Field> columns, std::vector<ValueList> rows,
                 std::vector<qint64> ids = {}, RowStore *store = nullptr);
    ~RowsWorkArea() override;

    QString tableName() const override { return m_table; }
    bool isSql() const override { return m_store != nullptr; }

    using WorkArea::get;
    using WorkArea::put;
    using WorkArea::setOrder;

    qint64 recNo() const override;
    qint64 lastRec() const override { return qint64(m_rows.size()); }
    int fieldCount() const override { return int(m_columns.size()); }
    dbf::Field field(int pos) const override;
    Value get(int pos) const override;
    bool put(int pos, const Value &value) override;
    bool isDeleted() const override;
    bool setDeleted(bool deleted) override;

    bool lock() override;
    bool lockWait(std::chrono::milliseconds timeout) override;
    bool unlock() override;
    bool isLocked() const override;
    bool appendLocked() override;
    bool close() override;

protected:
    bool rawFirst() override;
    bool rawLast() override;
    bool rawNext() override;
    bool rawPrev() override;
    bool rawGoTo(qint64 recno) override;
    void rawPhantom() override;

private:
    bool writable(const char *what) const;
    bool onRow() const { return m_pos >= 0 && m_pos < qint64(m_rows.size()); }
    Value blankOf(const dbf::Field &f) const;

    QString m_table;
    std::vector<dbf::Field> m_columns;
    std::vector<ValueList> m_rows;
    std::vector<qint64> m_ids;
    std::vector<char> m_deleted;
    RowStore *m_store;
    std::vector<qint64> m_locked;
    qint64 m_pos = -1;
    bool m_closed = false;
};

} // namespace kl
