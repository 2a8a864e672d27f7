#pragma once

#include "runtime/index/IndexNode.h"

#include <memory>
#include <vector>

namespace kl::detail {

// The pages of one open index file already read and decoded, by page
// number, so that a seek touches the disk only for pages it has not seen.
// Changed pages stay until they are written; unchanged leaves go first when
// the cache outgrows its limit.
class IndexNodeCache {
public:
    explicit IndexNodeCache(int pageSize);

    IndexNode *find(quint32 offset) const
    {
        const size_t slot = offset >> m_shift;
        return slot < m_slots.size() ? m_slots[slot].get() : nullptr;
    }
    IndexNode *insert(quint32 offset, std::unique_ptr<IndexNode> node);
    void drop(quint32 offset);
    void clear();
    void markDirty(quint32 offset, IndexNode *node);
    // The changed pages in the order they were first changed; the list is
    // emptied and the pages marked clean.
    std::vector<quint32> takeDirty();
    bool hasDirty() const { return !m_dirty.empty(); }
    // Called between operations, never while a caller holds node pointers.
    void trim();
    void setLimit(qsizetype pages) { m_limit = pages; }

    // Counts the times a node left the cache (dropped, replaced, trimmed):
    // a pointer to a node taken in this generation still points to it.
    quint64 generation() const { return m_generation; }

    // Where the nodes read from the file are kept; lives longer than they.
    IndexNodeStore *store() const { return &m_store; }

private:
    mutable IndexNodeStore m_store;
    std::vector<std::unique_ptr<IndexNode>> m_slots;
    std::vector<quint32> m_dirty;
    qsizetype m_loaded = 0;
    qsizetype m_limit = 1 << 16;
    quint64 m_generation = 1;
    int m_shift;
};

} // namespace kl::detail
