#include "runtime/index/IndexNodeStore.h"

#include <cstdlib>
#include <sys/mman.h>

namespace kl::detail {

IndexNodeStore::~IndexNodeStore()
{
    for (void *chunk : m_chunks)
        std::free(chunk);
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
    m_free[(bytes + Unit - 1) / Unit].push_back(block);
}

} // namespace kl::detail
