/*
 * Keeps a B+tree of fixed-length keys in 512-byte pages: nodes are decoded into a cache, changed
 * there, and encoded back when writeChanges runs. In memory keys are mapped through m_toSort so
 * that memcmp orders them; m_toRaw turns them back for the file. Searches and moves maintain
 * m_path, the pages and entry indexes from the root down to a leaf. Inserting and removing work
 * from that path: grow splits upward from the leaf, shrink merges upward and may lower the root. A
 * new root lives in m_header until writeChanges stores it, after the nodes.
 */
#include "runtime/index/CdxTree.h"

#include "runtime/index/CdxFilePrivate.h"
#include "runtime/index/IndexFailure.h"
#include "runtime/index/KeyCollation.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace kl::detail {

namespace {

constexpr int NodeSize = CdxTagHeader::PageSize;

} // namespace

CdxTree::CdxTree(CdxFilePrivate *store, quint32 headerPage, const CdxTagHeader &header, bool binaryKeys,
                 const uchar *toSort, const uchar *toRaw)
    : IndexTree(NodeSize, "node"), m_store(store), m_headerPage(headerPage), m_toSort(toSort), m_toRaw(toRaw)
{
    m_source = &store->file;
    configure(header, binaryKeys);
    m_cache.setLimit(store->cacheLimit);
}

// Key length and fill must be set before the codec is built from them. Cached nodes are dropped
// because they were decoded with the former settings, so changes that should survive have to be
// written before this is called.
void CdxTree::configure(const CdxTagHeader &header, bool binaryKeys)
{
    m_header = header;
    m_keyLength = header.keyLength;
    m_fill = binaryKeys ? '\0' : ' ';
    // Twelve bytes of node header, then per entry the key, a 4-byte record number and a 4-byte
    // child offset. Keys of 10 bytes give 500 / 18 = 27 entries; the longest keys, 240 bytes,
    // still give 500 / 248 = 2.
    m_interiorCap = (NodeSize - 12) / (m_keyLength + 8);
    m_codec = CdxLeafCodec(m_keyLength, m_fill, m_toSort, m_toRaw);
    m_cache.clear();
    reset();
    // No real count is negative, so this cannot pass for the number of keys of the tree just
    // configured.
    m_count = -1;
    m_headerDirty = false;
}

void CdxTree::reopen(quint32 headerPage, const CdxTagHeader &header)
{
    m_headerPage = headerPage;
    // Whether keys are binary is not stored on its own; a NUL fill stands for it.
    configure(header, m_fill == '\0');
}

void CdxTree::setBinaryKeys(bool binary)
{
    configure(m_header, binary);
}

// Nodes start on a 512-byte boundary, after the file header, and lie wholly within the file: in a
// file of 2048 bytes 1024 and 1536 pass, 2048 does not. The sum is taken in 64 bits because it
// could wrap in 32 bits near the 4 GB end.
bool CdxTree::validPage(quint32 page) const
{
    return page % NodeSize == 0 && page >= CdxTagHeader::Size &&
           qint64(page) + NodeSize <= m_store->file.size();
}

void CdxTree::checkRoot()
{
    load(m_header.root, nullptr, nullptr);
}

// Walks the tree from its first key and undoes the sort mapping in one reused buffer. The position
// the tree had before is lost: the walk moves it and the reset at the end clears it.
void CdxTree::collect(IndexKeys &keys)
{
    QByteArray raw(m_keyLength, '\0');
    for (bool on = first(); on; on = next()) {
        mapKey(m_toRaw, this->key(), raw.data(), m_keyLength);
        keys.append(raw, recno());
    }
    reset();
}

