#include "runtime/index/IndexKeys.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <thread>

namespace kl {

IndexKeys::IndexKeys(int keyLength, char pad) : m_keyLength(std::max(keyLength, 1)), m_pad(pad) {}

void IndexKeys::reserve(qsizetype count)
{
    m_keys.reserve(size_t(count) * size_t(m_keyLength));
    m_recnos.reserve(size_t(count));
}

void IndexKeys::append(QByteArrayView key, quint32 recno)
{
    const size_t at = m_keys.size();
    m_keys.resize(at + size_t(m_keyLength), m_pad);
    std::memcpy(m_keys.data() + at, key.data(), size_t(std::min<qsizetype>(key.size(), m_keyLength)));
    m_recnos.push_back(recno);
}

namespace {

// The first 16 weights of a key packed big-endian into two numbers: most
// comparisons of a sort are integer comparisons that never touch the key
// bytes.
struct SortItem {
    quint64 head;
    quint64 tail;
    quint32 pos;
    quint32 recno;
};

quint64 packWeights(const uchar *weights, const char *key, int length)
{
    quint64 v = 0;
    for (int i = 0; i < 8; ++i) {
        const uchar b = i < length ? uchar(key[i]) : 0;
        v = (v << 8) | (weights ? weights[b] : b);
    }
    return v;
}

// Runs f(part) for parts 0..count-1, each on its own thread but the last.
template <class F> void inParallel(unsigned count, F f)
{
    std::vector<std::thread> threads;
    for (unsigned part = 0; part + 1 < count; ++part)
        threads.emplace_back(f, part);
    f(count - 1);
    for (std::thread &t : threads)
        t.join();
}

constexpr int DigitBits = 16;
constexpr size_t Buckets = size_t(1) << DigitBits;

// Sorts items whose head bits above `shift + 8` are all the same: by the
// head's next byte into buckets (through `other`), each bucket on by the
// bytes below; small runs and heads used up go to `less`.
template <class Less>
void sortByHeadBytes(SortItem *items, SortItem *other, size_t n, int shift, const Less &less)
{
    for (;;) {
        if (n <= 64 || shift < 0) {
            std::sort(items, items + n, less);
            return;
        }
        std::array<size_t, 256> count{};
        for (size_t i = 0; i < n; ++i)
            ++count[(items[i].head >> shift) & 255];
        const int next = shift == 0 ? -1 : std::max(0, shift - 8);
        if (count[(items[0].head >> shift) & 255] == n) {
            shift = next; // a byte all of them share
            continue;
        }
        std::array<size_t, 256> at{};
        for (size_t b = 1; b < 256; ++b)
            at[b] = at[b - 1] + count[b - 1];
        const std::array<size_t, 256> begin = at;
        for (size_t i = 0; i < n; ++i)
            other[at[(items[i].head >> shift) & 255]++] = items[i];
        std::copy(other, other + n, items);
        for (size_t b = 0; b < 256; ++b)
            if (count[b] > 1)
                sortByHeadBytes(items + begin[b], other + begin[b], count[b], next, less);
        return;
    }
}

} // namespace

IndexKeys IndexKeys::sorted(KeyCollation collation, bool unique) const
{
    const size_t n = m_recnos.size();
    const int kl = m_keyLength;
    const uchar *weights = collationWeights(collation);
    // Below some hundred thousand keys a thread costs more than it saves.
    const unsigned parts = n < 200'000 ? 1u : std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    auto partBegin = [&](unsigned part) { return n * part / parts; };

    std::unique_ptr<SortItem[]> items(new SortItem[n]);
    std::unique_ptr<SortItem[]> scratch(new SortItem[n]);

    // Equal heads and tails go by the rest of the key, then by record number.
    auto restCompare = [&](const SortItem &a, const SortItem &b) {
        if (a.tail != b.tail)
            return a.tail < b.tail ? -1 : 1;
        return kl > 16 ? compareKeys(weights, key(a.pos) + 16, key(b.pos) + 16, kl - 16) : 0;
    };
    auto less = [&](const SortItem &a, const SortItem &b) {
        if (a.head != b.head)
            return a.head < b.head;
        if (const int c = restCompare(a, b))
            return c < 0;
        return a.recno < b.recno;
    };

    // The items made, and the bits of the heads that are not the same in
    // all of them.
    std::vector<quint64> differing(parts, 0);
    inParallel(parts, [&](unsigned part) {
        const size_t begin = partBegin(part), end = partBegin(part + 1);
        quint64 bits = 0;
        const quint64 first = n ? packWeights(weights, key(0), kl) : 0;
        for (size_t i = begin; i < end; ++i) {
            const char *k = key(qsizetype(i));
            const quint64 head = packWeights(weights, k, kl);
            items[i] = {head, kl > 8 ? packWeights(weights, k + 8, kl - 8) : 0, quint32(i), m_recnos[i]};
            bits |= head ^ first;
        }
        differing[part] = bits;
    });
    quint64 bits = 0;
    for (quint64 b : differing)
        bits |= b;
    const int highest = bits ? 63 - __builtin_clzll(bits) : 0;
    if (parts == 1) {
        // Small sets by bytes alone: a table of 65536 buckets would cost
        // more than their sort.
        sortByHeadBytes(items.get(), scratch.get(), n, std::max(0, highest - 7), less);
    } else {
        // The bucket is the 16 head bits from the highest that differs down: the
        // bits above it are the same in every head, so buckets go in key order.
        const int shift = std::max(0, highest - (DigitBits - 1));
        auto digit = [&](const SortItem &item) { return size_t(item.head >> shift) & (Buckets - 1); };

        // Each part counts its items a bucket, then moves them to their places.
        std::vector<std::vector<quint32>> counts(parts, std::vector<quint32>(Buckets, 0));
        inParallel(parts, [&](unsigned part) {
            std::vector<quint32> &c = counts[part];
            for (size_t i = partBegin(part), end = partBegin(part + 1); i < end; ++i)
                ++c[digit(items[i])];
        });
        std::vector<size_t> bucketBegin(Buckets + 1, 0);
        {
            size_t sum = 0;
            for (size_t b = 0; b < Buckets; ++b) {
                bucketBegin[b] = sum;
                for (unsigned part = 0; part < parts; ++part) {
                    const quint32 here = counts[part][b];
                    counts[part][b] = quint32(sum);
                    sum += here;
                }
            }
            bucketBegin[Buckets] = sum;
        }
        inParallel(parts, [&](unsigned part) {
            std::vector<quint32> &next = counts[part];
            for (size_t i = partBegin(part), end = partBegin(part + 1); i < end; ++i)
                scratch[next[digit(items[i])]++] = items[i];
        });

        // The buckets sorted, a run of them about n/parts items long a thread.
        std::vector<size_t> firstBucket(parts + 1, Buckets);
        firstBucket[0] = 0;
        for (size_t b = 0, part = 1; b < Buckets && part < parts; ++b)
            while (part < parts && bucketBegin[b + 1] >= partBegin(unsigned(part)))
                firstBucket[part++] = b + 1;
        const int below = shift == 0 ? -1 : std::max(0, shift - 8);
        inParallel(parts, [&](unsigned part) {
            for (size_t b = firstBucket[part]; b < firstBucket[part + 1]; ++b)
                if (bucketBegin[b + 1] - bucketBegin[b] > 1)
                    sortByHeadBytes(scratch.get() + bucketBegin[b], items.get() + bucketBegin[b],
                                    bucketBegin[b + 1] - bucketBegin[b], below, less);
        });
        items.swap(scratch);
    }

    size_t m = n;
    if (unique) {
        m = 0;
        for (size_t i = 0; i < n; ++i)
            if (i == 0 || items[i].head != items[m - 1].head || restCompare(items[i], items[m - 1]) != 0)
                items[m++] = items[i];
    }

    // The pairs copied out in order, the keys read ahead of use as they lie
    // all over memory.
    IndexKeys out(kl, m_pad);
    out.m_keys.resize(m * size_t(kl));
    out.m_recnos.resize(m);
    inParallel(parts, [&](unsigned part) {
        const size_t begin = m * part / parts, end = m * (part + 1) / parts;
        constexpr size_t Ahead = 32;
        for (size_t i = begin; i < end; ++i) {
            if (i + Ahead < end) {
                __builtin_prefetch(key(items[i + Ahead].pos));
                __builtin_prefetch(key(items[i + Ahead].pos) + kl - 1);
            }
            std::memcpy(out.m_keys.data() + i * size_t(kl), key(items[i].pos), size_t(kl));
            out.m_recnos[i] = items[i].recno;
        }
    });
    return out;
}

} // namespace kl
