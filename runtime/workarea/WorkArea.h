#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"
#include "runtime/dbf/Field.h"
#include "runtime/expr/ExprContext.h"
#include "runtime/expr/Expression.h"

#include <QString>
#include <QStringView>

#include <chrono>

namespace kl {

// One work area as the business code sees it: a cursor over the records of
// a table or of a query result, with the current record, a filter, the
// choice whether deleted records are skipped, index orders and record
// locks. The drivers (DbfWorkArea over a DBF table, RowsWorkArea over rows
// held in memory) give the plain moves; the skipping of deleted and
// filtered records and the BOF/EOF rules are the same for every driver.
//
// Fields are numbered from 1, as FIELDPOS numbers them; 0 is no field.
// Moving past the last record stands on the phantom record (eof()), whose
// fields read blank. Nothing throws: a call that fails returns false (or an
// undefined value) and lastError() says what failed, on which table.
//
// The area is also the context of its filter and of expressions evaluated
// on it: its fields by name (bare or with its alias), RECNO(), DELETED(),
// EOF(), BOF() and LASTREC().
class KL_EXPORT WorkArea : public ExprContext {
public:
    WorkArea();
    ~WorkArea() override;
    WorkArea(const WorkArea &) = delete;
    WorkArea &operator=(const WorkArea &) = delete;

    const QString &alias() const { return m_alias; }
    void setAlias(const QString &alias) { m_alias = alias.toUpper(); }
    // The table the records come from: the dictionary's name or the file's.
    virtual QString tableName() const = 0;
    virtual bool isSql() const { return false; }
    QString lastError() const { return m_error; }

    // Position
    bool goTop();
    bool goBottom();
    // n records forward (backward when negative) among those the filter and
    // the deleted flag let through; skip(0) reads the current record again.
    bool skip(qint64 n = 1);
    // Any record by its number, whatever the filter says; false (and on the
    // phantom record) for a number that is none.
    bool goTo(qint64 recno);
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    virtual qint64 recNo() const = 0;
    // Records the table holds, deleted and filtered ones too (LASTREC).
    virtual qint64 lastRec() const = 0;
    // Records a walk from the top visits; the position is kept.
    qint64 count();

    // Fields
    virtual int fieldCount() const = 0;
    virtual dbf::Field field(int pos) const = 0;
    int fieldPos(QStringView name) const;
    virtual Value get(int pos) const = 0;
    Value get(QStringView name) const;
    virtual bool put(int pos, const Value &value) = 0;
    bool put(QStringView name, const Value &value);
    virtual bool isDeleted() const = 0;
    virtual bool setDeleted(bool deleted) = 0;

    // A filter is an expression text, compiled once and bound to the area;
    // an empty text clears it. The position does not move.
    bool setFilter(const QString &text);
    QString filter() const { return m_filterText; }
    void setSkipDeleted(bool skip) { m_skipDeleted = skip; }
    bool skipDeleted() const { return m_skipDeleted; }
    // Whether the current record passes the deleted flag and the filter.
    bool isVisible();

    // Index orders, numbered from 1; 0 is the natural (record) order.
    virtual int orderCount() const { return 0; }
    virtual QString orderName(int n) const;
    virtual int order() const { return 0; }
    virtual bool setOrder(int n);
    bool setOrder(const QString &tagName);
    // Seeks the key on the controlling order: true when found. Not found:
    // with soft on the next record in the order, else on the phantom.
    virtual bool seek(const Value &key, bool soft = false);
    bool found() const { return m_found; }

    // Record locks: lock() is refused at once when another holds the
    // record; lockWait() waits up to timeout (negative: as long as it takes).
    virtual bool lock() = 0;
    virtual bool lockWait(std::chrono::milliseconds timeout) = 0;
    virtual bool unlock() = 0;
    virtual bool isLocked() const = 0;
    // A new blank record at the end, locked and current.
    virtual bool appendLocked() = 0;
    // Writes what is pending; unlocks and closes.
    virtual bool flush() { return true; }
    virtual bool close() = 0;

    // Expression context
    int fieldIndex(const QString &alias, const QString &name) const override;
    Value fieldValue(int index) const override;
    int functionIndex(const QString &name) const override;
    Value callFunction(int index, const ValueList &args) const override;

protected:
    // The plain moves of a driver, blind to the filter. Each returns false
    // when it runs off the records (the driver then stands on the phantom).
    virtual bool rawFirst() = 0;
    virtual bool rawLast() = 0;
    virtual bool rawNext() = 0;
    virtual bool rawPrev() = 0;
    virtual bool rawGoTo(qint64 recno) = 0;
    virtual void rawPhantom() = 0;
    // Reads the current record again (skip(0)).
    virtual bool rawReread() { return true; }

    bool fail(const QString &message) const;
    void clearError() const { m_error.clear(); }
    void setEof(bool eof) { m_eof = eof; }
    void setBof(bool bof) { m_bof = bof; }
    void setFound(bool found) { m_found = found; }
    // Moves forward (or back) from the current record to the first one that
    // is visible; false when none is.
    bool skipHidden(bool forward);

private:
    QString m_alias;
    QString m_filterText;
    Expression m_filter;
    bool m_skipDeleted = true;
    bool m_eof = true;
    bool m_bof = true;
    bool m_found = false;
    mutable QString m_error;
};

} // namespace kl
