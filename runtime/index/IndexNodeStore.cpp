#include "runtime/index/IndexNodeStore.h"

#include <cstdlib>
#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define KL_NODE_STORE_POISON 1
#endif

namespace kl::detail {

IndexNodeStore::~IndexNodeStore()
{
    for (void *chunk : m_chunks) {
#ifdef KL_NODE_STORE_POISON
        ASAN_UNPOISON_MEMORY_REGION(chunk, ChunkSize);
#endif
        std::free(chunk);
    }
}

void *IndexNodeStore::take(size_t bytes)
{
    const size_t units = (bytes + Unit - 1) / Unit;
    if (units >= m_free.size())
        return nullptr;
    std::vector<void *> &free = m_free[units];
    if (!free.empty()) {
        void *block = free.back();
        free.pop_back();
        return block;
    }
    const size_t size = units * Unit;
    if (!m_next || size_t(m_end - m_next) < size) {
        void *chunk = std::aligned_alloc(ChunkSize, ChunkSize);
        if (!chunk)
            return nullptr;
        // Advice only: without huge pages the chunk works all the same.
        ::madvise(chunk, ChunkSize, MADV_HUGEPAGE);
        m_chunks.push_back(chunk);
        m_next = static_cast<char *>(chunk);
        m_end = m_next + ChunkSize;
    }
    void *block = m_next;
    m_next += size;
    return block;
}

void IndexNodeStore::give(void *block, size_t bytes)
{
    const size_t units = (bytes + Unit - 1) / Unit;
#ifdef KL_NODE_STORE_POISON
    // Under the address checker a block given back is never handed out
    // again, so that any pointer still holding it is caught when used.
    ASAN_POISON_MEMORY_REGION(block, units * Unit);
#else
    m_free[units].push_back(block);
#endif
}

} // namespace kl::detail
