#pragma once

#include "runtime/index/IndexNodeStore.h"

#include <QtEndian>
#include <QtGlobal>

#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

namespace kl::detail {

// No page: the end of a sibling chain or of a free list.
constexpr quint32 NoPage = 0xFFFFFFFFu;

// The first 8 bytes of a key (NULs past its length) as a big-endian number:
// integers that compare as the bytes do.
inline quint64 keyHead(const char *key, int length)
{
    quint64 v = 0;
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | (i < length ? uchar(key[i]) : 0);
    return v;
}

// Orders (key, record number) pairs: by the key's bytes, then by number.
inline int comparePairs(const char *a, quint32 ra, const char *b, quint32 rb, int length)
{
    if (const int c = std::memcmp(a, b, size_t(length)))
        return c;
    return ra < rb ? -1 : ra > rb ? 1 : 0;
}

// What a search in a node looks for: a key (or its first `length` bytes)
// and, for a whole pair, the record number.
struct SoughtKey {
    SoughtKey(const char *key, int length, quint32 recno = 0)
        : key(key), length(length), recno(recno), head(keyHead(key, length))
    {
    }
    const char *key;
    int length;
    quint32 recno;
    quint64 head;
};

// Which entry a search in a node stops at: the first whose key (or pair)
// compares at least equal to, or after, the sought one.
enum class Goes { KeyAtLeast, KeyAfter, PairAtLeast, PairAfter };

// The arrays of a node read from its file lie in the node's own block of
// memory, right after it: one descent step then fetches one stretch of
// memory, not four scattered ones. Arrays that grow past their room, and
// those of nodes made in memory, come from the heap.
class NodeArena {
public:
    NodeArena() = default;
    NodeArena(char *begin, size_t bytes) : m_begin(begin), m_next(begin), m_end(begin + bytes) {}
    NodeArena(const NodeArena &) = delete;
    NodeArena &operator=(const NodeArena &) = delete;

    void *take(size_t bytes, size_t align)
    {
        if (!m_next)
            return nullptr;
        const size_t skip = (align - reinterpret_cast<quintptr>(m_next) % align) % align;
        if (skip + bytes > size_t(m_end - m_next))
            return nullptr;
        char *at = m_next + skip;
        m_next = at + bytes;
        return at;
    }
    bool owns(const void *p) const
    {
        return p >= static_cast<const void *>(m_begin) && p < static_cast<const void *>(m_end);
    }

private:
    char *m_begin = nullptr;
    char *m_next = nullptr;
    char *m_end = nullptr;
};

template <class T> struct NodeAllocator {
    using value_type = T;
    // A copy of a node's array is the copy's own, on the heap.
    using propagate_on_container_copy_assignment = std::false_type;
    using propagate_on_container_move_assignment = std::false_type;
    using propagate_on_container_swap = std::false_type;
    using is_always_equal = std::false_type;

    NodeAllocator() = default;
    explicit NodeAllocator(NodeArena *arena) : arena(arena) {}
    template <class U> NodeAllocator(const NodeAllocator<U> &other) : arena(other.arena) {}

    T *allocate(size_t n)
    {
        if (arena)
            if (void *p = arena->take(n * sizeof(T), alignof(T)))
                return static_cast<T *>(p);
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T *p, size_t n)
    {
        if (!arena || !arena->owns(p))
            std::allocator<T>().deallocate(p, n);
    }
    NodeAllocator select_on_container_copy_construction() const { return NodeAllocator(); }
    template <class U> bool operator==(const NodeAllocator<U> &other) const { return arena == other.arena; }

    NodeArena *arena = nullptr;
};

// One page of an index tree as it is worked on in memory, whatever its
// layout on disk: the keys side by side at full width, their record numbers
// and the child pages.
struct alignas(64) IndexNode {
    template <class T> using Array = std::vector<T, NodeAllocator<T>>;

    IndexNode() = default;
    // A copy is nobody's page and links to no child.
    IndexNode(const IndexNode &other)
        : leaf(other.leaf), dirty(other.dirty), left(other.left), right(other.right), recnos(other.recnos),
          children(other.children), keys(other.keys)
    {
    }
    IndexNode &operator=(const IndexNode &other)
    {
        leaf = other.leaf;
        dirty = other.dirty;
        left = other.left;
        right = other.right;
        recnos = other.recnos;
        children = other.children;
        keys = other.keys;
        links.clear();
        return *this;
    }

    // A node with room after it for arrays of these many bytes in all, its
    // block from the store when one is given.
    static std::unique_ptr<IndexNode> withRoom(size_t bytes, IndexNodeStore *store = nullptr)
    {
        return std::unique_ptr<IndexNode>(new (bytes, store) IndexNode(bytes, Room{}));
    }
    static void *operator new(size_t size, std::align_val_t) { return allocate(size, nullptr); }
    static void *operator new(size_t size, std::align_val_t, size_t room, IndexNodeStore *store)
    {
        return allocate(size + room, store);
    }
    static void operator delete(void *p, std::align_val_t) { release(p); }
    static void operator delete(void *p, std::align_val_t, size_t, IndexNodeStore *) { release(p); }

    // How far from the node the first bytes of its block a step reads lie.
    size_t blockBytes() const { return sizeof(IndexNode) + m_room; }

