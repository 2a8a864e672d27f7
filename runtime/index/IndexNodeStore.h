#pragma once

#include <QtGlobal>

#include <vector>

namespace kl::detail {

// Memory for the decoded nodes of one open index, taken in large chunks
// that the system may back with huge pages: a seek touches nodes all over
// tens of megabytes, and with small pages most of its steps would wait for
// the address translation too. Blocks come in sizes of 128 bytes; a block
// given back is reused for the next node of its size. Everything goes when
// the store goes, so it must outlive its nodes.
class IndexNodeStore {
public:
    // Larger blocks come from the heap.
    static constexpr size_t LargestBlock = 16384;

    IndexNodeStore() = default;
    IndexNodeStore(const IndexNodeStore &) = delete;
    IndexNodeStore &operator=(const IndexNodeStore &) = delete;
    ~IndexNodeStore();

    // A block of at least `bytes` (at most LargestBlock), 64-byte aligned;
    // null when the system has no memory left.
    void *take(size_t bytes);
    void give(void *block, size_t bytes);

private:
    static constexpr size_t Unit = 128;
    static constexpr size_t ChunkSize = size_t(2) << 20;

    std::vector<void *> m_chunks;
    char *m_next = nullptr;
    char *m_end = nullptr;
    // Blocks given back, by size in units.
    std::vector<std::vector<void *>> m_free = std::vector<std::vector<void *>>(LargestBlock / Unit + 1);
};

} // namespace kl::detail
