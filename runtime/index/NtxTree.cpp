/*
 * Keeps a B-tree of keys and record numbers in the fixed-size pages of one file. decode turns a
 * page into a checked node and encodePage turns a node back into a page; searches and steps leave
 * their way from the root in m_path, which the split and merge code then follows upwards. Edits
 * change cached nodes and mark them dirty, while allocate and release track pages through m_freed,
 * the header's free list and m_end. The file itself changes only in flush, rebuild and
 * markUpdating, so a reload or discard must also reset this shared state.
 */
#include "runtime/index/NtxTree.h"

#include "runtime/index/IndexFailure.h"
#include "runtime/index/KeyCollation.h"
#include "runtime/index/NtxWriter.h"

#include <QtEndian>

#include <algorithm>
#include <bitset>
#include <cstring>

namespace kl::detail {

namespace {

constexpr int PageSize = NtxHeader::PageSize;

} // namespace

NtxTree::NtxTree(const uchar *toSort, const uchar *toRaw)
    : IndexTree(PageSize, "page"), m_toSort(toSort), m_toRaw(toRaw)
{
    m_source = &m_file;
}

bool NtxTree::open(const QString &path, bool readOnly, QString *error)
{
    m_fileName = path;
    if (!m_file.open(path, readOnly, error))
        return false;
    try {
        // Another program may be changing the file: its header and root are
        // read as they stand between two changes.
        m_file.lock(false);
        // Asked once the lock is held, so a file put under this name after the opening above is
        // the one that gets read.
        if (m_file.replaced())
            m_file.reopen();
        readHeader();
        m_cache.clear();
        reset();
        // The root has no parent and so no key bounds. Loading it here makes a damaged root fail
        // the opening and not the first search.
        load(m_header.root, nullptr, nullptr);
        m_file.takeStamp();
        m_file.unlock();
    } catch (const IndexFailure &f) {
        if (error)
            *error = failureMessage(path, f);
        m_file.close();
        return false;
    }
    return true;
}

// Sets everything derived from the header in one go, and forgets pages freed but not yet flushed,
// since they belong to the earlier state of the file.
void NtxTree::readHeader()
{
    if (m_file.size() < PageSize)
        failDamaged(QStringLiteral("the file is cut: %1 bytes, less than its header").arg(m_file.size()));
    m_rawHeader.resize(PageSize);
    m_file.read(0, m_rawHeader.data(), PageSize);
    QString reason;
    const auto h = NtxHeader::read(m_rawHeader.constData(), m_file.size(), &reason);
    if (!h)
        failDamaged(reason);
    m_header = *h;
    m_keyLength = m_header.keySize;
    m_maxItems = m_header.maxItems;
    // The fewest keys a page other than the root may keep before mergeUpwards acts. With room for
    // one key the division gives 0, which would let a page fall empty, hence the lower limit of 1.
    m_half = std::max(1, m_maxItems / 2);
    m_end = quint64(m_file.size());
    m_freed.clear();
    m_headerDirty = false;
    m_count = -1;
}

void NtxTree::reload()
{
    if (m_file.replaced())
        m_file.reopen();
    else
        m_file.refreshSize();
    m_cache.clear();
    reset();
    // readHeader overwrites m_keyLength, so the old value is kept for the comparison.
    const int keyLength = m_keyLength;
    readHeader();
    if (m_keyLength != keyLength)
        failDamaged(QStringLiteral("another program gave it keys of %1 bytes in place of %2")
                        .arg(m_keyLength)
                        .arg(keyLength));
    // Taken last: when a check above throws, the old stamp stays and the new state is not recorded
    // as read.
    m_file.takeStamp();
}

// Writes just the first two bytes of the header, with the bit added. m_rawHeader is left without
// it, so the full header that flush writes at the end also takes the mark away.
void NtxTree::markUpdating()
{
    requireWritable();
    // Marked while pages are written: a file left so by a writer that died
    // half-way is damaged, not trusted.
    char mark[2];
    qToLittleEndian(quint16(qFromLittleEndian<quint16>(m_rawHeader.constData()) | NtxHeader::UpdatingBit),
                    mark);
    m_file.write(0, mark, sizeof mark);
    // Without this a flush that finds no changed page would return early and leave the mark in the
    // file.
    m_headerDirty = true;
}

// The pages in m_freed still belong to the tree as the file holds it, so they must not be handed
// out once the changes are dropped.
void NtxTree::discard()
{
    IndexTree::discard();
    m_freed.clear();
    m_headerDirty = false;
}

// Cached changes that were not flushed are lost here. A failed write gives a returned text and the
// tree goes on with whatever file opens under the name; a file that does not open again is thrown
// as a failure, as there is then no tree to go on with.
QString NtxTree::rebuild(const NtxHeader &header, const IndexKeys &ordered)
{
    if (m_file.isReadOnly())
        return QStringLiteral("index file %1 is open for reading only").arg(m_fileName);
    reset();
    m_cache.clear();
    m_freed.clear();
    m_file.close();
    const QString why = writeNtxFile(m_fileName, header, ordered);
    QString error;
    if (!open(m_fileName, false, &error))
        throw IndexFailure{QStringLiteral("it does not open again after the rebuild (%1)").arg(error), true};
    return why;
}

// Pages are named by their byte offset, and offset 0 is the header, so it is never a valid page.
// The bound is the file's size and not m_end, which runs ahead of it as pages are allocated.
bool NtxTree::validPage(quint32 page) const
{
    return page % PageSize == 0 && page >= PageSize && page < m_file.size();
}

// A page is a key count, a table of m_maxItems + 1 item offsets, then the items: child, record
// number and key. n keys take n + 1 items, the last read for its child alone. lower and upper are
// the parent's keys on either side, null where there is none.
std::unique_ptr<IndexNode> NtxTree::decode(const char *raw, quint32 page, const char *lower,
                                           const char *upper) const
{
    const int kl = m_keyLength;
    const int n = qFromLittleEndian<quint16>(raw);
    if (n > m_maxItems)
        failDamaged(QStringLiteral("%1 holds %2 keys, more than %3").arg(where(page)).arg(n).arg(m_maxItems));
    // Only the root may be empty, which is how an index without entries looks.
    if (n == 0 && page != m_header.root)
        failDamaged(QStringLiteral("%1 holds no keys").arg(where(page)));
    const int itemSize = kl + 8;
    // The first byte after the offset table: with m_maxItems of 3 the count takes 2 bytes and four
    // offsets take 8, so items start at 10. A smaller offset would point into the table.
    const int base = 2 + 2 * (m_maxItems + 1);
    std::bitset<PageSize> used;
    quint16 offsets[PageSize / 2];
    for (int i = 0; i <= n; ++i) {
        const int o = qFromLittleEndian<quint16>(raw + 2 + 2 * i);
        if (o < base || o + itemSize > PageSize)
            failDamaged(QStringLiteral("%1: item %2 lies outside the page").arg(where(page)).arg(i));
        if (used[size_t(o)])
            failDamaged(QStringLiteral("%1: two items share one place").arg(where(page)));
        used[size_t(o)] = true;
        offsets[i] = quint16(o);
    }

    // An interior node also has room for the links to its children.
    const bool interior = n > 0 && qFromLittleEndian<quint32>(raw + offsets[0]) != 0;
    const size_t links = interior ? (size_t(n) + 1) * sizeof(IndexNode *) : 0;
    // Room for the keys, n record numbers, n + 1 children and the links, with 16 bytes to spare. A
    // leaf of 3 keys of 10 bytes asks for 30 + 28 + 0 + 16 = 74.
    auto node = IndexNode::withRoom(
        size_t(n) * size_t(kl) + (2 * size_t(n) + 1) * sizeof(quint32) + links + 16, m_cache.store());
    node->keys.resize(size_t(n) * size_t(kl));
    node->recnos.resize(size_t(n));
    node->children.resize(size_t(n) + 1);
    int branches = 0;
    for (int i = 0; i <= n; ++i) {
        const char *item = raw + offsets[i];
        const quint32 child = qFromLittleEndian<quint32>(item);
        node->children[size_t(i)] = child;
        if (child) {
            ++branches;
            if (!validPage(child))
                failDamaged(
                    QStringLiteral("%1 points to %2 outside the file").arg(where(page), where(child)));
        }
        if (i == n)
            break;
        node->recnos[size_t(i)] = qFromLittleEndian<quint32>(item + 4);
        if (node->recnos[size_t(i)] == 0)
            failDamaged(QStringLiteral("%1: key %2 has record number 0").arg(where(page)).arg(i));
        // Keys are held in their sorting form, so plain memcmp gives the index order here and in
        // the searches.
        mapKey(m_toSort, item + 8, node->key(i, kl), kl);
        // Equal neighbours pass, as several records may share a key.
        if (i > 0 && std::memcmp(node->key(i - 1, kl), node->key(i, kl), size_t(kl)) > 0)
            failDamaged(QStringLiteral("keys out of order in %1").arg(where(page)));
    }
    // Either no item has a child or all n + 1 have one.
    if (branches != 0 && branches != n + 1)
        failDamaged(QStringLiteral("%1 mixes leaf and branch items").arg(where(page)));
    node->leaf = branches == 0;
    if (!node->leaf)
        node->links.assign(size_t(n) + 1, nullptr);
    // The order inside the page is proved by now, so the first and last key speak for the rest. A
    // key equal to a bound is allowed, because equal keys may lie on both sides of a separator.
    if (n > 0 && ((lower && std::memcmp(node->key(0, kl), lower, size_t(kl)) < 0) ||
                  (upper && std::memcmp(node->key(n - 1, kl), upper, size_t(kl)) > 0)))
        failDamaged(
            QStringLiteral("keys out of order: %1 holds keys outside its parent's range").arg(where(page)));
    return node;
}

// Needs a node of at most m_maxItems keys with one child more than keys; a leaf's children are
// zeros.
void NtxTree::encodePage(const IndexNode &n, char *raw) const
{
    const int kl = m_keyLength;
    std::memset(raw, 0, PageSize);
    const int itemSize = kl + 8;
    const int base = 2 + 2 * (m_maxItems + 1);
    qToLittleEndian(quint16(n.count()), raw);
    // Unused slots get their offsets too, so even a page without keys has a first item, where the
    // free list keeps its link.
    for (int i = 0; i <= m_maxItems; ++i)
        qToLittleEndian(quint16(base + i * itemSize), raw + 2 + 2 * i);
    for (int i = 0; i <= n.count(); ++i) {
        char *item = raw + base + i * itemSize;
        qToLittleEndian(n.children[size_t(i)], item);
        if (i < n.count()) {
            qToLittleEndian(n.recnos[size_t(i)], item + 4);
            mapKey(m_toRaw, n.key(i, kl), item + 8, kl);
        }
    }
}

// From a leaf step past its last key, up to the first ancestor whose entry
// comes next.
bool NtxTree::climbToEntry()
{
    m_path.pop_back();
    while (!m_path.empty()) {
        // An ancestor's index is the child the path went into, and the entry of the same number
        // follows that child. With 2 entries, child 1 is followed by entry 1, but child 2 is the
        // rightmost and the climb goes on.
        if (m_path.back().index < pathNode(m_path.size() - 1).count())
            return setCurrent();
        m_path.pop_back();
    }
    return false;
}

// After a branch entry i comes the leftmost entry under child i + 1. The index is moved before the
// descent, so a later climb finds entry i + 1 next.
bool NtxTree::moveNext()
{
    IndexNode &n = pathNode(m_path.size() - 1);
    const int i = m_path.back().index;
    if (!n.leaf) {
        m_path.back().index = i + 1;
        return descendLeft(n.children[size_t(i) + 1]);
    }
    if (i + 1 < n.count()) {
        m_path.back().index = i + 1;
        return setCurrent();
    }
    return climbToEntry();
}

// Before a branch entry i comes the rightmost entry under child i, so the index stays as it is. On
// the way up from child c the entry before it is c - 1, and from child 0 there is none at that
// level.
bool NtxTree::movePrev()
{
    IndexNode &n = pathNode(m_path.size() - 1);
    const int i = m_path.back().index;
    if (!n.leaf)
        return descendRight(n.children[size_t(i)]);
    if (i > 0) {
        m_path.back().index = i - 1;
        return setCurrent();
    }
    m_path.pop_back();
    while (!m_path.empty()) {
        if (m_path.back().index > 0) {
            --m_path.back().index;
            return setCurrent();
        }
        m_path.pop_back();
    }
    return false;
}

// Takes in every page the first entry where the search stops; the entry
// found is the first such one in the leaf or, past the leaf's end, the
// nearest ancestor's.
bool NtxTree::descendBy(Goes goes, const SoughtKey &sought)
{
    m_path.clear();
    quint32 page = m_header.root;
    IndexNode *node = &descendTo(page);
    for (;;) {
        IndexNode &n = *node;
        // Asked for while the keys are searched: the record number or link
        // read next would otherwise wait for memory on its own.
        __builtin_prefetch(n.leaf ? static_cast<const void *>(n.recnos.data())
                                  : static_cast<const void *>(n.links.data() + n.count() / 2));
        const int lo = n.search(goes, sought, m_keyLength);
        // In a branch page lo is both the child to enter and the entry that follows it, which is
        // what climbToEntry relies on.
        m_path.push_back({page, lo});
        if (n.leaf)
            return lo < n.count() ? setCurrent(n) : climbToEntry();
        page = n.children[size_t(lo)];
        node = &descendChild(n, lo);
    }
}

// Takes a page freed since the last flush, else the head of the file's free list, else the place
// at m_end. The file does not grow here: the page is written when flush reaches its dirty node.
quint32 NtxTree::allocate()
{
    if (!m_freed.empty()) {
        const quint32 page = m_freed.back();
        m_freed.pop_back();
        return page;
    }
    if (m_header.freePage) {
        // A free page keeps no keys; its first item points to the next one.
        const quint32 page = m_header.freePage;
        char raw[PageSize];
        m_file.read(page, raw, PageSize);
        const quint16 firstItem = qFromLittleEndian<quint16>(raw + 2);
        // The offset comes from the file, so it is checked before four bytes are read at it.
        const quint32 next = firstItem + 4 <= PageSize ? qFromLittleEndian<quint32>(raw + firstItem) : NoPage;
        if (qFromLittleEndian<quint16>(raw) != 0 || (next != 0 && (!validPage(next) || next == page)))
            failDamaged(QStringLiteral("the free page list is broken at %1").arg(where(page)));
        m_header.freePage = next;
        m_headerDirty = true;
        return page;
    }
    // Pages are named by 32-bit offsets; m_end has 64 bits, so the sum cannot wrap before it is
    // compared.
    if (m_end + PageSize > 0xFFFFFFFFull)
        failIo(QStringLiteral("the file has reached 4 GB"));
    const quint32 page = quint32(m_end);
    m_end += PageSize;
    return page;
}

void NtxTree::release(quint32 page)
{
    m_cache.drop(page);
    m_freed.push_back(page);
}

// Splits every page on the path that holds a key too many, from the leaf
// up: the middle entry moves to the parent, the left half to a new page.
void NtxTree::splitUpwards()
{
    const int kl = m_keyLength;
    for (size_t d = m_path.size(); d-- > 0;) {
        const quint32 page = m_path[d].page;
        IndexNode &n = pathNode(d);
        // A page that fits sends nothing up, so no page above it has changed.
        if (n.count() <= m_maxItems)
            return;
        // With m_maxItems of 4 a page of 5 keys gives h = 2: entries 0 and 1 go left, entry 2 goes
        // up, and entries 3 and 4 stay.
        const int h = n.count() / 2;
        auto left = std::make_unique<IndexNode>();
        left->leaf = n.leaf;
        left->keys.assign(n.keys.begin(), n.keys.begin() + qsizetype(h) * kl);
        left->recnos.assign(n.recnos.begin(), n.recnos.begin() + h);
        left->children.assign(n.children.begin(), n.children.begin() + h + 1);
        // Copied out, key bytes and all, before eraseRange takes the entry from the node.
        const QByteArray middle(n.key(h, kl), kl);
        const quint32 middleRecno = n.recnos[size_t(h)];
        n.eraseRange(0, h + 1, 0, kl);
        dirty(page, n);
        const quint32 leftPage = allocate();
        dirty(leftPage, *m_cache.insert(leftPage, std::move(left)));
        // The old root keeps the right half under its own page, so a new root is put above both
        // halves and the tree gains a level.
        if (d == 0) {
            auto root = std::make_unique<IndexNode>();
            root->leaf = false;
            root->insertKey(0, middle.constData(), middleRecno, kl);
            root->children = {leftPage, page};
            const quint32 rootPage = allocate();
            dirty(rootPage, *m_cache.insert(rootPage, std::move(root)));
            m_header.root = rootPage;
            m_headerDirty = true;
            return;
        }
        IndexNode &parent = pathNode(d - 1);
        // The parent's index names the page just split. The new left page goes in at that place
        // and the old page moves one to the right, behind the separator.
        const int at = m_path[d - 1].index;
        parent.insertKey(at, middle.constData(), middleRecno, kl);
        parent.children.insert(parent.children.begin() + at, leftPage);
        dirty(m_path[d - 1].page, parent);
    }
}

// Refills every page on the path left with fewer than half a page of keys,
// from the leaf up: from a sibling that can spare a key, else by merging
// with it.
void NtxTree::mergeUpwards()
{
    const int kl = m_keyLength;
    for (size_t d = m_path.size(); d-- > 0;) {
        const quint32 page = m_path[d].page;
        IndexNode &n = pathNode(d);
        if (d == 0) {
            // A root left with one child and no keys gives way to that child, and the tree loses a
            // level. An empty leaf stays as the root of an empty index.
            if (n.count() == 0 && !n.leaf) {
                m_header.root = n.children[0];
                m_headerDirty = true;
                release(page);
            }
            return;
        }
        if (n.count() >= m_half)
            return;
        IndexNode &parent = pathNode(d - 1);
        const quint32 parentPage = m_path[d - 1].page;
        const int c = m_path[d - 1].index;
        // The left sibling is preferred; the first child has none and uses the right. For c = 2
        // that is child 1 and separator 1, for c = 0 child 1 and separator 0.
        const bool fromLeft = c > 0;
        const int sep = fromLeft ? c - 1 : c;
        const quint32 siblingPage = parent.children[size_t(fromLeft ? c - 1 : c + 1)];
        m_path.resize(d);
        m_path.back().index = fromLeft ? c - 1 : c + 1;
        IndexNode &sibling = descendTo(siblingPage);
        IndexNode &l = fromLeft ? sibling : n;
        IndexNode &r = fromLeft ? n : sibling;
        const quint32 leftPage = fromLeft ? siblingPage : page;
        const quint32 rightPage = fromLeft ? page : siblingPage;
        // The 1 is the separator, which comes down between the two halves. With m_maxItems of 4,
        // pages of 1 and 2 keys merge into a full one, while 1 and 3 would need 5 places and share
        // instead.
        if (l.count() + r.count() + 1 <= m_maxItems) {
            l.insertKey(l.count(), parent.key(sep, kl), parent.recnos[size_t(sep)], kl);
            r.moveTail(0, 0, l, kl);
            parent.eraseKey(sep, kl);
            // The right page is always child sep + 1, whichever of the two was short.
            parent.children.erase(parent.children.begin() + sep + 1);
            dirty(leftPage, l);
            dirty(parentPage, parent);
            release(rightPage);
            m_path.back().index = sep;
            continue;
        }
        // One entry turns through the parent: the separator comes down to the short page and the
        // sibling's nearest entry takes its place. The child beside that entry crosses over too,
        // so each page keeps one child more than keys.
        if (fromLeft) {
            r.insertKey(0, parent.key(sep, kl), parent.recnos[size_t(sep)], kl);
            r.children.insert(r.children.begin(), l.children.back());
            parent.setKey(sep, l.key(l.count() - 1, kl), l.recnos.back(), kl);
            l.eraseKey(l.count() - 1, kl);
            l.children.pop_back();
        } else {
            l.insertKey(l.count(), parent.key(sep, kl), parent.recnos[size_t(sep)], kl);
            l.children.push_back(r.children.front());
            parent.setKey(sep, r.key(0, kl), r.recnos.front(), kl);
            r.eraseKey(0, kl);
            r.children.erase(r.children.begin());
        }
        dirty(leftPage, l);
        dirty(rightPage, r);
        dirty(parentPage, parent);
        // The parent has as many keys as before, so nothing above it can fall short.
        return;
    }
}

int NtxTree::insertPosition(const IndexNode &n, const SoughtKey &sought) const
{
    return n.search(Goes::PairAfter, sought, m_keyLength);
}

void NtxTree::afterInsert()
{
    splitUpwards();
}

// Expects m_path to end at the entry to remove. Keys leave only leaf pages, so the refilling can
// start from the leaf in either case.
void NtxTree::takeOut()
{
    const int kl = m_keyLength;
    IndexNode &n = pathNode(m_path.size() - 1);
    const int i = m_path.back().index;
    const quint32 page = m_path.back().page;
    if (n.leaf) {
        n.eraseKey(i, kl);
        // A leaf's children are all zero, so dropping the last one merely keeps their number
        // right.
        n.children.pop_back();
        dirty(page, n);
    } else {
        // An entry of a branch page gives way to the last entry before it,
        // which is taken out of its leaf.
        descendRight(n.children[size_t(i)]);
        IndexNode &leaf = pathNode(m_path.size() - 1);
        const int j = leaf.count() - 1;
        n.setKey(i, leaf.key(j, kl), leaf.recnos[size_t(j)], kl);
        leaf.eraseKey(j, kl);
        leaf.children.pop_back();
        dirty(page, n);
        dirty(m_path.back().page, leaf);
    }
    mergeUpwards();
}

// The order matters: the mark goes first, then changed pages and freed pages, and the whole header
// last, as it names the new root and free list and clears the mark.
void NtxTree::flush()
{
    const std::vector<quint32> pages = m_cache.takeDirty();
    if (pages.empty() && m_freed.empty() && !m_headerDirty)
        return;
    requireWritable();
    markUpdating();
    char raw[PageSize];
    for (quint32 page : pages) {
        encodePage(*m_cache.find(page), raw);
        m_file.write(page, raw, PageSize);
    }
    // Freed pages join the free list: no keys, the first item's child is the
    // next free page.
    for (quint32 page : m_freed) {
        IndexNode empty;
        // Each freed page points to the previous head. With F at the head and A, then B freed, A
        // points to F, B to A, and the header to B.
        empty.children = {m_header.freePage};
        encodePage(empty, raw);
        m_file.write(page, raw, PageSize);
        m_header.freePage = page;
    }
    m_freed.clear();
    ++m_header.version;
    qToLittleEndian(m_header.version, m_rawHeader.data() + 2);
    qToLittleEndian(m_header.root, m_rawHeader.data() + 4);
    qToLittleEndian(m_header.freePage, m_rawHeader.data() + 8);
    m_file.write(0, m_rawHeader.constData(), PageSize);
    m_headerDirty = false;
    // Whoever writes holds the file alone: the header as it is now is what
    // the next check compares with.
    m_file.takeStamp();
}

// Goes through the subtree in index order and returns its number of entries. previous carries the
// last key from page to page, so order is also checked across page borders; null leaves that check
// out.
qint64 NtxTree::walk(quint32 page, const char *lower, const char *upper, int depth, int *leafDepth,
                     std::vector<bool> &seen, std::vector<char> *previous)
{
    const int kl = m_keyLength;
    visit(page, depth, seen);
    IndexNode &n = load(page, lower, upper);
    if (n.leaf) {
        if (*leafDepth < 0)
            *leafDepth = depth;
        else if (*leafDepth != depth)
            failDamaged(QStringLiteral("leaf %1 lies at another depth than the others").arg(where(page)));
    }
    qint64 total = n.count();
    for (int i = 0; i <= n.count(); ++i) {
        if (!n.leaf) {
            // Keys of this node stay valid: loads below only add to the cache.
            total += walk(n.children[size_t(i)], i > 0 ? n.key(i - 1, kl) : lower,
                          i < n.count() ? n.key(i, kl) : upper, depth + 1, leafDepth, seen, previous);
        }
        if (i < n.count() && previous) {
            if (!previous->empty() && std::memcmp(previous->data(), n.key(i, kl), size_t(kl)) > 0)
                failDamaged(QStringLiteral("keys out of order at %1").arg(where(page)));
            previous->assign(n.key(i, kl), n.key(i, kl) + kl);
        }
    }
    return total;
}

qint64 NtxTree::countAll()
{
    std::vector<bool> seen;
    int leafDepth = -1;
    return walk(m_header.root, nullptr, nullptr, 0, &leafDepth, seen, nullptr);
}

void NtxTree::verify()
{
    // Must come before the cache is cleared, which would lose the changes. It also empties
    // m_freed, so the list walked below is complete.
    flush();
    // Every page is read again from the disk and checked whole.
    m_cache.clear();
    reset();
    std::vector<bool> seen;
    int leafDepth = -1;
    std::vector<char> previous;
    m_count = walk(m_header.root, nullptr, nullptr, 0, &leafDepth, seen, &previous);
    // seen still holds the pages of the tree, so a free page that is also in use, or a list that
    // runs in a circle, is caught and the loop ends.
    for (quint32 page = m_header.freePage; page;) {
        if (!validPage(page))
            failDamaged(QStringLiteral("the free page list points to %1 outside the file").arg(where(page)));
        if (page / PageSize < seen.size() && seen[page / PageSize])
            failDamaged(QStringLiteral("free %1 is also in use or listed twice").arg(where(page)));
        visit(page, 0, seen);
        char raw[PageSize];
        m_file.read(page, raw, PageSize);
        const quint16 firstItem = qFromLittleEndian<quint16>(raw + 2);
        if (qFromLittleEndian<quint16>(raw) != 0 || firstItem + 4 > PageSize)
            failDamaged(QStringLiteral("free %1 is not empty").arg(where(page)));
        page = qFromLittleEndian<quint32>(raw + firstItem);
    }
}

} // namespace kl::detail
