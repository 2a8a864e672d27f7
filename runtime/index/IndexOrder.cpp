/*
 * Runs the operations of one index order on the format's tree, turning thrown failures into return
 * values and an error text. Calls that read or change the tree mostly pass a lambda to guarded,
 * which runs it directly or, for a shared file, through sharedRead or sharedWrite with the locking
 * and reloading these need. Keys are mapped to weights on the way in and back to bytes on the way
 * out. Descending orders use the same ascending tree and swap the directions. m_positioned says
 * whether the tree's current entry may be read, and settle keeps the two in step.
 */
#include "runtime/index/IndexOrder.h"

#include "runtime/index/IndexFailure.h"
#include "runtime/index/IndexTree.h"

#include <algorithm>
#include <cstring>

namespace kl {

using detail::IndexFailure;

IndexOrder::IndexOrder(IndexLayout layout, KeyCollation collation)
    : m_layout(std::move(layout)), m_collation(collation), m_toSort(collationWeights(collation)),
      m_toRaw(collationBytes(collation))
{
}

IndexOrder::~IndexOrder() = default;

namespace {

// Ends the call on the file however it leaves: the lock goes.
struct CallOnFile {
    detail::IndexFile &file;
    ~CallOnFile() { file.endCall(); }
};

} // namespace

template <class F> auto IndexOrder::guarded(F f, decltype(f()) failed, Access access) -> decltype(f())
{
    // Returning before the error text is cleared keeps the reason of the failure that damaged the
    // order.
    if (m_damaged)
        return failed;
    m_error.clear();
    try {
        // Inside an update the file is this program's alone until it ends.
        if (!m_shared || access == Access::Direct || m_tree->file().inUpdate())
            return f();
        return access == Access::Read ? sharedRead(f) : sharedWrite(f);
    } catch (const IndexFailure &failure) {
        // When beginUpdate fails after taking the lock, no CallOnFile is there to release it, so
        // the call is ended here. While the file is in an update the lock has to stay, because
        // endUpdate lets it go.
        if (m_shared) {
            m_tree->discard();
            if (!m_tree->file().inUpdate())
                m_tree->file().endCall();
        }
        setFailure(failure);
        return failed;
    }
}

bool IndexOrder::beginUpdate()
{
    // An order enters the file's update once, however often this is called, so a single endUpdate
    // always matches it. If another order of the file has already begun, the lock and the mark are
    // in place and this one only joins.
    if (!m_shared || m_inUpdate)
        return !m_damaged;
    return guarded(
        [&] {
            detail::IndexFile &file = m_tree->file();
            if (file.isReadOnly())
                detail::failIo(QStringLiteral("the file is open for reading only"));
            if (!file.inUpdate()) {
                file.lock(true);
                if (file.changed())
                    reload();
                m_tree->markUpdating();
            }
            file.enterUpdate();
            m_inUpdate = true;
            return true;
        },
        false, Access::Direct);
}

bool IndexOrder::endUpdate()
{
    if (!m_inUpdate)
        return !m_damaged;
    m_inUpdate = false;
    detail::IndexFile &file = m_tree->file();
    if (!file.leaveUpdate())
        return !m_damaged;
    // The last order of the file to end writes every change and lets go,
    // also when this order failed meanwhile.
    CallOnFile call{file};
    try {
        m_tree->flush();
    } catch (const IndexFailure &failure) {
        m_tree->discard();
        setFailure(failure);
        return false;
    }
    return !m_damaged;
}

template <class F> auto IndexOrder::sharedRead(F &f) -> decltype(f())
{
    detail::IndexFile &file = m_tree->file();
    CallOnFile call{file};
    if (!file.changed()) {
        // Pages already read answer most calls: the lock is taken only when
        // one must come from the file.
        file.setLazy(true);
        try {
            // The lambda can be cut short by IndexRestart and run again from its start after the
            // reload, so it must not depend on anything a half-finished first run left behind.
            // Since settle comes after the move in a walk, m_positioned still holds then, and
            // reload can mark the old entry stale.
            return f();
        } catch (const detail::IndexRestart &) {
        }
        file.setLazy(false);
    } else {
        file.lock(false);
    }
    reload();
    return f();
}

template <class F> auto IndexOrder::sharedWrite(F &f) -> decltype(f())
{
    detail::IndexFile &file = m_tree->file();
    if (file.isReadOnly())
        detail::failIo(QStringLiteral("the file is open for reading only"));
    CallOnFile call{file};
    file.lock(true);
    if (file.changed())
        reload();
    auto result = f();
    // The flush has to happen while the lock is still held. If it throws, the result is lost and
    // guarded returns the failed value, even though the change had succeeded in memory.
    m_tree->flush();
    return result;
}

void IndexOrder::reload()
{
    m_tree->reload();
    if (m_positioned)
        m_tree->markStale();
}

void IndexOrder::setShared(bool shared)
{
    // What was kept in memory goes to the file first.
    flush();
    m_shared = shared;
    if (m_damaged)
        return;
    // An order kept open between two uses of its table may have been
    // changed by another program meanwhile.
    try {
        detail::IndexFile &file = m_tree->file();
        if (file.changed()) {
            CallOnFile call{file};
            file.lock(false);
            reload();
        }
    } catch (const IndexFailure &failure) {
        m_tree->discard();
        setFailure(failure);
    }
}

void IndexOrder::setFailure(const IndexFailure &failure)
{
    m_error = detail::failureMessage(fileName(), failure);
    if (failure.damaged)
        m_damaged = true;
    // From here key() gives an empty array and recno() gives 0, until a later call finds a
    // position again. The tree may still be null, as the format sets it after construction.
    m_positioned = false;
    if (m_tree)
        m_tree->reset();
}

void IndexOrder::clearFailure()
{
    m_damaged = false;
    m_error.clear();
}

bool IndexOrder::settle(bool positioned)
{
    // Every move of the position ends here, so that an order without a position never leaves the
    // tree standing on an entry.
    m_positioned = positioned;
    if (!positioned)
        m_tree->reset();
    return positioned;
}

QByteArray IndexOrder::sortKey(QByteArrayView key) const
{
    // Cuts a long key and pads a short one before mapping, so the padding gets its weight like any
    // other byte. With a key length of 10, "ABC" gets seven pad bytes and then all ten are mapped.
    QByteArray full(key.data(), std::min<qsizetype>(key.size(), m_layout.keyLength));
    if (full.size() < m_layout.keyLength)
        full.append(m_layout.keyLength - full.size(), padByte());
    mapKey(m_toSort, full.constData(), full.data(), full.size());
    return full;
}

bool IndexOrder::first()
{
    return guarded([&] { return settle(m_layout.descending ? m_tree->last() : m_tree->first()); }, false);
}

bool IndexOrder::last()
{
    return guarded([&] { return settle(m_layout.descending ? m_tree->first() : m_tree->last()); }, false);
}

bool IndexOrder::next()
{
    // Without a position the tree is not touched and an earlier error text stays.
    if (!m_positioned)
        return false;
    return guarded([&] { return settle(m_layout.descending ? m_tree->prev() : m_tree->next()); }, false);
}

bool IndexOrder::prev()
{
    if (!m_positioned)
        return false;
    return guarded([&] { return settle(m_layout.descending ? m_tree->next() : m_tree->prev()); }, false);
}

IndexOrder::SeekResult IndexOrder::seek(QByteArrayView key, bool soft)
{
    // Keys are at most a few hundred bytes: no allocation for the one sought.
    char sought[MaxKeyLength];
    // The key is not padded here, unlike in find and insert: only the bytes given are compared,
    // which makes a short key match as a prefix.
    const int length = int(std::min<qsizetype>(key.size(), std::min(m_layout.keyLength, MaxKeyLength)));
    mapKey(m_toSort, key.data(), sought, length);
    return guarded(
        [&] {
            bool on;
            // Take the tree A, B, B, C. A descending seek for B gets the bound after the last B,
            // which is C, and steps back to the second B. A seek for C has nothing after it, so
            // the tree's last entry is taken. If the key is missing, the same step lands on the
            // next smaller key, which is what a soft seek wants.
            if (m_layout.descending) {
                // The first entry of a descending walk is the last one that
                // matches in the ascending tree.
                on = m_tree->bound(sought, length, true) ? m_tree->prev() : m_tree->last();
            } else {
                on = m_tree->bound(sought, length, false);
            }
            // An empty key compares zero bytes, so any entry the tree stands on counts as found.
            const bool found = on && std::memcmp(m_tree->key(), sought, size_t(length)) == 0;
            if (!found && !soft)
                on = false;
            settle(on);
            return SeekResult{found, on ? m_tree->recno() : 0};
        },
        SeekResult{});
}

bool IndexOrder::find(QByteArrayView key, quint32 recno)
{
    const QByteArray full = sortKey(key);
    return guarded([&] { return settle(m_tree->find(full.constData(), recno)); }, false);
}

QByteArray IndexOrder::key() const
{
    if (!m_positioned)
        return QByteArray();
    QByteArray raw(m_tree->key(), m_layout.keyLength);
    mapKey(m_toRaw, raw.constData(), raw.data(), raw.size());
    return raw;
}

quint32 IndexOrder::recno() const
{
    return m_positioned ? m_tree->recno() : 0;
}

bool IndexOrder::insert(QByteArrayView key, quint32 recno)
{
    const QByteArray full = sortKey(key);
    return guarded(
        [&] {
            settle(false);
            if (recno == 0)
                detail::failIo(QStringLiteral("record number 0 cannot be indexed"));
            if (m_layout.unique && m_tree->bound(full.constData(), m_layout.keyLength, false) &&
                std::memcmp(m_tree->key(), full.constData(), size_t(m_layout.keyLength)) == 0) {
                // The search for an equal key left the tree on an entry, while the order counts as
                // unpositioned since settle(false). The reset brings them together again.
                m_tree->reset();
                return false;
            }
            const bool stored = m_tree->insert(full.constData(), recno);
            m_tree->reset();
            return stored;
        },
        false, Access::Write);
}

bool IndexOrder::remove(QByteArrayView key, quint32 recno)
{
    const QByteArray full = sortKey(key);
    return guarded(
        [&] {
            settle(false);
            const bool removed = m_tree->remove(full.constData(), recno);
            m_tree->reset();
            return removed;
        },
        false, Access::Write);
}

bool IndexOrder::build(const IndexKeys &keys)
{
    // A damaged order is exactly what gets rebuilt.
    clearFailure();
    settle(false);
    if (keys.keyLength() != m_layout.keyLength) {
        m_error = QStringLiteral("index file %1: keys of %2 bytes given to an order of %3-byte keys")
                      .arg(fileName())
                      .arg(keys.keyLength())
                      .arg(m_layout.keyLength);
        return false;
    }
    try {
        m_error = rebuild(keys);
    } catch (const IndexFailure &failure) {
        setFailure(failure);
    }
    return m_error.isEmpty();
}

qint64 IndexOrder::count()
{
    return guarded([&] { return m_tree->count(); }, qint64(-1));
}

bool IndexOrder::flush()
{
    return guarded(
        [&] {
            m_tree->flush();
            return true;
        },
        false);
}

bool IndexOrder::verify()
{
    return guarded(
        [&] {
            // The tree's check returns nothing that is used: a fault has to arrive as an
            // IndexFailure, which guarded turns into false and an error text.
            settle(false);
            m_tree->verify();
            return true;
        },
        false);
}

} // namespace kl
