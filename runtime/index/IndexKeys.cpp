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

// The first 8 weights of a key packed big-endian: most comparisons of a
// sort are integer comparisons that never touch the key bytes.
struct SortItem {
    quint64 head;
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

// Stable LSD radix sort on the heads, 11 bits a pass; passes over a digit
// that all heads share are skipped.
// Returns the array the sorted items ended in: items or other.
SortItem *sortByHead(SortItem *items, SortItem *other, size_t n)
{
    constexpr int Bits = 11, Buckets = 1 << Bits, Passes = (64 + Bits - 1) / Bits;
    std::vector<std::array<quint32, Buckets>> counts(Passes);
    for (auto &c : counts)
        c.fill(0);
    for (size_t i = 0; i < n; ++i)
        for (int p = 0; p < Passes; ++p)
            ++counts[size_t(p)][(items[i].head >> (p * Bits)) & (Buckets - 1)];
    for (int p = 0; p < Passes; ++p) {
        auto &c = counts[size_t(p)];
        if (std::find(c.begin(), c.end(), quint32(n)) != c.end())
            continue;
        quint32 sum = 0;
        for (quint32 &v : c) {
            const quint32 here = v;
            v = sum;
            sum += here;
        }
        for (size_t i = 0; i < n; ++i)
            other[c[(items[i].head >> (p * Bits)) & (Buckets - 1)]++] = items[i];
        std::swap(items, other);
    }
    return items;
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
    // The next 8 weights, looked at for equal heads only, by position.
    std::unique_ptr<quint64[]> tails(new quint64[kl > 8 ? n : 0]);

    // Equal heads go by the rest of the key, then by record number.
    auto restCompare = [&](const SortItem &a, const SortItem &b) {
        if (kl <= 8)
            return 0;
        if (tails[a.pos] != tails[b.pos])
            return tails[a.pos] < tails[b.pos] ? -1 : 1;
        return kl > 16 ? compareKeys(weights, key(a.pos) + 16, key(b.pos) + 16, kl - 16) : 0;
    };
    auto less = [&](const SortItem &a, const SortItem &b) {
        if (a.head != b.head)
            return a.head < b.head;
        if (const int c = restCompare(a, b))
            return c < 0;
        return a.recno < b.recno;
    };

    // Each part sorted on its own: radix on the heads, then the runs of
    // equal heads.
    inParallel(parts, [&](unsigned part) {
        const size_t begin = partBegin(part), end = partBegin(part + 1);
        for (size_t i = begin; i < end; ++i) {
            const char *k = key(qsizetype(i));
            items[i] = {packWeights(weights, k, kl), quint32(i), m_recnos[i]};
            if (kl > 8)
                tails[i] = packWeights(weights, k + 8, kl - 8);
        }
        SortItem *sorted = sortByHead(items.get() + begin, scratch.get() + begin, end - begin);
        for (size_t i = 0; i < end - begin;) {
            size_t j = i + 1;
            while (j < end - begin && sorted[j].head == sorted[i].head)
                ++j;
            if (j - i > 1)
                std::sort(sorted + i, sorted + j, less);
            i = j;
        }
        if (sorted != items.get() + begin)
            std::copy(sorted, sorted + (end - begin), items.get() + begin);
    });

    // The sorted parts merged pairwise, the pairs of a round at once.
    for (unsigned width = 1; width < parts; width *= 2) {
        const unsigned merges = (parts + 2 * width - 1) / (2 * width);
        inParallel(merges, [&](unsigned m) {
            const size_t begin = partBegin(std::min(parts, 2 * width * m));
            const size_t middle = partBegin(std::min(parts, 2 * width * m + width));
            const size_t end = partBegin(std::min(parts, 2 * width * (m + 1)));
            std::merge(items.get() + begin, items.get() + middle, items.get() + middle, items.get() + end,
                       scratch.get() + begin, less);
        });
        items.swap(scratch);
    }

    std::vector<quint32> kept;
    kept.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        if (unique && i > 0 && items[i].head == items[i - 1].head && restCompare(items[i], items[i - 1]) == 0)
            continue;
        kept.push_back(items[i].pos);
    }

    // The pairs copied out in order, the keys read ahead of use as they lie
    // all over memory.
    IndexKeys out(kl, m_pad);
    out.m_keys.resize(kept.size() * size_t(kl));
    out.m_recnos.resize(kept.size());
    const size_t m = kept.size();
    inParallel(parts, [&](unsigned part) {
        const size_t begin = m * part / parts, end = m * (part + 1) / parts;
        constexpr size_t Ahead = 32;
        for (size_t i = begin; i < end; ++i) {
            if (i + Ahead < end) {
                __builtin_prefetch(key(kept[i + Ahead]));
                __builtin_prefetch(key(kept[i + Ahead]) + kl - 1);
            }
            std::memcpy(out.m_keys.data() + i * size_t(kl), key(kept[i]), size_t(kl));
            out.m_recnos[i] = m_recnos[kept[i]];
        }
    });
    return out;
}

} // namespace kl
