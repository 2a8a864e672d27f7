/*
 * Keeps a position in an index tree and changes the tree around it. A descent from the root pushes
 * a page and an index for each level onto m_path, so the deepest step names the entry. Its key and
 * record number are copied out of the node, which lets next() and prev() find their place again
 * after markStale() has dropped the path. Walks trim the cache before they take a node reference,
 * because pages may leave it then. Searching, stepping between pages, splitting and mending are
 * left to the virtual methods.
 */
#include "runtime/index/IndexTree.h"

#include "runtime/index/IndexFailure.h"

namespace kl::detail {

namespace {
// Deeper than any tree a 4 GB file can hold with two keys a page.
constexpr int MaxDepth = 40;
// Size of the stack buffer in load(), so the page size given to the constructor must not exceed
// it.
constexpr int LargestPage = 1024;
// The node's fields and its arrays, as far as a page of NTX keys reaches.
constexpr int PrefetchLines = 16;
} // namespace

IndexTree::IndexTree(int pageSize, const char *pageWord)
    : m_cache(pageSize), m_pageSize(pageSize), m_pageWord(pageWord)
{
}

IndexTree::~IndexTree() = default;

QString IndexTree::where(quint32 page) const
{
    return QLatin1String(m_pageWord) + QLatin1Char(' ') + hexOffset(page);
}

bool IndexTree::first()
{
    m_cache.trim();
    // descendTo() takes the steps in m_path as ancestors of the page asked for, so left-over steps
    // could make the root look like a loop.
    reset();
    return descendLeft(root());
}

bool IndexTree::last()
{
    m_cache.trim();
    reset();
    return descendRight(root());
}

bool IndexTree::relocate(bool *exact)
{
    // Copied, because landing on an entry overwrites m_currentKey while the search and the
    // comparison below still need the old bytes.
    const std::vector<char> key = m_currentKey;
    const quint32 recno = m_currentRecno;
    m_stale = false;
    m_path.clear();
    const bool on = descendBy(Goes::PairAtLeast, SoughtKey(key.data(), m_keyLength, recno));
    *exact = on && m_currentRecno == recno && std::memcmp(m_currentKey.data(), key.data(), key.size()) == 0;
    if (!on) {
        // Past the end: the old entry stays the one walked from.
        m_currentKey = key;
        m_currentRecno = recno;
    }
    return on;
}

bool IndexTree::next()
{
    m_cache.trim();
    if (m_stale) {
        bool exact = false;
        if (!relocate(&exact))
            return false;
        // An exact match is the old entry itself and must be stepped over. Otherwise the search
        // already stands on its successor: with 20 removed from 10, 20, 30 it landed on 30, and
        // another step would skip that.
        return !exact || moveNext();
    }
    return !m_path.empty() && moveNext();
}

bool IndexTree::prev()
{
    m_cache.trim();
    if (m_stale) {
        bool exact = false;
        if (!relocate(&exact)) {
            // Nothing lies at or after the old entry, so the one before it is the last of the
            // tree. The failed search may have left steps behind.
            m_path.clear();
            return descendRight(root());
        }
        return movePrev();
    }
    return !m_path.empty() && movePrev();
}

bool IndexTree::bound(const char *key, int length, bool after)
{
    m_cache.trim();
    m_stale = false;
    // No record number takes part, so a run of equal keys counts as a whole. With keys A, A, B and
    // A sought, this finds the first A, or B with after.
    return descendBy(after ? Goes::KeyAfter : Goes::KeyAtLeast, SoughtKey(key, length));
}

bool IndexTree::find(const char *key, quint32 recno)
{
    m_cache.trim();
    m_stale = false;
    const size_t kl = size_t(m_keyLength);
    const bool on = descendBy(Goes::PairAtLeast, SoughtKey(key, m_keyLength, recno));
    if (on && m_currentRecno == recno && std::memcmp(m_currentKey.data(), key, kl) == 0)
        return true;
    // Writers that do not order equal keys by record number: look through
    // all entries of the key.
    bool at = bound(key, m_keyLength, false);
    while (at && std::memcmp(m_currentKey.data(), key, kl) == 0) {
        if (m_currentRecno == recno)
            return true;
        at = moveNext();
    }
    return false;
}

IndexNode &IndexTree::load(quint32 page, const char *lower, const char *upper)
{
    if (IndexNode *n = m_cache.find(page))
        return *n;
    if (!validPage(page))
        failDamaged(
            QStringLiteral("%1 lies outside the file (%2 bytes)").arg(where(page)).arg(m_source->size()));
    m_source->beforePageRead();
    char raw[LargestPage];
    m_source->read(page, raw, m_pageSize);
    return *m_cache.insert(page, decode(raw, page, lower, upper));
}

void IndexTree::discard()
{
    m_cache.clear();
    reset();
    m_count = -1;
    m_source->forgetStamp();
}

void IndexTree::requireWritable() const
{
    if (m_source->isReadOnly())
        failIo(QStringLiteral("the file is open for reading only"));
}

bool IndexTree::insert(const char *key, quint32 recno)
{
    requireWritable();
    m_cache.trim();
    reset();
    const SoughtKey sought(key, m_keyLength, recno);
    quint32 page = root();
    for (;;) {
        IndexNode &n = descendTo(page);
        const int at = insertPosition(n, sought);
        m_path.push_back({page, at});
        if (n.leaf)
            break;
        page = n.children[size_t(at)];
    }
    // The descent goes on to a leaf even when the pair sits in a branch, so a duplicate shows only
    // here, as the entry just left of the place found. This needs insertPosition() to place a pair
    // after its equal.
    if (predecessorIs(key, recno))
        return false;
    IndexNode &leaf = pathNode(m_path.size() - 1);
    leaf.insertKey(m_path.back().index, key, recno, m_keyLength);
    // Leaves with a child slot per item keep one more.
    if (!leaf.children.empty())
        leaf.children.push_back(0);
    dirty(m_path.back().page, leaf);
    afterInsert();
    // -1 means not counted. Raising it would give 0, and count() would then report an empty tree.
    if (m_count >= 0)
        ++m_count;
    return true;
}

bool IndexTree::remove(const char *key, quint32 recno)
{
    requireWritable();
    if (!find(key, recno))
        return false;
    takeOut();
    if (m_count >= 0)
        --m_count;
    return true;
}

qint64 IndexTree::count()
{
    if (m_count < 0) {
        m_cache.trim();
        m_path.clear();
        m_count = countAll();
    }
    return m_count;
}

bool IndexTree::predecessorIs(const char *key, quint32 recno)
{
    // In the leaf, or else the nearest separator to the left on the path.
    for (size_t d = m_path.size(); d-- > 0;) {
        // Index 0 has nothing to its left in this node, so the search moves up. For indices 2, 0,
        // 0 from the root down, the neighbour is item 1 of the root; all zeros mean the very first
        // place.
        const int i = m_path[d].index;
        if (i > 0) {
            const IndexNode &n = pathNode(d);
            return comparePairs(n.key(i - 1, m_keyLength), n.recnos[size_t(i) - 1], key, recno,
                                m_keyLength) == 0;
        }
    }
    return false;
}

void IndexTree::boundsAt(size_t depth, const char **lower, const char **upper) const
{
    // The nearest separators on either side of the path down to `depth`.
    *lower = *upper = nullptr;
    // Going upwards, the first separator met on each side is the tightest. The callers load every
    // node above depth first, since find() must not give null here. A side without a separator
    // stays null, meaning no limit.
    for (size_t d = depth; d-- > 0;) {
        const IndexNode &n = *m_cache.find(m_path[d].page);
        const int i = m_path[d].index;
        if (!*lower && i > 0)
            *lower = n.key(i - 1, m_keyLength);
        if (!*upper && i < n.count())
            *upper = n.key(i, m_keyLength);
    }
}

IndexNode &IndexTree::pathNode(size_t depth)
{
    if (IndexNode *n = m_cache.find(m_path[depth].page))
        return *n;
    for (size_t d = 0; d < depth; ++d)
        pathNode(d);
    const char *lower, *upper;
    boundsAt(depth, &lower, &upper);
    return load(m_path[depth].page, lower, upper);
}

IndexNode &IndexTree::descendTo(quint32 page)
{
    IndexNode *cached = m_cache.find(page);
    if (cached) {
        // The node and its arrays lie in one block: asked for at once, its
        // lines come in together (and while the path is checked) rather
        // than one wait after another.
        const char *block = reinterpret_cast<const char *>(cached);
        for (int line = 0; line < PrefetchLines; ++line)
            __builtin_prefetch(block + line * 64);
    }
    if (m_path.size() >= MaxDepth)
        failDamaged(QStringLiteral("the tree is deeper than %1 levels at %2").arg(MaxDepth).arg(where(page)));
    for (const Step &s : m_path)
        if (s.page == page)
            failDamaged(
                QStringLiteral("%1 points back to %2 (a loop)").arg(where(m_path.back().page), where(page)));
    if (cached)
        return *cached;
    for (size_t d = 0; d < m_path.size(); ++d)
        pathNode(d);
    const char *lower, *upper;
    boundsAt(m_path.size(), &lower, &upper);
    return load(page, lower, upper);
}

IndexNode &IndexTree::descendChild(IndexNode &n, int i)
{
    const quint32 page = n.children[size_t(i)];
    const size_t at = size_t(i);
    // Links are plain pointers to cached nodes, so they count only while the cache is in the
    // generation they were stored under.
    if (n.linkGeneration == m_cache.generation() && at < n.links.size()) {
        // The slot may name another page by now, so the child's own page number is compared before
        // the link is used.
        if (IndexNode *child = n.links[at]) {
            const char *block = reinterpret_cast<const char *>(child);
            for (int line = 0; line < PrefetchLines; ++line)
                __builtin_prefetch(block + line * 64);
            // A page met again on its path goes round until the depth
            // limit stops it.
            if (child->page == page) {
                if (m_path.size() >= MaxDepth)
                    failDamaged(QStringLiteral("the tree is deeper than %1 levels at %2")
                                    .arg(MaxDepth)
                                    .arg(where(page)));
                return *child;
            }
        }
    }
    IndexNode &child = descendTo(page);
    // Compared again after descendTo(), which may have loaded a page. Links of another generation
    // are dropped together, while a list that is merely too short keeps those it has.
    if (n.linkGeneration != m_cache.generation()) {
        n.links.assign(n.children.size(), nullptr);
        n.linkGeneration = m_cache.generation();
    } else if (n.links.size() < n.children.size()) {
        n.links.resize(n.children.size(), nullptr);
    }
    n.links[at] = &child;
    return child;
}

bool IndexTree::setCurrent()
{
    return setCurrent(pathNode(m_path.size() - 1));
}

bool IndexTree::setCurrent(const IndexNode &n)
{
    const char *k = n.key(m_path.back().index, m_keyLength);
    m_currentKey.assign(k, k + m_keyLength);
    m_currentRecno = n.recnos[size_t(m_path.back().index)];
    return true;
}

bool IndexTree::descendLeft(quint32 page)
{
    for (;;) {
        IndexNode &n = descendTo(page);
        m_path.push_back({page, 0});
        if (n.leaf)
            return n.count() > 0 && setCurrent();
        page = n.children[0];
    }
}

bool IndexTree::descendRight(quint32 page)
{
    for (;;) {
        IndexNode &n = descendTo(page);
        // A leaf of 3 entries gives 2, a branch of 4 children gives 3. An empty leaf gives -1,
        // which the count check below keeps from setCurrent().
        const int last = n.leaf ? n.count() - 1 : int(n.children.size()) - 1;
        m_path.push_back({page, last});
        if (n.leaf)
            return n.count() > 0 && setCurrent();
        page = n.children[size_t(last)];
    }
}

void IndexTree::visit(quint32 page, int depth, std::vector<bool> &seen) const
{
    if (depth > MaxDepth)
        failDamaged(QStringLiteral("the tree is deeper than %1 levels at %2").arg(MaxDepth).arg(where(page)));
    // Offset 3072 with 1024-byte pages is slot 3. Unlike descendTo(), which looks at one path,
    // this also catches a page shared by two branches, provided the whole walk passes the same
    // seen.
    const size_t slot = page / quint32(m_pageSize);
    if (slot < seen.size() && seen[slot])
        failDamaged(QStringLiteral("%1 is reached twice (a loop)").arg(where(page)));
    if (slot >= seen.size())
        seen.resize(slot + 1);
    seen[slot] = true;
}

} // namespace kl::detail
