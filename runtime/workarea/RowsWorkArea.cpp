/*
 * Serves a query's rows from memory, held in parallel vectors for values, IDs and deletion marks,
 * with m_pos as the index of the current row. The raw moves change only m_pos, save that going to
 * an unknown ID may add a fetched row; an index outside the vectors means no current row. Changes
 * go to the store first and reach the held copy only when the store has accepted them. Writing and
 * deleting need a lock on the row, and the locked IDs are remembered until they are released
 * together.
 */
#include "runtime/workarea/RowsWorkArea.h"

#include "runtime/dbf/FieldCodec.h"

#include <algorithm>

namespace kl {

RowStore::~RowStore() = default;

namespace {

// The value as a DBF field of the column's layout would hold it: texts cut
// and padded to the width, numbers rounded to the decimals, a number too
// wide for the column refused.
bool normalized(const dbf::Field &column, const Value &value, Value *out, QString *error)
{
    if (column.isMemo() || column.length <= 0 || column.type == 'M') {
        if (column.isMemo() && !value.isText()) {
            *error = QStringLiteral("field %1 (memo) takes a text, not the value %2")
                         .arg(column.name, value.toDisplay());
            return false;
        }
        *out = value;
        return true;
    }
    dbf::Field f = column;
    // The scratch buffer holds this one field instead of a whole record, so the field must start
    // at 0.
    f.offset = 0;
    std::vector<char> bytes(size_t(f.length), ' ');
    if (!dbf::encodeField(f, value, bytes.data(), error))
        return false;
    *out = dbf::decodeField(f, bytes.data());
    return true;
}

} // namespace

RowsWorkArea::RowsWorkArea(QString tableName, std::vector<dbf::Field> columns, std::vector<ValueList> rows,
                           std::vector<qint64> ids, RowStore *store)
    : m_table(std::move(tableName)), m_columns(std::move(columns)), m_rows(std::move(rows)),
      m_ids(std::move(ids)), m_store(store)
{
    setAlias(m_table);
    // IDs that do not pair one to one with the rows are useless for addressing them. Without IDs
    // the rows count from 1 and writable() refuses changes.
    if (m_ids.size() != m_rows.size())
        m_ids.clear();
    m_deleted.assign(m_rows.size(), 0);
    m_pos = m_rows.empty() ? 0 : -1;
    goTop();
}

RowsWorkArea::~RowsWorkArea()
{
    // Closing gives back locks still held through the store, so the store must outlive this
    // object.
    close();
}

Value RowsWorkArea::blankOf(const dbf::Field &f) const
{
    switch (f.type) {
    case 'C':
        return Value(QString(f.length, QLatin1Char(' ')));
    case 'N':
    case 'F':
    case 'I':
        // The zero carries the column's scale: with two decimals it is 0.00.
        return Value(Decimal::fromParts(0, f.decimals));
    case 'D':
        return Value(QDate());
    case 'L':
        return Value(false);
    default:
        return Value(QString());
    }
}

qint64 RowsWorkArea::recNo() const
{
    if (onRow())
        return m_ids.empty() ? m_pos + 1 : m_ids[size_t(m_pos)];
    return m_ids.empty() ? qint64(m_rows.size()) + 1 : 0;
}

dbf::Field RowsWorkArea::field(int pos) const
{
    return pos >= 1 && pos <= fieldCount() ? m_columns[size_t(pos - 1)] : dbf::Field();
}

Value RowsWorkArea::get(int pos) const
{
    if (pos < 1 || pos > fieldCount()) {
        fail(QStringLiteral("%1: no field %2").arg(m_table).arg(pos));
        return Value();
    }
    if (!onRow())
        return blankOf(m_columns[size_t(pos - 1)]);
    const ValueList &row = m_rows[size_t(m_pos)];
    // A row may hold fewer values than there are columns; the rest read as an empty Value.
    return size_t(pos - 1) < row.size() ? row[size_t(pos - 1)] : Value();
}

bool RowsWorkArea::writable(const char *what) const
{
    if (!m_store || m_ids.empty())
        return fail(QStringLiteral("%1: cannot %2: the rows of this query are read only")
                        .arg(m_table, QLatin1String(what)));
    if (!onRow())
        return fail(QStringLiteral("%1: cannot %2: no current row").arg(m_table, QLatin1String(what)));
    return true;
}

bool RowsWorkArea::put(int pos, const Value &value)
{
    clearError();
    if (!writable("write"))
        return false;
    if (pos < 1 || pos > fieldCount())
        return fail(QStringLiteral("%1: no field %2").arg(m_table).arg(pos));
    if (!isLocked())
        return fail(QStringLiteral("%1: cannot write: row %2 is not locked").arg(m_table).arg(recNo()));
    const dbf::Field &column = m_columns[size_t(pos - 1)];
    Value stored;
    QString why;
    if (!normalized(column, value, &stored, &why))
        return fail(QStringLiteral("%1: %2").arg(m_table, why));
    // The store is written before the held row, so a refused update leaves the old value in
    // memory.
    if (!m_store->update(m_table, recNo(), column.name, stored, &why))
        return fail(why);
    ValueList &row = m_rows[size_t(m_pos)];
    // A short row is grown to the full column count first, or the assignment could go past its
    // end.
    if (row.size() < m_columns.size())
        row.resize(m_columns.size());
    row[size_t(pos - 1)] = stored;
    return true;
}

bool RowsWorkArea::isDeleted() const
{
    return onRow() && m_deleted[size_t(m_pos)];
}

bool RowsWorkArea::setDeleted(bool deleted)
{
    clearError();
    if (!writable(deleted ? "delete" : "recall"))
        return false;
    if (!deleted)
        return fail(QStringLiteral("%1: a deleted row cannot be recalled").arg(m_table));
    // A row already marked needs neither a lock nor a second call to the store.
    if (m_deleted[size_t(m_pos)])
        return true;
    if (!isLocked())
        return fail(QStringLiteral("%1: cannot delete: row %2 is not locked").arg(m_table).arg(recNo()));
    QString why;
    if (!m_store->remove(m_table, recNo(), &why))
        return fail(why);
    // The row is only marked and stays in the vectors, so the positions of the other rows and
    // lastRec() do not change.
    m_deleted[size_t(m_pos)] = 1;
    return true;
}

bool RowsWorkArea::lock()
{
    return lockWait(std::chrono::milliseconds(0));
}

// Locks add up: after locking row 5 and then row 9 both are held, until unlock() releases them.
bool RowsWorkArea::lockWait(std::chrono::milliseconds timeout)
{
    clearError();
    if (!writable("lock"))
        return false;
    const qint64 id = recNo();
    QString why;
    switch (m_store->lock(m_table, id, timeout, this, &why)) {
    case RowStore::Lock::Locked:
        // Locking the same row again must not list its ID twice, as unlock() calls the store once
        // per entry.
        if (std::find(m_locked.begin(), m_locked.end(), id) == m_locked.end())
            m_locked.push_back(id);
        return true;
    case RowStore::Lock::Busy:
        return fail(why.isEmpty()
                        ? QStringLiteral("%1: row %2 is locked by another user").arg(m_table).arg(id)
                        : why);
    case RowStore::Lock::Failed:
        break;
    }
    return fail(why);
}

bool RowsWorkArea::unlock()
{
    clearError();
    bool ok = true;
    for (qint64 id : m_locked) {
        QString why;
        // A failure does not stop the loop, so the remaining rows are still released. The list is
        // emptied in either case.
        if (!m_store->unlock(m_table, id, this, &why))
            ok = fail(why);
    }
    m_locked.clear();
    return ok;
}

bool RowsWorkArea::isLocked() const
{
    return m_store && onRow() && !m_ids.empty() && m_store->isLocked(m_table, recNo(), this);
}

bool RowsWorkArea::appendLocked()
{
    clearError();
    // An empty result without IDs may still be appended to, since the first insert brings its ID.
    // Rows without IDs may not, because m_ids would fall out of step with m_rows.
    if (!m_store || (m_ids.empty() && !m_rows.empty()))
        return fail(QStringLiteral("%1: cannot append: the rows of this query are read only").arg(m_table));
    QString why;
    const std::optional<qint64> id = m_store->insert(m_table, &why);
    if (!id)
        return fail(why);
    ValueList row;
    for (const dbf::Field &c : m_columns)
        // The server's number of the new row is its ID column at once, as a
        // row read back would have it.
        row.push_back(c.name.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0 ? Value(*id)
                                                                                    : blankOf(c));
    // The three vectors grow together, because m_pos indexes each of them.
    m_rows.push_back(std::move(row));
    m_ids.push_back(*id);
    m_deleted.push_back(0);
    m_pos = qint64(m_rows.size()) - 1;
    // m_pos was set directly and not by a move, so flags left from earlier moves are cleared here.
    setEof(false);
    setBof(false);
    return lock();
}

bool RowsWorkArea::close()
{
    // The destructor closes again after an explicit close; the flag ends that second call at once.
    if (m_closed)
        return true;
    const bool ok = m_store ? unlock() : true;
    m_closed = true;
    m_rows.clear();
    m_ids.clear();
    m_deleted.clear();
    m_pos = 0;
    return ok;
}

bool RowsWorkArea::rawFirst()
{
    m_pos = 0;
    return !m_rows.empty();
}

bool RowsWorkArea::rawLast()
{
    m_pos = qint64(m_rows.size()) - 1;
    return !m_rows.empty();
}

bool RowsWorkArea::rawNext()
{
    if (m_pos + 1 >= qint64(m_rows.size())) {
        // With three rows, a step on from index 2 leaves m_pos at 3, where onRow() is false.
        m_pos = qint64(m_rows.size());
        return false;
    }
    ++m_pos;
    return true;
}

bool RowsWorkArea::rawPrev()
{
    if (m_pos <= 0) {
        // Stepping back from the first row also leads past the end. Another step back from there
        // reaches the last row.
        m_pos = qint64(m_rows.size());
        return false;
    }
    --m_pos;
    return true;
}

bool RowsWorkArea::rawGoTo(qint64 recno)
{
    if (m_ids.empty()) {
        if (recno < 1 || recno > qint64(m_rows.size()))
            return false;
        m_pos = recno - 1;
        return true;
    }
    // When an ID occurs more than once, the first row holding it is chosen.
    auto it = std::find(m_ids.begin(), m_ids.end(), recno);
    if (it != m_ids.end()) {
        m_pos = qint64(it - m_ids.begin());
        return true;
    }
    if (!m_store)
        return false;
    // A row of the table that the query did not bring: read it by its ID.
    QString why;
    std::optional<ValueList> row = m_store->fetch(m_table, recno, &why);
    if (!row) {
        // A row that does not exist is a plain false without a message; only a failed read is
        // reported.
        if (!why.isEmpty())
            fail(why);
        return false;
    }
    // The fetched row joins the end of the held ones, so lastRec() grows by one and a later search
    // finds it without the store.
    m_rows.push_back(std::move(*row));
    m_ids.push_back(recno);
    m_deleted.push_back(0);
    m_pos = qint64(m_rows.size()) - 1;
    return true;
}

void RowsWorkArea::rawPhantom()
{
    m_pos = qint64(m_rows.size());
}

} // namespace kl