// Turns a page into a node and checks it before anything relies on it. lower and upper are the
// bounds the parent gives its child; null means no bound on that side, as for the root.
std::unique_ptr<IndexNode> CdxTree::decode(const char *raw, quint32 page, const char *lower,
                                           const char *upper) const
{
    // Bit 1 marks the root and bit 2 a leaf, so 3 is a tree of a single leaf and 0 an inner
    // interior node.
    const int attributes = qFromLittleEndian<quint16>(raw);
    const bool root = page == m_header.root;
    if (attributes > 3)
        failDamaged(QStringLiteral("%1 has unknown attributes 0x%2").arg(where(page)).arg(attributes, 0, 16));
    // The mark has to agree with the header's root. A node that gains or loses the root role must
    // therefore be written again, which split and collapseRoot see to by making it dirty.
    if (bool(attributes & 1) != root)
        failDamaged(root ? QStringLiteral("root %1 is not marked as a root").arg(where(page))
                         : QStringLiteral("%1 is marked as a root but is not one").arg(where(page)));
    // Both kinds of node give their number of keys first; a wrong one only
    // makes the room wrong, the node is checked as it is decoded.
    const size_t entries = std::min<size_t>(qFromLittleEndian<quint16>(raw + 2), NodeSize);
    // An interior node also has room for the links to its children.
    const size_t links = attributes & 2 ? 0 : entries * sizeof(IndexNode *);
    // Ten entries with 10-byte keys need 10 * (10 + 8) + 16 = 196 bytes as a leaf; an interior
    // node adds ten pointers.
    auto n = IndexNode::withRoom(entries * (size_t(m_keyLength) + 2 * sizeof(quint32)) + links + 16,
                                 m_cache.store());
    if (attributes & 2) {
        m_codec.decode(raw, page, *n);
        // An empty tree is a root leaf without keys; shrink removes other leaves as soon as they
        // are empty.
        if (n->count() == 0 && !root)
            failDamaged(QStringLiteral("leaf %1 holds no keys").arg(where(page)));
    } else {
        const int entries = qFromLittleEndian<quint16>(raw + 2);
        if (entries < 1 || entries > m_interiorCap)
            failDamaged(QStringLiteral("interior %1 holds %2 keys, not 1 to %3")
                            .arg(where(page))
                            .arg(entries)
                            .arg(m_interiorCap));
        n->leaf = false;
        n->left = qFromLittleEndian<quint32>(raw + 4);
        n->right = qFromLittleEndian<quint32>(raw + 8);
        n->keys.resize(size_t(entries) * size_t(m_keyLength));
        n->recnos.resize(size_t(entries));
        n->children.resize(size_t(entries));
        for (int i = 0; i < entries; ++i) {
            const char *entry = raw + 12 + i * (m_keyLength + 8);
            mapKey(m_toSort, entry, n->key(i, m_keyLength), m_keyLength);
            // The entry's two numbers are big-endian, unlike the node's header fields. Read the
            // other way round, a child at 1024 would come out as 262144.
            n->recnos[size_t(i)] = qFromBigEndian<quint32>(entry + m_keyLength);
            const quint32 child = qFromBigEndian<quint32>(entry + m_keyLength + 4);
            if (!validPage(child))
                failDamaged(
                    QStringLiteral("%1 points to %2 outside the file").arg(where(page), where(child)));
            n->children[size_t(i)] = child;
        }
        n->links.assign(size_t(entries), nullptr);
    }
    // A link to the node itself is refused as well, since following it would not get anywhere.
    for (quint32 s : {n->left, n->right})
        if (s != NoPage && (s == page || !validPage(s)))
            failDamaged(QStringLiteral("%1 has a broken sibling link to %2").arg(where(page), hexOffset(s)));
    // Equal neighbours are allowed, because several records may share a key.
    for (int i = 1; i < n->count(); ++i)
        if (std::memcmp(n->key(i - 1, m_keyLength), n->key(i, m_keyLength), size_t(m_keyLength)) > 0)
            failDamaged(QStringLiteral("keys out of order in %1").arg(where(page)));
    // The order within the node is already proven, so comparing the first and last key covers the
    // rest. Both bounds are inclusive: a run of equal keys may continue from one child into the
    // next.
    if (n->count() > 0 &&
        ((lower && std::memcmp(n->key(0, m_keyLength), lower, size_t(m_keyLength)) < 0) ||
         (upper && std::memcmp(n->key(n->count() - 1, m_keyLength), upper, size_t(m_keyLength)) > 0)))
        failDamaged(
            QStringLiteral("keys out of order: %1 holds keys outside its parent's range").arg(where(page)));
    return n;
}