    bool leaf = true;
    bool dirty = false;
    // CDX siblings on the same level.
    quint32 left = NoPage;
    quint32 right = NoPage;
    Array<quint32> recnos;
    // NTX: one more than the keys (all zero in a leaf); CDX: one per key of
    // an interior node, none in a leaf.
    Array<quint32> children;
    Array<char> keys;
    // Where the cache keeps the node (NoPage for a node not in it).
    quint32 page = NoPage;
    // The decoded children met on earlier descents, by child: a step down
    // then goes straight to the child instead of looking its page up in
    // the cache. They hold while the cache's generation is linkGeneration
    // (no node has left it since) and the child's page is children[i].
    quint64 linkGeneration = 0;
    Array<IndexNode *> links;

private:
    struct Room {};
    // Before the node: where its block came from and how large it is.
    struct alignas(64) Prefix {
        IndexNodeStore *store;
        size_t bytes;
    };
    static void *allocate(size_t size, IndexNodeStore *store)
    {
        const size_t bytes = size + sizeof(Prefix);
        void *block = store && bytes <= IndexNodeStore::LargestBlock ? store->take(bytes) : nullptr;
        if (!block) {
            store = nullptr;
            block = ::operator new(bytes, std::align_val_t(alignof(Prefix)));
        }
        auto *prefix = static_cast<Prefix *>(block);
        prefix->store = store;
        prefix->bytes = bytes;
        return prefix + 1;
    }
    static void release(void *p)
    {
        Prefix *prefix = static_cast<Prefix *>(p) - 1;
        if (prefix->store)
            prefix->store->give(prefix, prefix->bytes);
        else
            ::operator delete(prefix, std::align_val_t(alignof(Prefix)));
    }
    // The arrays are made empty, so that the arena, made after them, is
    // there before they take from it.
    IndexNode(size_t bytes, Room)
        : recnos(NodeAllocator<quint32>(&m_arena)), children(NodeAllocator<quint32>(&m_arena)),
          keys(NodeAllocator<char>(&m_arena)), links(NodeAllocator<IndexNode *>(&m_arena)), m_room(bytes),
          m_arena(reinterpret_cast<char *>(this) + sizeof(IndexNode), bytes)
    {
    }
    size_t m_room = 0;
    NodeArena m_arena;

public:
    int count() const { return int(recnos.size()); }
    const char *key(int i, int keyLength) const { return keys.data() + qsizetype(i) * keyLength; }
    char *key(int i, int keyLength) { return keys.data() + qsizetype(i) * keyLength; }

    // The first entry where the search stops (count() when none does).
    int search(Goes goes, const SoughtKey &s, int keyLength) const
    {
        const bool pair = goes == Goes::PairAtLeast || goes == Goes::PairAfter;
        const bool after = goes == Goes::KeyAfter || goes == Goes::PairAfter;
        const int length = pair ? keyLength : s.length;
        // The probes of a binary search depend on one another: ask for all the
        // node's keys at once rather than wait for each one in turn.
        const size_t bytes = keys.size();
        for (size_t at = 0; at < bytes; at += 64)
            __builtin_prefetch(keys.data() + at);
        int lo = 0, hi = count();
        while (lo < hi) {
            const int mid = int(unsigned(lo + hi) >> 1);
            const char *k = key(mid, keyLength);
            int c;
            if (length >= 8) {
                // Eight bytes as one number settle most comparisons.
                const quint64 h = qFromBigEndian<quint64>(k);
                c = h < s.head ? -1 : h > s.head ? 1 : 0;
                if (c == 0 && length > 8)
                    c = std::memcmp(k + 8, s.key + 8, size_t(length - 8));
            } else {
                c = std::memcmp(k, s.key, size_t(length));
            }
            if (c == 0 && pair)
                c = recnos[size_t(mid)] < s.recno ? -1 : recnos[size_t(mid)] > s.recno ? 1 : 0;
            if (after ? c > 0 : c >= 0)
                hi = mid;
            else
                lo = mid + 1;
        }
        return lo;
    }

    void insertKey(int i, const char *key, quint32 recno, int keyLength)
    {
        keys.insert(keys.begin() + qsizetype(i) * keyLength, key, key + keyLength);
        recnos.insert(recnos.begin() + i, recno);
    }
    void eraseKey(int i, int keyLength)
    {
        keys.erase(keys.begin() + qsizetype(i) * keyLength, keys.begin() + qsizetype(i + 1) * keyLength);
        recnos.erase(recnos.begin() + i);
    }
    // Takes out the keys [from, to) and the children [from, to + extra).
    void eraseRange(int from, int to, int extraChild, int keyLength)
    {
        keys.erase(keys.begin() + qsizetype(from) * keyLength, keys.begin() + qsizetype(to) * keyLength);
        recnos.erase(recnos.begin() + from, recnos.begin() + to);
        children.erase(children.begin() + from, children.begin() + to + extraChild);
    }
    void clearKeys()
    {
        keys.clear();
        recnos.clear();
        children.clear();
    }
    void setKey(int i, const char *key, quint32 recno, int keyLength)
    {
        std::memmove(this->key(i, keyLength), key, size_t(keyLength));
        recnos[size_t(i)] = recno;
    }
    // Moves the keys from `from` on (and their children from `childFrom` on)
    // to the end of other.
    void moveTail(int from, int childFrom, IndexNode &other, int keyLength)
    {
        other.keys.insert(other.keys.end(), keys.begin() + qsizetype(from) * keyLength, keys.end());
        other.recnos.insert(other.recnos.end(), recnos.begin() + from, recnos.end());
        other.children.insert(other.children.end(), children.begin() + childFrom, children.end());
        keys.resize(size_t(from) * size_t(keyLength));
        recnos.resize(size_t(from));
        children.resize(size_t(childFrom));
    }
};

} // namespace kl::detail
