#pragma once

#include "runtime/Export.h"
#include "runtime/index/IndexKeys.h"
#include "runtime/index/IndexLayout.h"
#include "runtime/index/KeyCollation.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace kl {

namespace detail {
struct IndexFailure;
class IndexTree;
} // namespace detail

// One index order over (key bytes, record number) pairs, whatever file
// format keeps it: the NTX file of one key or a tag of a CDX compound file.
// Keys are compared under the collation the order was opened with; equal
// keys go by record number. Inside, the tree holds every key mapped through
// the collation's weights, so that keys compare as plain bytes; they are
// mapped back where they leave it (key(), the file).
//
// The order has a position (its current entry) that first, last, next, prev
// and seek move; insert and remove leave it unpositioned, to be set again
// with find. A descending order walks its keys from the last.
//
// Nothing throws. A call that fails returns false (or not found) and leaves
// the reason in errorText(); when the file itself is damaged, isDamaged()
// stays true and every later call fails the same way, so that the caller
// rebuilds the order from its table.
//
// One thread at a time. Pages read stay in memory while the order is open
// and are not read again when another program changes the file: whoever
// shares the file under locks opens the order again after the others
// wrote.
class KL_EXPORT IndexOrder {
public:
    // Longer than the longest key of either format.
    static constexpr int MaxKeyLength = 256;

    struct SeekResult {
        bool found = false;
        // The record the order now stands on, 0 when past the end.
        quint32 recno = 0;
    };

    IndexOrder(const IndexOrder &) = delete;
    IndexOrder &operator=(const IndexOrder &) = delete;
    virtual ~IndexOrder();

    virtual QString fileName() const = 0;
    const IndexLayout &layout() const { return m_layout; }
    QString tagName() const { return m_layout.tagName; }
    QString keyExpression() const { return m_layout.keyExpression; }
    QString forExpression() const { return m_layout.forExpression; }
    int keyLength() const { return m_layout.keyLength; }
    bool isUnique() const { return m_layout.unique; }
    bool isDescending() const { return m_layout.descending; }
    KeyCollation collation() const { return m_collation; }

    bool first();
    bool last();
    bool next();
    bool prev();
    // Stands on the first entry whose key begins with `key` (a key shorter
    // than the key length matches as a prefix). Not found: with soft, on the
    // first entry after the sought key, else past the end.
    SeekResult seek(QByteArrayView key, bool soft = false);
    // Stands on exactly this pair; false when the order lacks it.
    bool find(QByteArrayView key, quint32 recno);
    bool isPositioned() const { return m_positioned; }
    QByteArray key() const;
    quint32 recno() const;

    // False when the pair was not stored: a unique order already holds the
    // key, or the pair is there already (errorText() stays empty), or the
    // call failed.
    bool insert(QByteArrayView key, quint32 recno);
    // False when the order lacks the pair (errorText() stays empty) or the
    // call failed.
    bool remove(QByteArrayView key, quint32 recno);
    // Rebuilds the order from the pairs: the file is written anew and
    // replaces the old one whole.
    bool build(const IndexKeys &keys);
    // Number of entries, -1 when the count failed.
    qint64 count();
    // Writes the changed pages and the header.
    bool flush();
    // Reads the whole tree and checks every page, the order of all keys and
    // the links between pages.
    bool verify();

    bool isDamaged() const { return m_damaged; }
    QString errorText() const { return m_error; }

protected:
    IndexOrder(IndexLayout layout, KeyCollation collation);

    // The format's tree, which the order walks and changes; set once by the
    // format, which owns it.
    void setTree(detail::IndexTree *tree) { m_tree = tree; }
    // Writes the order anew from the pairs; returns an error text, empty on
    // success. May throw detail::IndexFailure.
    virtual QString rebuild(const IndexKeys &keys) = 0;
    // Byte a short key is padded with.
    virtual char padByte() const { return ' '; }

    void setLayout(const IndexLayout &layout) { m_layout = layout; }
    // Byte to weight and back, null for Bytes.
    const uchar *toSort() const { return m_toSort; }
    const uchar *toRaw() const { return m_toRaw; }
    // Marks the order damaged from outside a call (when the file it lives in
    // fails).
    void setFailure(const detail::IndexFailure &failure);
    void clearFailure();

private:
    template <class F> auto guarded(F f, decltype(f()) failed) -> decltype(f());
    bool settle(bool positioned);
    // The key padded to the key length, mapped.
    QByteArray sortKey(QByteArrayView key) const;

    detail::IndexTree *m_tree = nullptr;
    IndexLayout m_layout;
    KeyCollation m_collation;
    const uchar *m_toSort;
    const uchar *m_toRaw;
    bool m_positioned = false;
    bool m_damaged = false;
    QString m_error;
};

} // namespace kl