// Writes the reverse of decode. The root mark comes from m_header.root at the time of writing, not
// from the node, so the root must be final before nodes are encoded.
void CdxTree::encodeNode(const IndexNode &n, quint32 page, char *raw) const
{
    const bool root = page == m_header.root;
    if (n.leaf) {
        m_codec.encode(n, root, raw);
        return;
    }
    // Clears the space behind the last entry, so that nothing left in the buffer reaches the file.
    std::memset(raw, 0, NodeSize);
    qToLittleEndian(quint16(root ? 1 : 0), raw);
    qToLittleEndian(quint16(n.count()), raw + 2);
    qToLittleEndian(n.left, raw + 4);
    qToLittleEndian(n.right, raw + 8);
    for (int i = 0; i < n.count(); ++i) {
        char *entry = raw + 12 + i * (m_keyLength + 8);
        mapKey(m_toRaw, n.key(i, m_keyLength), entry, m_keyLength);
        qToBigEndian(n.recnos[size_t(i)], entry + m_keyLength);
        qToBigEndian(n.children[size_t(i)], entry + m_keyLength + 4);
    }
}

// Loads the neighbour and compares its link back before a caller changes it. Callers must do this
// while the old links still stand: with `of` already relinked elsewhere in both nodes the test
// would fail.
IndexNode &CdxTree::sibling(quint32 page, const IndexNode &of, quint32 ofPage, bool onRight)
{
    IndexNode &s = load(page, nullptr, nullptr);
    if (s.leaf != of.leaf || (onRight ? s.left : s.right) != ofPage)
        failDamaged(QStringLiteral("the sibling links of node %1 and node %2 disagree")
                        .arg(hexOffset(ofPage), hexOffset(page)));
    return s;
}

// At the end of a leaf this climbs until an ancestor has a further entry, then goes down to the
// first key below it. Going through the parents rather than the sibling link keeps m_path complete
// for grow and shrink. From entry 2 of 3 under parent entry 0 it pops the leaf and enters child 1.
// When no ancestor has more, m_path ends up empty and the result is false.
bool CdxTree::moveNext()
{
    if (m_path.back().index + 1 < pathNode(m_path.size() - 1).count()) {
        ++m_path.back().index;
        return setCurrent();
    }
    m_path.pop_back();
    while (!m_path.empty()) {
        const IndexNode &n = pathNode(m_path.size() - 1);
        if (m_path.back().index + 1 < n.count()) {
            const int j = ++m_path.back().index;
            return descendLeft(n.children[size_t(j)]);
        }
        m_path.pop_back();
    }
    return false;
}

// Mirrors moveNext: it climbs to an ancestor with an earlier entry and goes down to the last key
// below it.
bool CdxTree::movePrev()
{
    if (m_path.back().index > 0) {
        --m_path.back().index;
        return setCurrent();
    }
    m_path.pop_back();
    while (!m_path.empty()) {
        const IndexNode &n = pathNode(m_path.size() - 1);
        if (m_path.back().index > 0) {
            const int j = --m_path.back().index;
            return descendRight(n.children[size_t(j)]);
        }
        m_path.pop_back();
    }
    return false;
}

// Walks down into the first child whose greatest entry is where the search
// stops, and stands on the first such entry of the tree.
bool CdxTree::descendBy(Goes goes, const SoughtKey &sought)
{
    m_path.clear();
    quint32 page = m_header.root;
    IndexNode *node = &descendTo(page);
    for (;;) {
        IndexNode &n = *node;
        const int lo = n.search(goes, sought, m_keyLength);
        if (n.leaf) {
            m_path.push_back({page, lo});
            if (lo < n.count())
                return setCurrent(n);
            // An empty leaf can only be the root, so there is no next leaf to try.
            if (n.count() == 0)
                return false;
            // The parent's key may stand above this leaf's last one.
            m_path.back().index = n.count() - 1;
            // If a parent holds 50 over a leaf that ends at 40, a search for 45 comes here and
            // runs past the end. Standing on the last entry lets moveNext step into the following
            // leaf.
            return moveNext();
        }
        // The search runs past even the greatest key of the last child, so nothing in the tree
        // qualifies.
        if (lo == n.count())
            return false;
        m_path.push_back({page, lo});
        page = n.children[size_t(lo)];
        node = &descendChild(n, lo);
    }
}

