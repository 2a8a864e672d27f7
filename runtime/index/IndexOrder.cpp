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

template <class F> auto IndexOrder::guarded(F f, decltype(f()) failed) -> decltype(f())
{
    if (m_damaged)
        return failed;
    m_error.clear();
    try {
        return f();
    } catch (const IndexFailure &failure) {
        setFailure(failure);
        return failed;
    }
}

void IndexOrder::setFailure(const IndexFailure &failure)
{
    m_error = detail::failureMessage(fileName(), failure);
    if (failure.damaged)
        m_damaged = true;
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
    m_positioned = positioned;
    if (!positioned)
        m_tree->reset();
    return positioned;
}

QByteArray IndexOrder::sortKey(QByteArrayView key) const
{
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
    const int length = int(std::min<qsizetype>(key.size(), std::min(m_layout.keyLength, MaxKeyLength)));
    mapKey(m_toSort, key.data(), sought, length);
    return guarded(
        [&] {
            bool on;
            if (m_layout.descending) {
                // The first entry of a descending walk is the last one that
                // matches in the ascending tree.
                on = m_tree->bound(sought, length, true) ? m_tree->prev() : m_tree->last();
            } else {
                on = m_tree->bound(sought, length, false);
            }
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
                m_tree->reset();
                return false;
            }
            const bool stored = m_tree->insert(full.constData(), recno);
            m_tree->reset();
            return stored;
        },
        false);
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
        false);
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
            settle(false);
            m_tree->verify();
            return true;
        },
        false);
}

} // namespace kl
