/*
 * Moves through, reads, writes, locks and searches the records of one table handle, in physical
 * order, by a controlling index order or along a fixed list of record numbers. The raw moves call
 * settle() first, so that a changed record reaches the index orders before they are walked, and
 * then go to the chosen record through standOn(). Other handles of the table use the same orders,
 * so each order notes in mover which work area placed it last, and placeOrder() finds the place
 * again when needed. Failures are recorded through fail().
 */
#include "runtime/workarea/DbfWorkArea.h"

#include "runtime/CodePage.h"
#include "runtime/Conversions.h"
#include "runtime/dbf/DbfTable.h"

#include <QFileInfo>

#include <algorithm>

namespace kl {

DbfWorkArea::DbfWorkArea(std::unique_ptr<dbf::DbfTable> table, std::shared_ptr<TableIndexes> indexes,
                         QString tableName)
    : m_table(std::move(table)), m_indexes(std::move(indexes)), m_name(std::move(tableName))
{
    // Without a given name the file's base name in capitals serves, so klient.dbf gives KLIENT.
    if (m_name.isEmpty())
        m_name = QFileInfo(m_table->path()).completeBaseName().toUpper();
    setAlias(m_name);
    m_indexes->attach(m_table.get());
    setEof(m_table->eof());
    // Both flags come from the table's eof: a table that opens with no current record is at both
    // ends at once.
    setBof(m_table->eof());
}

DbfWorkArea::~DbfWorkArea()
{
    close();
}

// m_order counts from 1 and 0 means no index order, so order 2 is at(1). Null also stands for a
// slot that holds no order, and callers must check for it.
TableIndexes::Order *DbfWorkArea::controlling()
{
    if (m_order < 1 || m_order > m_indexes->count())
        return nullptr;
    TableIndexes::Order &o = m_indexes->at(m_order - 1);
    return o.order ? &o : nullptr;
}

bool DbfWorkArea::takeIndexError()
{
    const QString e = m_indexes->takeError();
    return e.isEmpty() || fail(e);
}

bool DbfWorkArea::settle()
{
    if (!m_table)
        return fail(QStringLiteral("%1: the work area is closed").arg(m_name));
    // Going to the record the table already stands on passes the pending change on. The flag is
    // cleared first, so a failure is reported by this call and not tried again by the next.
    if (m_changed && !m_table->eof()) {
        m_changed = false;
        if (!m_table->goTo(m_table->recNo()))
            return fail(m_table->lastError());
    }
    m_changed = false;
    return takeIndexError();
}

bool DbfWorkArea::standOn(quint32 recno)
{
    if (m_table->goTo(qint64(recno)))
        return true;
    // A refusal without an error text is an ordinary miss, such as a step past the last record,
    // and only returns false.
    if (!m_table->lastError().isEmpty())
        fail(m_table->lastError());
    return false;
}

int DbfWorkArea::placeOrder()
{
    TableIndexes::Order &o = *controlling();
    IndexOrder &x = *o.order;
    const qint64 recno = recNo();
    if (m_table->eof())
        return 0;
    // The shared order can be used as it stands only if this area placed it last and it is still
    // on this record. Otherwise the key is built from the record and searched for.
    if (o.mover == this && x.isPositioned() && qint64(x.recno()) == recno)
        return 1;
    o.mover = this;
    QByteArray key;
    QString why;
    const std::string_view bytes = m_table->recordBytes();
    if (!o.key->key(bytes, x.keyLength(), o.keyDecimals, &key, &why)) {
        fail(QStringLiteral("%1: %2").arg(m_name, why));
        return 0;
    }
    bool ok = true;
    if (o.key->accepts(bytes, &ok, &why) && x.find(key, quint32(recno)))
        return 1;
    // The record has no entry of its own, so the order goes to the next one. With entries "A" and
    // "Z" and a record keyed "M" it stands on "Z" and the result is 2; past "Z" it would be 0.
    return x.seek(key, true).recno == 0 ? 0 : 2;
}

bool DbfWorkArea::rawFirst()
{
    if (!settle())
        return false;
    if (m_listed) {
        m_listPos = 0;
        return !m_list.empty() && standOn(quint32(m_list[0]));
    }
    if (TableIndexes::Order *o = controlling()) {
        o->mover = this;
        return o->order->first() && standOn(o->order->recno());
    }
    // A shared table is refreshed before its record count is used, here and in rawLast(), since
    // others may have appended records.
    if (m_table->isShared())
        m_table->refresh();
    return m_table->recordCount() > 0 && standOn(1);
}

bool DbfWorkArea::rawLast()
{
    if (!settle())
        return false;
    if (m_listed) {
        m_listPos = qint64(m_list.size()) - 1;
        return !m_list.empty() && standOn(quint32(m_list.back()));
    }
    if (TableIndexes::Order *o = controlling()) {
        o->mover = this;
        return o->order->last() && standOn(o->order->recno());
    }
    if (m_table->isShared())
        m_table->refresh();
    return m_table->recordCount() > 0 && standOn(quint32(m_table->recordCount()));
}

bool DbfWorkArea::rawNext()
{
    if (!settle())
        return false;
    if (m_listed) {
        // At the end the position rests one past the last entry, so rawPrev() comes back to that
        // entry: with three entries it goes from 2 to 3 and back to 2.
        if (m_listPos + 1 >= qint64(m_list.size())) {
            m_listPos = qint64(m_list.size());
            return false;
        }
        return standOn(quint32(m_list[size_t(++m_listPos)]));
    }
    if (TableIndexes::Order *o = controlling()) {
        const int at = placeOrder();
        // After 2 the order already stands on the following entry, and calling next() would skip
        // it.
        if (at == 0 || (at == 1 && !o->order->next()))
            return false;
        return standOn(o->order->recno());
    }
    return !m_table->eof() && standOn(quint32(m_table->recNo() + 1));
}

bool DbfWorkArea::rawPrev()
{
    if (!settle())
        return false;
    if (m_listed) {
        // The position rests at -1 before the first entry, from where rawNext() gives entry 0.
        if (m_listPos <= 0) {
            m_listPos = -1;
            return false;
        }
        return standOn(quint32(m_list[size_t(--m_listPos)]));
    }
    if (TableIndexes::Order *o = controlling()) {
        const int at = placeOrder();
        // From past the end, the step back leads to the last entry. Both 1 and 2 need prev(), as
        // the order then stands on the record's entry or on the one after it.
        if (!(at == 0 ? o->order->last() : o->order->prev()))
            return false;
        return standOn(o->order->recno());
    }
    return m_table->recNo() > 1 && standOn(quint32(m_table->recNo() - 1));
}

bool DbfWorkArea::rawGoTo(qint64 recno)
{
    if (!settle())
        return false;
    if (m_listed) {
        // A record outside the list can still be visited; the position then becomes -1 and the
        // next rawNext() starts the list from its beginning. Of duplicates, the first one counts.
        auto it = std::find(m_list.begin(), m_list.end(), recno);
        m_listPos = it == m_list.end() ? -1 : qint64(it - m_list.begin());
    }
    return recno >= 1 && standOn(quint32(recno));
}

void DbfWorkArea::rawPhantom()
{
    if (!settle())
        return;
    // One past the last record is the position without a current record. A list is set past its
    // end too, so rawPrev() gives its last entry.
    m_table->goTo(m_table->recordCount() + 1);
    if (m_listed)
        m_listPos = qint64(m_list.size());
}

bool DbfWorkArea::rawReread()
{
    if (!settle())
        return false;
    return m_table->eof() || standOn(quint32(m_table->recNo()));
}

qint64 DbfWorkArea::recNo() const
{
    return m_table ? m_table->recNo() : 0;
}

qint64 DbfWorkArea::lastRec() const
{
    return m_table ? m_table->recordCount() : 0;
}

int DbfWorkArea::fieldCount() const
{
    return m_table ? m_table->fieldCount() : 0;
}

dbf::Field DbfWorkArea::field(int pos) const
{
    // Field positions count from 1 here and from 0 in the table; get() and put() shift them the
    // same way.
    return m_table ? m_table->field(pos - 1) : dbf::Field();
}

Value DbfWorkArea::get(int pos) const
{
    if (!m_table) {
        fail(QStringLiteral("%1: the work area is closed").arg(m_name));
        return Value();
    }
    Value v = m_table->get(pos - 1);
    // The value is returned even when an error is recorded, and an earlier error is not cleared,
    // so callers must look at the error itself.
    if (!m_table->lastError().isEmpty())
        fail(m_table->lastError());
    return v;
}

bool DbfWorkArea::put(int pos, const Value &value)
{
    clearError();
    if (!m_table)
        return fail(QStringLiteral("%1: the work area is closed").arg(m_name));
    if (!m_table->put(pos - 1, value))
        return fail(m_table->lastError());
    // The change is only marked here; several put() calls on one record are settled together at
    // the next move, search or flush.
    m_changed = true;
    return true;
}

bool DbfWorkArea::isDeleted() const
{
    return m_table && !m_table->eof() && m_table->isDeleted();
}

bool DbfWorkArea::setDeleted(bool deleted)
{
    clearError();
    if (!m_table)
        return fail(QStringLiteral("%1: the work area is closed").arg(m_name));
    if (!m_table->setDeleted(deleted))
        return fail(m_table->lastError());
    m_changed = true;
    return true;
}

int DbfWorkArea::orderCount() const
{
    return m_indexes->count();
}

QString DbfWorkArea::orderName(int n) const
{
    return n >= 1 && n <= m_indexes->count() ? m_indexes->at(n - 1).definition.tagName : QString();
}

bool DbfWorkArea::setOrder(int n)
{
    clearError();
    if (n < 0 || n > m_indexes->count())
        return fail(QStringLiteral("%1: no index order %2").arg(m_name).arg(n));
    // The current record stays where it is; placeOrder() finds its entry in the new order on the
    // next step. Choosing an order, even 0, ends the walk of a record list.
    m_order = n;
    m_listed = false;
    return true;
}

bool DbfWorkArea::seek(const Value &key, bool soft)
{
    clearError();
    TableIndexes::Order *o = controlling();
    if (!o) {
        setFound(false);
        return fail(QStringLiteral("%1: no index order to seek in").arg(m_name));
    }
    const IndexOrder &x = *o->order;
    QByteArray bytes;
    switch (key.kind()) {
    case Value::Kind::Text: {
        // Names and codes fit a key: encoded on the stack, not in a new array.
        const QString &text = key.text();
        if (text.size() <= IndexOrder::MaxKeyLength) {
            // Cp852 takes one byte a character, so a text within the limit fits. The view into
            // this buffer is valid only until seekBytes() returns.
            char buffer[IndexOrder::MaxKeyLength];
            const qsizetype n = encodeInto(CodePage::Cp852, text, buffer, text.size());
            return seekBytes(QByteArrayView(buffer, n), soft);
        }
        bytes = encode(CodePage::Cp852, text);
        break;
    }
    case Value::Kind::Number:
        // Keys are compared as bytes, so the number must be written with the width and decimals of
        // this order's keys.
        bytes = str(key.number(), x.keyLength(), o->keyDecimals).toLatin1();
        break;
    case Value::Kind::Date:
        bytes = dtos(key.date()).toLatin1();
        break;
    case Value::Kind::Logical:
        bytes = key.logical() ? "T" : "F";
        break;
    default:
        setFound(false);
        return fail(QStringLiteral("%1: cannot seek the value %2").arg(m_name, key.toDisplay()));
    }
    return seekBytes(bytes, soft);
}

bool DbfWorkArea::seekKey(const QByteArray &key, bool soft)
{
    return seekBytes(key, soft);
}

// Leaves the area in one of three states: on a match with found set, on the next visible entry
// with found unset after a soft miss, or on the phantom record at eof.
bool DbfWorkArea::seekBytes(QByteArrayView key, bool soft)
{
    clearError();
    setFound(false);
    TableIndexes::Order *o = controlling();
    if (!o)
        return fail(QStringLiteral("%1: no index order to seek in").arg(m_name));
    if (!settle())
        return false;
    IndexOrder &x = *o->order;
    const IndexOrder::SeekResult r = x.seek(key, soft);
    o->mover = this;
    if (!x.errorText().isEmpty())
        fail(QStringLiteral("%1: %2").arg(m_name, x.errorText()));
    setBof(false);
    if (r.recno == 0 || !standOn(r.recno)) {
        rawPhantom();
        setEof(true);
        return false;
    }
    setEof(false);
    bool hit = r.found;
    // The entry found may be a hidden record. The next visible one is still a hit if its key
    // begins with the sought bytes: for "AB" with "ABC" hidden, "ABD" counts but "AC" does not.
    if (!isVisible()) {
        if (!skipHidden(true)) {
            rawPhantom();
            setEof(true);
            return false;
        }
        hit = hit && placeOrder() == 1 && x.key().startsWith(key);
    }
    if (!hit && !soft) {
        rawPhantom();
        setEof(true);
    }
    setFound(hit);
    return hit;
}

bool DbfWorkArea::createIndex(const OrderDefinition &definition)
{
    clearError();
    if (!settle())
        return false;
    QString why;
    const int n = m_indexes->create(*m_table, definition, &why);
    if (n < 0)
        return fail(why);
    // create() counts from 0 and reports failure with a negative number, while order numbers start
    // at 1.
    m_order = n + 1;
    m_listed = false;
    return true;
}

void DbfWorkArea::setRecordList(std::vector<qint64> recnos)
{
    m_list = std::move(recnos);
    m_listed = true;
    // The table is not moved here; -1 makes the first rawNext() take entry 0.
    m_listPos = -1;
}

bool DbfWorkArea::lockedElsewhere(qint64 recno) const
{
    for (const dbf::DbfTable *h : m_indexes->handles())
        if (h != m_table.get() && h->isShared() && h->isLocked(recno))
            return true;
    return false;
}

bool DbfWorkArea::lock()
{
    return lockWait(std::chrono::milliseconds(0));
}

bool DbfWorkArea::lockWait(std::chrono::milliseconds timeout)
{
    clearError();
    if (!m_table || m_table->eof())
        return fail(QStringLiteral("%1: no current record to lock").arg(m_name));
    if (!settle())
        return false;
    // Waiting for another work area of this very program would never end.
    if (lockedElsewhere(recNo()))
        return fail(QStringLiteral("%1: record %2 is locked by another work area").arg(m_name).arg(recNo()));
    // A zero timeout, as lock() passes it, takes the call that does not wait.
    const bool ok =
        timeout.count() == 0 ? m_table->lockRecord(recNo()) : m_table->lockRecordWait(recNo(), timeout);
    return ok || fail(m_table->lastError());
}

bool DbfWorkArea::unlock()
{
    clearError();
    if (!m_table)
        return true;
    m_changed = false;
    if (!m_table->unlockAll())
        return fail(m_table->lastError());
    QString why;
    if (!takeIndexError())
        return false;
    return m_indexes->flush(&why) || fail(why);
}

bool DbfWorkArea::isLocked() const
{
    return m_table && !m_table->eof() && m_table->isLocked(recNo());
}

bool DbfWorkArea::appendLocked()
{
    clearError();
    if (!m_table)
        return fail(QStringLiteral("%1: the work area is closed").arg(m_name));
    if (!settle())
        return false;
    if (!m_table->appendLocked())
        return fail(m_table->lastError());
    // Marked as changed so that the new record reaches the index orders at the next settle().
    m_changed = true;
    setEof(false);
    setBof(false);
    // The new record joins the list as its last entry, so the walk can come back to it.
    if (m_listed) {
        m_list.push_back(recNo());
        m_listPos = qint64(m_list.size()) - 1;
    }
    return true;
}

bool DbfWorkArea::flush()
{
    clearError();
    if (!m_table)
        return true;
    if (!settle())
        return false;
    if (!m_table->flush())
        return fail(m_table->lastError());
    QString why;
    return takeIndexError() && (m_indexes->flush(&why) || fail(why));
}

bool DbfWorkArea::close()
{
    if (!m_table)
        return true;
    clearError();
    m_changed = false;
    bool ok = m_table->unlockAll() && m_table->close();
    if (!ok)
        fail(m_table->lastError());
    // The indexes keep plain pointers to their handles, so this one must be taken out before the
    // table is destroyed.
    m_indexes->detach(m_table.get());
    m_table.reset();
    QString why;
    if (!takeIndexError())
        ok = false;
    // The indexes are flushed even after an earlier failure, which still makes the result false.
    if (!m_indexes->flush(&why))
        ok = fail(why);
    return ok;
}

} // namespace kl