// Makes the parent's entry equal to the child's greatest pair of key and record number. It returns
// true only for a real change, so that callers do not write parents needlessly; an empty child
// leaves the entry alone.
bool CdxTree::setSeparator(IndexNode &parent, int index, const IndexNode &child)
{
    const int last = child.count() - 1;
    if (last < 0 || comparePairs(parent.key(index, m_keyLength), parent.recnos[size_t(index)],
                                 child.key(last, m_keyLength), child.recnos[size_t(last)], m_keyLength) == 0)
        return false;
    parent.setKey(index, child.key(last, m_keyLength), child.recnos[size_t(last)], m_keyLength);
    return true;
}

// Where an overfull node is cut into parts that fit, none when it fits.
std::vector<int> CdxTree::cuts(const IndexNode &n) const
{
    const int entries = n.count();
    // An interior node's size depends on its count alone, so half is enough: 28 entries over a
    // capacity of 27 become 14 and 14.
    if (!n.leaf)
        return entries <= m_interiorCap ? std::vector<int>{} : std::vector<int>{entries / 2};
    if (m_codec.size(n, 0, entries) <= CdxLeafCodec::DataSize)
        return {};
    // Leaf entries are compressed to differing sizes, so the middle by count may not fit. Cuts are
    // tried outward from it: with 10 entries 5, 4, 6, 3, 7 and so on. A cut is the index of the
    // first entry of the next part.
    for (int step = 0; step < entries; ++step) {
        for (int s : {entries / 2 - step, entries / 2 + step}) {
            if (s >= 1 && s < entries && m_codec.size(n, 0, s) <= CdxLeafCodec::DataSize &&
                m_codec.size(n, s, entries) <= CdxLeafCodec::DataSize)
                return {s};
        }
    }
    // Long keys: as many parts as it takes.
    std::vector<int> at;
    int start = 0;
    // No single cut works when, say, a long key in the middle overfills either half. Each part
    // then takes entries until the next one would not fit, and that one starts a new part.
    for (int i = 1; i < entries; ++i) {
        if (m_codec.size(n, start, i + 1) > CdxLeafCodec::DataSize) {
            at.push_back(i);
            start = i;
        }
    }
    return at;
}

// Cuts the node of m_path[depth] at the given places; the first part keeps
// its page, the others get new ones, linked in between it and its right
// sibling. Returns the new pages.
std::vector<quint32> CdxTree::split(size_t depth, const std::vector<int> &at)
{
    const quint32 page = m_path[depth].page;
    IndexNode &n = pathNode(depth);
    std::vector<std::unique_ptr<IndexNode>> parts(at.size());
    // Tails come off from the last cut to the first, so that the earlier indexes stay valid. Cuts
    // 3 and 6 of nine entries move out 6 to 8, then 3 to 5, and leave 0 to 2 in place.
    for (size_t k = at.size(); k-- > 0;) {
        parts[k] = std::make_unique<IndexNode>();
        parts[k]->leaf = n.leaf;
        n.moveTail(at[k], n.leaf ? 0 : at[k], *parts[k], m_keyLength);
    }
    std::vector<quint32> pages;
    for (size_t k = 0; k < parts.size(); ++k)
        pages.push_back(m_store->allocate());
    const quint32 oldRight = n.right;
    // The old right neighbour is checked while it still links to this page, then linked to the
    // last new part.
    if (oldRight != NoPage) {
        IndexNode &r = sibling(oldRight, n, page, true);
        r.left = pages.back();
        dirty(oldRight, r);
    }
    quint32 previous = page;
    IndexNode *previousNode = &n;
    for (size_t k = 0; k < parts.size(); ++k) {
        previousNode->right = pages[k];
        parts[k]->left = previous;
        previous = pages[k];
        previousNode = parts[k].get();
    }
    previousNode->right = oldRight;
    dirty(page, n);
    // The cache takes over the parts here, which lets grow find them by page afterwards.
    for (size_t k = 0; k < parts.size(); ++k)
        dirty(pages[k], *m_cache.insert(pages[k], std::move(parts[k])));
    return pages;
}

