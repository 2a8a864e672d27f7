/*
 * Packs a run of index keys into one 512-byte leaf and unpacks it again. A key loses its trailing
 * fill bytes and the leading bytes it shares with the key before it; the rest is written from the
 * end of the node downwards, while a fixed-width entry with the record number and both counts goes
 * in at the front. Measuring and writing rely on the same two counts, so a size worked out
 * beforehand matches what encode produces. Decoding must run front to back, since a key may borrow
 * bytes from the one before it.
 */
#include "runtime/index/CdxLeafCodec.h"

#include "runtime/index/IndexFailure.h"
#include "runtime/index/KeyCollation.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace kl::detail {

namespace {

// Counts the bits up to the highest one set: 10 gives 4, 255 gives 8 and 0 gives 0.
int bitsFor(quint64 value)
{
    int bits = 0;
    while (value) {
        ++bits;
        value >>= 1;
    }
    return bits;
}

constexpr int AtAttributes = 0, AtCount = 2, AtLeft = 4, AtRight = 8, AtFree = 12, AtRecnoMask = 14,
              AtDupMask = 18, AtTrailMask = 19, AtRecnoBits = 20, AtDupBits = 21, AtTrailBits = 22,
              AtPackedBytes = 23, AtPacked = 24;

} // namespace

// Both counts get the same width, taken from the key length because either can be as large as the
// whole key: 10-byte keys need 4 bits for each.
CdxLeafCodec::CdxLeafCodec(int keyLength, char fill, const uchar *toSort, const uchar *toRaw)
    : m_keyLength(keyLength), m_fill(fill), m_toSort(toSort), m_toRaw(toRaw),
      m_countBits(bitsFor(quint64(keyLength)))
{
}

// Both counts go eight bytes at a time: a bulk build runs them for every key.
int CdxLeafCodec::trailing(const char *key) const
{
    // The fill repeated in all eight bytes, so one comparison tests eight key bytes.
    const quint64 fills = 0x0101010101010101ull * uchar(m_fill);
    int n = 0;
    for (quint64 w; n + 8 <= m_keyLength; n += 8) {
        std::memcpy(&w, key + m_keyLength - n - 8, 8);
        if (w != fills)
            break;
    }
    // Settles the word that differed, or the last few bytes, one by one. A key made only of fill
    // gives m_keyLength.
    while (n < m_keyLength && key[m_keyLength - 1 - n] == m_fill)
        ++n;
    return n;
}

int CdxLeafCodec::shared(const char *previous, int previousTrail, const char *key, int trail) const
{
    // Only bytes the key before really stores are shared, so that a reader
    // that keeps the previous key without its trailing blanks agrees.
    const int limit = m_keyLength - std::max(trail, previousTrail);
    int n = 0;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    for (quint64 a, b; n + 8 <= limit; n += 8) {
        std::memcpy(&a, previous + n, 8);
        std::memcpy(&b, key + n, 8);
        // On a little-endian machine the first differing byte holds the lowest set bit of a ^ b: a
        // difference of 0x500000 has 20 zero bits below it, and 20 >> 3 gives byte 2.
        if (a != b)
            return n + (__builtin_ctzll(a ^ b) >> 3);
    }
#endif
    while (n < limit && previous[n] == key[n])
        ++n;
    return n;
}

int CdxLeafCodec::stored(const char *previous, int previousTrail, const char *key, int trail) const
{
    // With 10-byte blank-filled keys, SMITH after SMART has 5 trailing blanks and shares SM, so 10
    // - 5 - 2 = 3 bytes are stored.
    return m_keyLength - trail - (previous ? shared(previous, previousTrail, key, trail) : 0);
}

int CdxLeafCodec::packedBytes(quint32 maxRecno) const
{
    // Three bytes at least, as other writers use for small tables.
    return std::max(3, (bitsFor(maxRecno) + 2 * m_countBits + 7) / 8);
}

