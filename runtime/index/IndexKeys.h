#pragma once

#include "runtime/Export.h"
#include "runtime/index/KeyCollation.h"

#include <QByteArrayView>

#include <vector>

namespace kl {

// The (key, record number) pairs a bulk build starts from, each key padded
// to the same width so that they sort and copy as fixed-size records.
class KL_EXPORT IndexKeys {
public:
    explicit IndexKeys(int keyLength, char pad = ' ');

    int keyLength() const { return m_keyLength; }
    qsizetype size() const { return qsizetype(m_recnos.size()); }
    void reserve(qsizetype count);
    // A shorter key is padded, a longer one cut to the key length.
    void append(QByteArrayView key, quint32 recno);
    const char *key(qsizetype i) const { return m_keys.data() + i * m_keyLength; }
    quint32 recno(qsizetype i) const { return m_recnos[size_t(i)]; }

    // The pairs in index order: by key under the collation, equal keys by
    // record number; with unique, only the first record of each key. Large
    // sets are sorted by a few threads at once.
    IndexKeys sorted(KeyCollation collation, bool unique) const;

private:
    int m_keyLength;
    char m_pad;
    std::vector<char> m_keys;
    std::vector<quint32> m_recnos;
};

} // namespace kl