// After a key went into the leaf at the end of the m_path: splits what
// overflows and sets the parents' keys, up to the root.
void CdxTree::grow()
{
    // Goes all the way up even without a split, since a new greatest key must also reach the
    // ancestors in which it lies under the last entry.
    for (size_t d = m_path.size(); d-- > 0;) {
        IndexNode &n = pathNode(d);
        const std::vector<int> at = cuts(n);
        const std::vector<quint32> pages = at.empty() ? std::vector<quint32>{} : split(d, at);
        if (d == 0) {
            if (pages.empty())
                return;
            // The root itself was split, so the tree gets one level higher: a new root takes the
            // old one and its new parts as children. The old root was made dirty by split and will
            // be written without the root mark.
            auto root = std::make_unique<IndexNode>();
            root->leaf = false;
            std::vector<quint32> children = {m_path[0].page};
            children.insert(children.end(), pages.begin(), pages.end());
            for (quint32 child : children) {
                const IndexNode &c = *m_cache.find(child);
                root->insertKey(root->count(), c.key(c.count() - 1, m_keyLength), c.recnos.back(),
                                m_keyLength);
                root->children.push_back(child);
            }
            const quint32 rootPage = m_store->allocate();
            dirty(rootPage, *m_cache.insert(rootPage, std::move(root)));
            m_header.root = rootPage;
            m_headerDirty = true;
            return;
        }
        IndexNode &parent = pathNode(d - 1);
        const int index = m_path[d - 1].index;
        // The first part now ends earlier, so its entry is lowered before the other parts go in
        // behind it. If child 2 splits in three, the new parts become children 3 and 4.
        bool changed = setSeparator(parent, index, n);
        for (size_t k = 0; k < pages.size(); ++k) {
            const IndexNode &part = *m_cache.find(pages[k]);
            parent.insertKey(index + 1 + int(k), part.key(part.count() - 1, m_keyLength), part.recnos.back(),
                             m_keyLength);
            parent.children.insert(parent.children.begin() + index + 1 + qsizetype(k), pages[k]);
            changed = true;
        }
        if (changed)
            dirty(m_path[d - 1].page, parent);
    }
}

// Thin means under half full, by compressed size for a leaf and by count for an interior node:
// with a capacity of 27, twelve entries or fewer.
bool CdxTree::underfull(const IndexNode &n) const
{
    return n.leaf ? m_codec.size(n, 0, n.count()) < CdxLeafCodec::DataSize / 2
                  : n.count() < m_interiorCap / 2;
}

bool CdxTree::mergeFits(const IndexNode &l, const IndexNode &r) const
{
    if (!l.leaf)
        return l.count() + r.count() <= m_interiorCap;
    // How well keys compress depends on their neighbours, so two leaf sizes cannot simply be
    // added. The union is built from copies and measured, leaving both nodes as they are.
    IndexNode both = l;
    IndexNode copy = r;
    copy.moveTail(0, 0, both, m_keyLength);
    return m_codec.size(both, 0, both.count()) <= CdxLeafCodec::DataSize;
}

void CdxTree::unlink(quint32 page, const IndexNode &n)
{
    if (n.left != NoPage) {
        IndexNode &l = sibling(n.left, n, page, false);
        l.right = n.right;
        dirty(n.left, l);
    }
    if (n.right != NoPage) {
        IndexNode &r = sibling(n.right, n, page, true);
        r.left = n.left;
        dirty(n.right, r);
    }
}