int CdxLeafCodec::Sizer::with(int stored, quint32 recno) const
{
    // The entry width depends on the largest record number and applies to the whole leaf, so one
    // large number can widen the entries already counted. With 10-byte keys, 65535 still fits
    // 3-byte entries while 65536 needs 4, which costs a byte for each key in the leaf.
    return (m_count + 1) * m_codec.packedBytes(std::max(m_maxRecno, recno)) + m_stored + stored;
}

void CdxLeafCodec::Sizer::add(int stored, quint32 recno)
{
    m_stored += stored;
    m_maxRecno = std::max(m_maxRecno, recno);
    ++m_count;
}

void CdxLeafCodec::Sizer::clear()
{
    m_count = 0;
    m_stored = 0;
    m_maxRecno = 0;
}

int CdxLeafCodec::size(const IndexNode &n, int from, int to) const
{
    Sizer sizer(*this);
    int total = 0;
    int previousTrail = 0;
    for (int i = from; i < to; ++i) {
        const int trail = trailing(n.key(i, m_keyLength));
        const int s = stored(i > from ? n.key(i - 1, m_keyLength) : nullptr, previousTrail,
                             n.key(i, m_keyLength), trail);
        // The total is taken with the current key included, so the last round covers the whole
        // range; an empty range gives 0.
        total = sizer.with(s, n.recnos[size_t(i)]);
        sizer.add(s, n.recnos[size_t(i)]);
        previousTrail = trail;
    }
    return total;
}

void CdxLeafCodec::encode(const IndexNode &n, int from, int to, bool root, quint32 left, quint32 right,
                          char *raw) const
{
    std::memset(raw, 0, NodeSize);
    quint32 maxRecno = 0;
    for (int i = from; i < to; ++i)
        maxRecno = std::max(maxRecno, n.recnos[size_t(i)]);
    const int bytes = packedBytes(maxRecno);
    // The record number takes the bits the two counts leave over: 3-byte entries with 4-bit counts
    // leave 16. The cap matters for very short keys, where 5-byte entries with 1-bit counts would
    // leave 38.
    const int recnoBits = std::min(32, bytes * 8 - 2 * m_countBits);
    qToLittleEndian(quint16(2 | (root ? 1 : 0)), raw + AtAttributes);
    qToLittleEndian(quint16(to - from), raw + AtCount);
    qToLittleEndian(left, raw + AtLeft);
    qToLittleEndian(right, raw + AtRight);
    qToLittleEndian(quint32(recnoBits == 32 ? 0xFFFFFFFFu : (1u << recnoBits) - 1), raw + AtRecnoMask);
    raw[AtDupMask] = char((1 << m_countBits) - 1);
    raw[AtTrailMask] = char((1 << m_countBits) - 1);
    raw[AtRecnoBits] = char(recnoBits);
    raw[AtDupBits] = char(m_countBits);
    raw[AtTrailBits] = char(m_countBits);
    raw[AtPackedBytes] = char(bytes);
    int keyEnd = NodeSize;
    int previousTrail = 0;
    for (int i = from; i < to; ++i) {
        const char *key = n.key(i, m_keyLength);
        const int trail = trailing(key);
        const int dup = i > from ? shared(n.key(i - 1, m_keyLength), previousTrail, key, trail) : 0;
        previousTrail = trail;
        const int stored = m_keyLength - trail - dup;
        keyEnd -= stored;
        // The counts were taken on the mapped key, so only the stored middle part is mapped back
        // to the file's bytes.
        mapKey(m_toRaw, key + dup, raw + keyEnd, stored);
        // Record number lowest, then the shared count, then the trailing count. Record 7 with 2
        // shared and 5 trailing bytes and 16 record bits gives 0x520007, written as 07 00 52.
        const quint64 packed = quint64(n.recnos[size_t(i)]) | (quint64(dup) << recnoBits) |
                               (quint64(trail) << (recnoBits + m_countBits));
        char *at = raw + AtPacked + (i - from) * bytes;
        for (int b = 0; b < bytes; ++b)
            at[b] = char(packed >> (8 * b));
    }
    // The gap between the last entry and the lowest key byte; decode checks this number against
    // the keys.
    qToLittleEndian(quint16(keyEnd - AtPacked - (to - from) * bytes), raw + AtFree);
}

