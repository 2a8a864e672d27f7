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
// One thread at a time. Pages read stay in memory while the order is open.
// An order shared with other programs (setShared) coordinates with them
// through the file: a call that reads holds the file's shared lock while it
// reads pages, one that changes the order holds the exclusive lock and
// writes the change through before it lets go, and either first drops what
// it read before when another program changed the file since (a walk then
// goes on from the entry it stood on). A change cut short (the program
// killed while it wrote) leaves a mark that makes the file damaged.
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

    // Whether other programs may use the file at the same time; not shared,
    // changes stay in memory until flush.
    void setShared(bool shared);
    bool isShared() const { return m_shared; }
    // Shared: from here to endUpdate() the file stays locked for this order
    // alone and marked as being changed, and the changes meanwhile (of any
    // order of the file) reach it together at the end; a program that dies
    // before leaves the file damaged. Several orders of one file nest. Not
    // shared, both do nothing.
    bool beginUpdate();
    bool endUpdate();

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
    enum class Access { Read, Write, Direct };
    template <class F> auto guarded(F f, decltype(f()) failed, Access access = Access::Read) -> decltype(f());
    template <class F> auto sharedRead(F &f) -> decltype(f());
    template <class F> auto sharedWrite(F &f) -> decltype(f());
    // Under the lock, after another program changed the file.
    void reload();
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
    bool m_shared = false;
    bool m_inUpdate = false;
    QString m_error;
};

} // namespace kl