// After a key left the leaf at the end of the m_path: drops emptied nodes,
// merges a thin node into its neighbour when both fit in one, and sets the
// parents' keys, up to the root.
void CdxTree::shrink()
{
    for (size_t d = m_path.size() - 1; d > 0; --d) {
        const quint32 page = m_path[d].page;
        IndexNode &n = pathNode(d);
        IndexNode &parent = pathNode(d - 1);
        const quint32 parentPage = m_path[d - 1].page;
        const int index = m_path[d - 1].index;
        // Taking the entry out may empty the parent too; the next round then finds it with no keys
        // and treats it the same way.
        if (n.count() == 0) {
            unlink(page, n);
            parent.eraseKey(index, m_keyLength);
            parent.children.erase(parent.children.begin() + index);
            m_cache.drop(page);
            dirty(parentPage, parent);
            continue;
        }
        int survivor = index;
        IndexNode *kept = &n;
        if (underfull(n) && parent.count() > 1) {
            // The left neighbour is preferred; the first child has none and takes the right one.
            // The parent's count above guarantees that one of them exists.
            const int other = index > 0 ? index - 1 : index + 1;
            // The path is cut at the parent and turned to the neighbour before loading it. The
            // rounds above do not need what is cut off.
            m_path.resize(d);
            m_path.back().index = other;
            IndexNode &s = descendTo(parent.children[size_t(other)]);
            const int li = std::min(index, other);
            const int ri = std::max(index, other);
            IndexNode &l = li == index ? n : s;
            IndexNode &r = li == index ? s : n;
            const quint32 lp = parent.children[size_t(li)];
            const quint32 rp = parent.children[size_t(ri)];
            if (mergeFits(l, r)) {
                // The node after the pair is checked against r while r's links are still the old
                // ones.
                if (r.right != NoPage) {
                    IndexNode &next = sibling(r.right, r, rp, true);
                    next.left = lp;
                    dirty(r.right, next);
                }
                l.right = r.right;
                r.moveTail(0, 0, l, m_keyLength);
                // The left node keeps its page and the right one's entry goes. Where entries 20
                // and 40 merge, 40 is erased here and setSeparator below raises 20 to 40.
                parent.eraseKey(ri, m_keyLength);
                parent.children.erase(parent.children.begin() + ri);
                m_cache.drop(rp);
                dirty(lp, l);
                dirty(parentPage, parent);
                survivor = li;
                kept = &l;
            }
        }
        // Needed without a merge as well, because the key taken out may have been the node's
        // greatest.
        if (setSeparator(parent, survivor, *kept))
            dirty(parentPage, parent);
    }
    collapseRoot();
}

// A root with one child hands the root over to it; a root left without
// keys becomes an empty leaf.
void CdxTree::collapseRoot()
{
    m_path.clear();
    // Repeats because the child that takes over may itself have a single child.
    for (;;) {
        IndexNode &root = load(m_header.root, nullptr, nullptr);
        if (root.leaf || root.count() > 1)
            return;
        if (root.count() == 0) {
            root.leaf = true;
            root.clearKeys();
            dirty(m_header.root, root);
            return;
        }
        const quint32 old = m_header.root;
        const quint32 child = root.children[0];
        // The child is loaded before m_header.root changes: its page is not marked as a root yet,
        // and decode would refuse it afterwards. Making it dirty gets the mark written.
        IndexNode &c = load(child, nullptr, nullptr);
        m_header.root = child;
        m_headerDirty = true;
        dirty(child, c);
        m_cache.drop(old);
    }
}

void CdxTree::writeChanges()
{
    const std::vector<quint32> pages = m_cache.takeDirty();
    if (pages.empty() && !m_headerDirty)
        return;
    // Comes before the first write, so a refusal leaves the file untouched by this tree.
    requireWritable();
    char raw[NodeSize];
    for (quint32 page : pages) {
        encodeNode(*m_cache.find(page), page, raw);
        m_store->file.write(page, raw, NodeSize);
    }
    // Raised once per write, however many nodes changed. The nodes are written before the header
    // that leads to them.
    ++m_header.counter;
    char fields[12];
    // Reads the twelve bytes first so that the free list between root and counter goes back
    // unchanged.
    m_store->file.read(m_headerPage, fields, sizeof fields);
    qToLittleEndian(m_header.root, fields + CdxTagHeader::AtRoot);
    qToLittleEndian(m_header.counter, fields + CdxTagHeader::AtCounter);
    m_store->file.write(m_headerPage, fields, sizeof fields);
    m_headerDirty = false;
}

