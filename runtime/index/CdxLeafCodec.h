#pragma once

#include "runtime/index/IndexNode.h"

namespace kl::detail {

// The compressed leaf node of a compact CDX tag. After 24 bytes of fields,
// one packed little-endian number per key (record number, count of leading
// bytes shared with the key before, count of trailing blanks) grows from
// the front; the rest of each key grows from the end of the node.
class CdxLeafCodec {
public:
    static constexpr int NodeSize = 512;
    static constexpr int DataSize = NodeSize - 24;

    // The node's keys are kept mapped through toSort; the file's bytes are
    // mapped back through toRaw (both null for keys kept as they are).
    CdxLeafCodec(int keyLength, char fill, const uchar *toSort = nullptr, const uchar *toRaw = nullptr);

    // Bytes the keys [from, to) of n take as one leaf; fits when <= DataSize.
    int size(const IndexNode &n, int from, int to) const;
    // Trailing blanks (or NULs) of a key.
    int trailing(const char *key) const;
    // Bytes of the key a leaf stores after `previous` (null for the first
    // key of a leaf), given both keys' trailing counts.
    int stored(const char *previous, int previousTrail, const char *key, int trail) const;
    // Keeps track of the size of a leaf filled one key at a time.
    class Sizer {
    public:
        explicit Sizer(const CdxLeafCodec &codec) : m_codec(codec) {}
        // The size with one more key of `stored` bytes.
        int with(int stored, quint32 recno) const;
        void add(int stored, quint32 recno);
        void clear();

    private:
        const CdxLeafCodec &m_codec;
        int m_count = 0;
        int m_stored = 0;
        quint32 m_maxRecno = 0;
    };

    // Fills the node's bytes: attribute, count, siblings, fields and keys.
    // The keys must fit.
    void encode(const IndexNode &n, int from, int to, bool root, quint32 left, quint32 right,
                char *raw) const;
    void encode(const IndexNode &n, bool root, char *raw) const
    {
        encode(n, 0, n.count(), root, n.left, n.right, raw);
    }
    // Decodes a leaf read from page; throws IndexFailure when its fields or
    // keys do not hold together.
    void decode(const char *raw, quint32 page, IndexNode &n) const;

private:
    int shared(const char *previous, int previousTrail, const char *key, int trail) const;
    int packedBytes(quint32 maxRecno) const;

    int m_keyLength;
    char m_fill;
    const uchar *m_toSort;
    const uchar *m_toRaw;
    int m_countBits;
};

} // namespace kl::detail
