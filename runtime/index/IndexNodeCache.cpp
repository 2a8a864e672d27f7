/*
 * Keeps decoded index pages in a table indexed by page number, which is the file offset shifted
 * right by the page size: with 512-byte pages, offset 1536 is slot 3. Changed pages are also
 * listed by offset until takeDirty hands them out for writing. Removing or replacing a node raises
 * the generation, which tells holders of plain pointers to look the page up again.
 */
#include "runtime/index/IndexNodeCache.h"

#include <algorithm>

namespace kl::detail {

IndexNodeCache::IndexNodeCache(int pageSize) : m_shift(pageSize == 512 ? 9 : 10) {}

IndexNode *IndexNodeCache::insert(quint32 offset, std::unique_ptr<IndexNode> node)
{
    const size_t slot = offset >> m_shift;
    if (slot >= m_slots.size())
        m_slots.resize(std::max(slot + 1, m_slots.size() * 2));
    if (!m_slots[slot])
        ++m_loaded;
    else
        ++m_generation;
    node->page = offset;
    node->links.clear();
    m_slots[slot] = std::move(node);
    return m_slots[slot].get();
}

void IndexNodeCache::drop(quint32 offset)
{
    const size_t slot = offset >> m_shift;
    if (slot < m_slots.size() && m_slots[slot]) {
        m_slots[slot].reset();
        --m_loaded;
        ++m_generation;
    }
}

void IndexNodeCache::clear()
{
    m_slots.clear();
    m_dirty.clear();
    m_loaded = 0;
    ++m_generation;
}

void IndexNodeCache::markDirty(quint32 offset, IndexNode *node)
{
    if (!node->dirty) {
        node->dirty = true;
        m_dirty.push_back(offset);
    }
}

// An offset can be listed twice if its page was replaced and changed again. The first pass clears
// the flag, so the second skips it.
std::vector<quint32> IndexNodeCache::takeDirty()
{
    std::vector<quint32> dirty;
    dirty.swap(m_dirty);
    std::vector<quint32> live;
    live.reserve(dirty.size());
    for (quint32 offset : dirty) {
        if (IndexNode *node = find(offset); node && node->dirty) {
            node->dirty = false;
            live.push_back(offset);
        }
    }
    return live;
}

void IndexNodeCache::trim()
{
    if (m_loaded <= m_limit)
        return;
    ++m_generation;
    // Interior pages are few and on every path; leaves are dropped first.
    for (bool leavesOnly : {true, false}) {
        for (auto &slot : m_slots) {
            if (slot && !slot->dirty && (slot->leaf || !leavesOnly)) {
                slot.reset();
                --m_loaded;
            }
        }
        // Tested only after a whole pass: with the default limit, page 65537 costs every clean
        // leaf.
        if (m_loaded <= m_limit / 2)
            return;
    }
}

} // namespace kl::detail