// Visits the subtree depth first, left to right, and returns its number of keys. The optional
// levels gathers the pages of each depth in that order, and previous carries the last key from
// leaf to leaf.
qint64 CdxTree::walk(quint32 page, const char *lower, const char *upper, int depth, std::vector<bool> &seen,
                     std::vector<std::vector<quint32>> *levels, std::vector<char> *previous)
{
    visit(page, depth, seen);
    IndexNode &n = load(page, lower, upper);
    if (levels) {
        if (levels->size() <= size_t(depth))
            levels->resize(size_t(depth) + 1);
        (*levels)[size_t(depth)].push_back(page);
    }
    if (n.leaf) {
        // decode proves order within one node; this compares across the border between leaves.
        if (previous) {
            for (int i = 0; i < n.count(); ++i) {
                if (!previous->empty() &&
                    std::memcmp(previous->data(), n.key(i, m_keyLength), size_t(m_keyLength)) > 0)
                    failDamaged(QStringLiteral("keys out of order at %1").arg(where(page)));
                previous->assign(n.key(i, m_keyLength), n.key(i, m_keyLength) + m_keyLength);
            }
        }
        return n.count();
    }
    qint64 total = 0;
    // A child's range runs from the entry before it to its own: under entries 20 and 40 child 1
    // may hold 20 to 40. The first child inherits the lower bound.
    for (int i = 0; i < n.count(); ++i)
        total += walk(n.children[size_t(i)], i > 0 ? n.key(i - 1, m_keyLength) : lower, n.key(i, m_keyLength),
                      depth + 1, seen, levels, previous);
    return total;
}

// In a leaf the new pair goes behind those not greater than it. In an interior node with entries
// 20 and 40 a key of 50 gives position 2, held to 1; grow then raises 40 to 50.
int CdxTree::insertPosition(const IndexNode &n, const SoughtKey &sought) const
{
    if (n.leaf)
        return n.search(Goes::PairAfter, sought, m_keyLength);
    // Past every child's greatest key the pair becomes the last child's.
    return std::min(n.search(Goes::PairAtLeast, sought, m_keyLength), n.count() - 1);
}

void CdxTree::afterInsert()
{
    grow();
}

void CdxTree::takeOut()
{
    IndexNode &leaf = pathNode(m_path.size() - 1);
    leaf.eraseKey(m_path.back().index, m_keyLength);
    // Marked here because shrink does not do so for a leaf that neither empties nor merges. shrink
    // also clears m_path, so the position is gone afterwards.
    dirty(m_path.back().page, leaf);
    shrink();
}

// The tag header stores no number of keys, so the whole tree is walked.
qint64 CdxTree::countAll()
{
    std::vector<bool> seen;
    return walk(m_header.root, nullptr, nullptr, 0, seen, nullptr, nullptr);
}

void CdxTree::reload()
{
    m_store->reload();
    // Asked after the store has reloaded, since the tag may have disappeared from the file by
    // then.
    if (!m_store->isLive(this))
        failDamaged(QStringLiteral("another program took the tag out of the file"));
}

void CdxTree::markUpdating()
{
    m_store->markUpdating();
}

void CdxTree::discard()
{
    IndexTree::discard();
    m_headerDirty = false;
}

void CdxTree::flush()
{
    m_store->flushAll();
}

void CdxTree::verify()
{
    // Changes are written first: clearing the cache would lose them, and the check should read
    // what the file holds.
    m_store->flushAll();
    m_cache.clear();
    m_path.clear();
    std::vector<bool> seen;
    std::vector<std::vector<quint32>> levels;
    std::vector<char> previous;
    m_count = walk(m_header.root, nullptr, nullptr, 0, seen, &levels, &previous);
    bool sawLeaf = false;
    for (const auto &level : levels) {
        for (size_t i = 0; i < level.size(); ++i) {
            const IndexNode &n = *m_cache.find(level[i]);
            if (sawLeaf)
                failDamaged(QStringLiteral("leaves lie at different depths (%1)").arg(where(level[i])));
            // The walk's order within a level says which neighbours a node must link to. In a
            // level of 1024, 2048 and 1536 the middle node needs 1024 on its left and 1536 on its
            // right; the ends need NoPage.
            const quint32 left = i > 0 ? level[i - 1] : NoPage;
            const quint32 right = i + 1 < level.size() ? level[i + 1] : NoPage;
            if (n.left != left || n.right != right)
                failDamaged(QStringLiteral("the sibling links of %1 are broken").arg(where(level[i])));
        }
        // Every node of a level is a leaf or none is.
        const bool leaves = m_cache.find(level.front())->leaf;
        for (quint32 page : level)
            if (m_cache.find(page)->leaf != leaves)
                failDamaged(QStringLiteral("leaves lie at different depths (%1)").arg(where(page)));
        // Levels run from the root down, so a further level after one of leaves means uneven
        // depth.
        sawLeaf = leaves;
    }
}

} // namespace kl::detail