void CdxLeafCodec::decode(const char *raw, quint32 page, IndexNode &n) const
{
    const QString where = hexOffset(page);
    const int count = qFromLittleEndian<quint16>(raw + AtCount);
    const int freeSpace = qFromLittleEndian<quint16>(raw + AtFree);
    const quint32 recnoMask = qFromLittleEndian<quint32>(raw + AtRecnoMask);
    const int dupMask = uchar(raw[AtDupMask]);
    const int trailMask = uchar(raw[AtTrailMask]);
    const int recnoBits = uchar(raw[AtRecnoBits]);
    const int dupBits = uchar(raw[AtDupBits]);
    const int trailBits = uchar(raw[AtTrailBits]);
    const int bytes = uchar(raw[AtPackedBytes]);
    // Shifting a 32-bit value by 32 is undefined, so the full mask is a case of its own.
    auto maskOf = [](int bits) { return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1; };
    // The widths may differ from those encode picks, as long as the three fit into one entry, the
    // entry fits into 64 bits and each mask agrees with its width.
    if (bytes < 1 || bytes > 8 || recnoBits > 32 || dupBits > 8 || trailBits > 8 ||
        recnoBits + dupBits + trailBits > bytes * 8 || recnoMask != maskOf(recnoBits) ||
        quint32(dupMask) != maskOf(dupBits) || quint32(trailMask) != maskOf(trailBits))
        failDamaged(QStringLiteral("leaf node %1 has inconsistent packing fields").arg(where));
    // Checked before the arrays are sized and the entries read, so a wrong count cannot lead past
    // the node.
    if (AtPacked + count * bytes > NodeSize)
        failDamaged(QStringLiteral("leaf node %1 holds more keys (%2) than fit").arg(where).arg(count));
    n.leaf = true;
    n.left = qFromLittleEndian<quint32>(raw + AtLeft);
    n.right = qFromLittleEndian<quint32>(raw + AtRight);
    n.keys.resize(size_t(count) * size_t(m_keyLength));
    n.recnos.resize(size_t(count));
    n.children.clear();
    const int packedEnd = AtPacked + count * bytes;
    int keyStart = NodeSize;
    for (int i = 0; i < count; ++i) {
        quint64 packed = 0;
        const char *at = raw + AtPacked + i * bytes;
        for (int b = bytes; b-- > 0;)
            packed = (packed << 8) | uchar(at[b]);
        const quint32 recno = quint32(packed & recnoMask);
        const int dup = int((packed >> recnoBits) & quint64(dupMask));
        const int trail = int((packed >> (recnoBits + dupBits)) & quint64(trailMask));
        if (recno == 0)
            failDamaged(QStringLiteral("leaf node %1: key %2 has record number 0").arg(where).arg(i));
        // The first key has nothing before it to share with, and a sum above the key length would
        // make the stored count negative.
        if (dup + trail > m_keyLength || (i == 0 && dup != 0))
            failDamaged(
                QStringLiteral("leaf node %1: key %2 is longer than the key length").arg(where).arg(i));
        const int stored = m_keyLength - dup - trail;
        keyStart -= stored;
        // Must come before the copy below, which reads from keyStart.
        if (keyStart < packedEnd)
            failDamaged(QStringLiteral("leaf node %1: the keys overrun the node").arg(where));
        char *key = n.key(i, m_keyLength);
        // The key before is already complete in n, so its leading bytes can be copied as they are,
        // without mapping them again.
        if (dup)
            std::memcpy(key, n.key(i - 1, m_keyLength), size_t(dup));
        mapKey(m_toSort, raw + keyStart, key + dup, stored);
        std::memset(key + dup + stored, m_fill, size_t(trail));
        n.recnos[size_t(i)] = recno;
    }
    // One key with 5 stored bytes and a 3-byte entry starts at 507, its entries end at 27, and the
    // field must say 480.
    if (freeSpace != keyStart - packedEnd)
        failDamaged(QStringLiteral("leaf node %1: its free space field (%2) disagrees with its keys (%3)")
                        .arg(where)
                        .arg(freeSpace)
                        .arg(keyStart - packedEnd));
}

} // namespace kl::detail
