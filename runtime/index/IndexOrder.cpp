#include "runtime/index/IndexOrder.h"

#include "runtime/index/IndexFailure.h"

#include <algorithm>
#include <cstring>

namespace kl {

using detail::IndexFailure;

IndexOrder::IndexOrder(IndexSpec spec, KeyCollation collation)
    : m_spec(std::move(spec)), m_collation(collation), m_toSort(collationWeights(collation)),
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
    treeReset();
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
        treeReset();
    return positioned;
}

QByteArray IndexOrder::sortKey(QByteArrayView key) const
{
    QByteArray full(key.data(), std::min<qsizetype>(key.size(), m_spec.keyLength));
    if (full.size() < m_spec.keyLength)
        full.append(m_spec.keyLength - full.size(), padByte());
    mapKey(m_toSort, full.constData(), full.data(), full.size());
    return full;
}

bool IndexOrder::first()
{
    return guarded([&] { return settle(m_spec.descending ? treeLast() : treeFirst()); }, false);
}

bool IndexOrder::last()
{
    return guarded([&] { return settle(m_spec.descending ? treeFirst() : treeLast()); }, false);
}

bool IndexOrder::next()
{
    if (!m_positioned)
        return false;
    return guarded([&] { return settle(m_spec.descending ? treePrev() : treeNext()); }, false);
}

bool IndexOrder::prev()
{
    if (!m_positioned)
        return false;
    return guarded([&] { return settle(m_spec.descending ? treeNext() : treePrev()); }, false);
}

IndexOrder::SeekResult IndexOrder::seek(QByteArrayView key, bool soft)
{
    // Keys are at most a few hundred bytes: no allocation for the one sought.
    char sought[MaxKeyLength];
    const int length = int(std::min<qsizetype>(key.size(), std::min(m_spec.keyLength, MaxKeyLength)));
    mapKey(m_toSort, key.data(), sought, length);
    return guarded(
        [&] {
            bool on;
            if (m_spec.descending) {
                // The first entry of a descending walk is the last one that
                // matches in the ascending tree.
                on = treeBound(sought, length, true) ? treePrev() : treeLast();
            } else {
                on = treeBound(sought, length, false);
            }
            const bool found = on && std::memcmp(treeKey(), sought, size_t(length)) == 0;
            if (!found && !soft)
                on = false;
            settle(on);
            return SeekResult{found, on ? treeRecno() : 0};
        },
        SeekResult{});
}

bool IndexOrder::find(QByteArrayView key, quint32 recno)
{
    const QByteArray full = sortKey(key);
    return guarded([&] { return settle(treeFind(full.constData(), recno)); }, false);
}

QByteArray IndexOrder::key() const
{
    if (!m_positioned)
        return QByteArray();
    QByteArray raw(treeKey(), m_spec.keyLength);
    mapKey(m_toRaw, raw.constData(), raw.data(), raw.size());
    return raw;
}

quint32 IndexOrder::recno() const
{
    return m_positioned ? treeRecno() : 0;
}

bool IndexOrder::insert(QByteArrayView key, quint32 recno)
{
    const QByteArray full = sortKey(key);
    return guarded(
        [&] {
            settle(false);
            if (recno == 0)
                detail::failIo(QStringLiteral("record number 0 cannot be indexed"));
            if (m_spec.unique && treeBound(full.constData(), m_spec.keyLength, false) &&
                std::memcmp(treeKey(), full.constData(), size_t(m_spec.keyLength)) == 0) {
                treeReset();
                return false;
            }
            const bool stored = treeInsert(full.constData(), recno);
            treeReset();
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
            const bool removed = treeRemove(full.constData(), recno);
            treeReset();
            return removed;
        },
        false);
}

bool IndexOrder::build(const IndexKeys &keys)
{
    // A damaged order is exactly what gets rebuilt.
    clearFailure();
    settle(false);
    if (keys.keyLength() != m_spec.keyLength) {
        m_error = QStringLiteral("index file %1: keys of %2 bytes given to an order of %3-byte keys")
                      .arg(fileName())
                      .arg(keys.keyLength())
                      .arg(m_spec.keyLength);
        return false;
    }
    try {
        m_error = treeBuild(keys);
    } catch (const IndexFailure &failure) {
        setFailure(failure);
    }
    return m_error.isEmpty();
}

qint64 IndexOrder::count()
{
    return guarded([&] { return treeCount(); }, qint64(-1));
}

bool IndexOrder::flush()
{
    return guarded(
        [&] {
            treeFlush();
            return true;
        },
        false);
}

bool IndexOrder::verify()
{
    return guarded(
        [&] {
            settle(false);
            treeVerify();
            return true;
        },
        false);
}

} // namespace kl
