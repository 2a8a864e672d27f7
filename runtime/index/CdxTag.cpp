#include "runtime/index/CdxTag.h"

#include "runtime/CodePage.h"
#include "runtime/index/CdxFile.h"
#include "runtime/index/CdxFilePrivate.h"
#include "runtime/index/CdxLeafCodec.h"
#include "runtime/index/IndexFailure.h"
#include "runtime/index/IndexNodeCache.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace kl {

using namespace detail;

namespace {

constexpr int NodeSize = CdxTagHeader::PageSize;
// Deeper than any tree a 4 GB file can hold with two keys a node.
constexpr int MaxDepth = 40;

struct Step {
    quint32 page;
    // The entry the order stands on (leaf) or the child walked into.
    int index;
};

IndexSpec specOf(const CdxTagHeader &h, const QString &name, bool binaryKeys)
{
    IndexSpec spec;
    spec.tagName = name;
    spec.keyExpression = decode(CodePage::Cp852, h.keyExpression);
    spec.forExpression = decode(CodePage::Cp852, h.forExpression);
    spec.keyLength = h.keyLength;
    spec.unique = h.options & CdxTagHeader::Unique;
    spec.descending = h.descending;
    spec.binaryKeys = binaryKeys;
    return spec;
}

} // namespace

struct CdxTag::Private {
    CdxFile *owner = nullptr;
    CdxFilePrivate *store = nullptr;
    quint32 headerPage = 0;
    CdxTagHeader header;
    bool headerDirty = false;
    IndexNodeCache cache{NodeSize};
    // Byte to weight and back (null for Bytes): the tree holds mapped keys.
    const uchar *toSort = nullptr;
    const uchar *toRaw = nullptr;
    int kl = 0;
    char fill = ' ';
    int interiorCap = 0;
    CdxLeafCodec codec{1, ' '};
    qint64 count = -1;

    std::vector<Step> path;
    std::vector<char> currentKey;
    quint32 currentRecno = 0;

    void configure(const CdxTagHeader &h, bool binaryKeys)
    {
        header = h;
        kl = h.keyLength;
        fill = binaryKeys ? '\0' : ' ';
        interiorCap = (NodeSize - 12) / (kl + 8);
        codec = CdxLeafCodec(kl, fill, toSort, toRaw);
        cache.clear();
        path.clear();
        count = -1;
        headerDirty = false;
    }

    int cmp(const char *a, const char *b, int length) const { return std::memcmp(a, b, size_t(length)); }
    int cmpPair(const char *ka, quint32 ra, const char *kb, quint32 rb) const
    {
        if (const int c = cmp(ka, kb, kl))
            return c;
        return ra < rb ? -1 : ra > rb ? 1 : 0;
    }
    const IndexFile &file() const { return store->file; }
    bool validNode(quint32 page) const
    {
        return page % NodeSize == 0 && page >= CdxTagHeader::Size && qint64(page) + NodeSize <= file().size();
    }

    std::unique_ptr<IndexNode> decodeNode(const char *raw, quint32 page, const char *lower, const char *upper) const;
    void encodeNode(const IndexNode &n, quint32 page, char *raw) const;
    IndexNode &load(quint32 page, const char *lower, const char *upper);
    IndexNode &pathNode(size_t depth);
    IndexNode &descendTo(quint32 page);
    IndexNode &sibling(quint32 page, const IndexNode &of, quint32 ofPage, bool onRight);
    void boundsAt(size_t depth, const char **lower, const char **upper);

    bool setCurrent();
    bool descendLeft(quint32 page);
    bool descendRight(quint32 page);
    bool moveNext();
    bool movePrev();
    bool descendBy(Goes goes, const SoughtKey &sought);

    void requireWritable() const;
    void dirty(quint32 page, IndexNode &n) { cache.markDirty(page, &n); }
    bool setSeparator(IndexNode &parent, int index, const IndexNode &child);
    std::vector<int> cuts(const IndexNode &n) const;
    std::vector<quint32> split(size_t depth, const std::vector<int> &at);
    void grow();
    bool underfull(const IndexNode &n) const;
    bool mergeFits(const IndexNode &l, const IndexNode &r) const;
    void unlink(quint32 page, const IndexNode &n);
    void shrink();
    void collapseRoot();
    void writeChanges();
    qint64 walk(quint32 page, const char *lower, const char *upper, int depth, std::vector<bool> &seen,
                std::vector<std::vector<quint32>> *levels, std::vector<char> *previous);
};

std::unique_ptr<IndexNode> CdxTag::Private::decodeNode(const char *raw, quint32 page, const char *lower,
                                                       const char *upper) const
{
    const QString where = hexOffset(page);
    const int attributes = qFromLittleEndian<quint16>(raw);
    const bool root = page == header.root;
    if (attributes > 3)
        failDamaged(QStringLiteral("node %1 has unknown attributes 0x%2").arg(where).arg(attributes, 0, 16));
    if (bool(attributes & 1) != root)
        failDamaged(root ? QStringLiteral("root node %1 is not marked as a root").arg(where)
                         : QStringLiteral("node %1 is marked as a root but is not one").arg(where));
    auto n = std::make_unique<IndexNode>();
    if (attributes & 2) {
        codec.decode(raw, page, *n);
        if (n->count() == 0 && !root)
            failDamaged(QStringLiteral("leaf node %1 holds no keys").arg(where));
    } else {
        const int count = qFromLittleEndian<quint16>(raw + 2);
        if (count < 1 || count > interiorCap)
            failDamaged(QStringLiteral("interior node %1 holds %2 keys, not 1 to %3").arg(where).arg(count).arg(interiorCap));
        n->leaf = false;
        n->left = qFromLittleEndian<quint32>(raw + 4);
        n->right = qFromLittleEndian<quint32>(raw + 8);
        n->keys.resize(size_t(count) * size_t(kl));
        n->recnos.resize(size_t(count));
        n->children.resize(size_t(count));
        for (int i = 0; i < count; ++i) {
            const char *entry = raw + 12 + i * (kl + 8);
            mapKey(toSort, entry, n->key(i, kl), kl);
            n->recnos[size_t(i)] = qFromBigEndian<quint32>(entry + kl);
            const quint32 child = qFromBigEndian<quint32>(entry + kl + 4);
            if (!validNode(child))
                failDamaged(QStringLiteral("node %1 points to node %2 outside the file").arg(where, hexOffset(child)));
            n->children[size_t(i)] = child;
        }
    }
    for (quint32 s : {n->left, n->right})
        if (s != NoPage && (s == page || !validNode(s)))
            failDamaged(QStringLiteral("node %1 has a broken sibling link to %2").arg(where, hexOffset(s)));
    for (int i = 1; i < n->count(); ++i)
        if (cmp(n->key(i - 1, kl), n->key(i, kl), kl) > 0)
            failDamaged(QStringLiteral("keys out of order in node %1").arg(where));
    if (n->count() > 0 && ((lower && cmp(n->key(0, kl), lower, kl) < 0) ||
                           (upper && cmp(n->key(n->count() - 1, kl), upper, kl) > 0)))
        failDamaged(QStringLiteral("keys out of order: node %1 holds keys outside its parent's range").arg(where));
    return n;
}

void CdxTag::Private::encodeNode(const IndexNode &n, quint32 page, char *raw) const
{
    const bool root = page == header.root;
    if (n.leaf) {
        codec.encode(n, root, raw);
        return;
    }
    std::memset(raw, 0, NodeSize);
    qToLittleEndian(quint16(root ? 1 : 0), raw);
    qToLittleEndian(quint16(n.count()), raw + 2);
    qToLittleEndian(n.left, raw + 4);
    qToLittleEndian(n.right, raw + 8);
    for (int i = 0; i < n.count(); ++i) {
        char *entry = raw + 12 + i * (kl + 8);
        mapKey(toRaw, n.key(i, kl), entry, kl);
        qToBigEndian(n.recnos[size_t(i)], entry + kl);
        qToBigEndian(n.children[size_t(i)], entry + kl + 4);
    }
}

IndexNode &CdxTag::Private::load(quint32 page, const char *lower, const char *upper)
{
    if (IndexNode *n = cache.find(page))
        return *n;
    if (!validNode(page))
        failDamaged(QStringLiteral("node %1 lies outside the file (%2 bytes)").arg(hexOffset(page)).arg(file().size()));
    char raw[NodeSize];
    file().read(page, raw, NodeSize);
    return *cache.insert(page, decodeNode(raw, page, lower, upper));
}

void CdxTag::Private::boundsAt(size_t depth, const char **lower, const char **upper)
{
    *lower = *upper = nullptr;
    for (size_t d = depth; d-- > 0;) {
        const IndexNode &n = *cache.find(path[d].page);
        const int i = path[d].index;
        if (!*lower && i > 0)
            *lower = n.key(i - 1, kl);
        if (!*upper)
            *upper = n.key(i, kl);
    }
}

IndexNode &CdxTag::Private::pathNode(size_t depth)
{
    if (IndexNode *n = cache.find(path[depth].page))
        return *n;
    for (size_t d = 0; d < depth; ++d)
        pathNode(d);
    const char *lower, *upper;
    boundsAt(depth, &lower, &upper);
    return load(path[depth].page, lower, upper);
}

IndexNode &CdxTag::Private::descendTo(quint32 page)
{
    if (path.size() >= MaxDepth)
        failDamaged(QStringLiteral("the tree is deeper than %1 nodes at node %2").arg(MaxDepth).arg(hexOffset(page)));
    for (const Step &s : path)
        if (s.page == page)
            failDamaged(QStringLiteral("node %1 points back to node %2 (a loop)").arg(hexOffset(path.back().page), hexOffset(page)));
    if (IndexNode *n = cache.find(page))
        return *n;
    for (size_t d = 0; d < path.size(); ++d)
        pathNode(d);
    const char *lower, *upper;
    boundsAt(path.size(), &lower, &upper);
    return load(page, lower, upper);
}

IndexNode &CdxTag::Private::sibling(quint32 page, const IndexNode &of, quint32 ofPage, bool onRight)
{
    IndexNode &s = load(page, nullptr, nullptr);
    if (s.leaf != of.leaf || (onRight ? s.left : s.right) != ofPage)
        failDamaged(QStringLiteral("the sibling links of node %1 and node %2 disagree").arg(hexOffset(ofPage), hexOffset(page)));
    return s;
}

bool CdxTag::Private::setCurrent()
{
    const IndexNode &n = pathNode(path.size() - 1);
    const int i = path.back().index;
    currentKey.assign(n.key(i, kl), n.key(i, kl) + kl);
    currentRecno = n.recnos[size_t(i)];
    return true;
}

bool CdxTag::Private::descendLeft(quint32 page)
{
    for (;;) {
        IndexNode &n = descendTo(page);
        path.push_back({page, 0});
        if (n.leaf)
            return n.count() > 0 && setCurrent();
        page = n.children[0];
    }
}

bool CdxTag::Private::descendRight(quint32 page)
{
    for (;;) {
        IndexNode &n = descendTo(page);
        path.push_back({page, n.count() - 1});
        if (n.leaf)
            return n.count() > 0 && setCurrent();
        page = n.children[size_t(n.count()) - 1];
    }
}

bool CdxTag::Private::moveNext()
{
    if (path.back().index + 1 < pathNode(path.size() - 1).count()) {
        ++path.back().index;
        return setCurrent();
    }
    path.pop_back();
    while (!path.empty()) {
        const IndexNode &n = pathNode(path.size() - 1);
        if (path.back().index + 1 < n.count()) {
            const int j = ++path.back().index;
            return descendLeft(n.children[size_t(j)]);
        }
        path.pop_back();
    }
    return false;
}

bool CdxTag::Private::movePrev()
{
    if (path.back().index > 0) {
        --path.back().index;
        return setCurrent();
    }
    path.pop_back();
    while (!path.empty()) {
        const IndexNode &n = pathNode(path.size() - 1);
        if (path.back().index > 0) {
            const int j = --path.back().index;
            return descendRight(n.children[size_t(j)]);
        }
        path.pop_back();
    }
    return false;
}

// Walks down into the first child whose greatest entry is where the search
// stops, and stands on the first such entry of the tree.
bool CdxTag::Private::descendBy(Goes goes, const SoughtKey &sought)
{
    path.clear();
    quint32 page = header.root;
    for (;;) {
        IndexNode &n = descendTo(page);
        const int lo = n.search(goes, sought, kl);
        if (n.leaf) {
            path.push_back({page, lo});
            if (lo < n.count())
                return setCurrent();
            if (n.count() == 0)
                return false;
            // The parent's key may stand above this leaf's last one.
            path.back().index = n.count() - 1;
            return moveNext();
        }
        if (lo == n.count())
            return false;
        path.push_back({page, lo});
        page = n.children[size_t(lo)];
    }
}

void CdxTag::Private::requireWritable() const
{
    if (file().isReadOnly())
        failIo(QStringLiteral("the file is open for reading only"));
}

bool CdxTag::Private::setSeparator(IndexNode &parent, int index, const IndexNode &child)
{
    const int last = child.count() - 1;
    if (last < 0 || cmpPair(parent.key(index, kl), parent.recnos[size_t(index)], child.key(last, kl),
                            child.recnos[size_t(last)]) == 0)
        return false;
    parent.setKey(index, child.key(last, kl), child.recnos[size_t(last)], kl);
    return true;
}

// Where an overfull node is cut into pieces that fit, none when it fits.
std::vector<int> CdxTag::Private::cuts(const IndexNode &n) const
{
    const int count = n.count();
    if (!n.leaf)
        return count <= interiorCap ? std::vector<int>{} : std::vector<int>{count / 2};
    if (codec.size(n, 0, count) <= CdxLeafCodec::DataSize)
        return {};
    for (int step = 0; step < count; ++step) {
        for (int s : {count / 2 - step, count / 2 + step}) {
            if (s >= 1 && s < count && codec.size(n, 0, s) <= CdxLeafCodec::DataSize &&
                codec.size(n, s, count) <= CdxLeafCodec::DataSize)
                return {s};
        }
    }
    // Long keys: as many pieces as it takes.
    std::vector<int> at;
    int start = 0;
    for (int i = 1; i < count; ++i) {
        if (codec.size(n, start, i + 1) > CdxLeafCodec::DataSize) {
            at.push_back(i);
            start = i;
        }
    }
    return at;
}

// Cuts the node of path[depth] at the given places; the first piece keeps
// its page, the others get new ones, linked in between it and its right
// sibling. Returns the new pages.
std::vector<quint32> CdxTag::Private::split(size_t depth, const std::vector<int> &at)
{
    const quint32 page = path[depth].page;
    IndexNode &n = pathNode(depth);
    std::vector<std::unique_ptr<IndexNode>> pieces(at.size());
    for (size_t k = at.size(); k-- > 0;) {
        pieces[k] = std::make_unique<IndexNode>();
        pieces[k]->leaf = n.leaf;
        n.moveTail(at[k], n.leaf ? 0 : at[k], *pieces[k], kl);
    }
    std::vector<quint32> pages;
    for (size_t k = 0; k < pieces.size(); ++k)
        pages.push_back(store->allocate());
    const quint32 oldRight = n.right;
    if (oldRight != NoPage) {
        IndexNode &r = sibling(oldRight, n, page, true);
        r.left = pages.back();
        dirty(oldRight, r);
    }
    quint32 previous = page;
    IndexNode *previousNode = &n;
    for (size_t k = 0; k < pieces.size(); ++k) {
        previousNode->right = pages[k];
        pieces[k]->left = previous;
        previous = pages[k];
        previousNode = pieces[k].get();
    }
    previousNode->right = oldRight;
    dirty(page, n);
    for (size_t k = 0; k < pieces.size(); ++k)
        dirty(pages[k], *cache.insert(pages[k], std::move(pieces[k])));
    return pages;
}

// After a key went into the leaf at the end of the path: splits what
// overflows and sets the parents' keys, up to the root.
void CdxTag::Private::grow()
{
    for (size_t d = path.size(); d-- > 0;) {
        IndexNode &n = pathNode(d);
        const std::vector<int> at = cuts(n);
        const std::vector<quint32> pages = at.empty() ? std::vector<quint32>{} : split(d, at);
        if (d == 0) {
            if (pages.empty())
                return;
            auto root = std::make_unique<IndexNode>();
            root->leaf = false;
            std::vector<quint32> children = {path[0].page};
            children.insert(children.end(), pages.begin(), pages.end());
            for (quint32 child : children) {
                const IndexNode &c = *cache.find(child);
                root->insertKey(root->count(), c.key(c.count() - 1, kl), c.recnos.back(), kl);
                root->children.push_back(child);
            }
            const quint32 rootPage = store->allocate();
            dirty(rootPage, *cache.insert(rootPage, std::move(root)));
            header.root = rootPage;
            headerDirty = true;
            return;
        }
        IndexNode &parent = pathNode(d - 1);
        const int index = path[d - 1].index;
        bool changed = setSeparator(parent, index, n);
        for (size_t k = 0; k < pages.size(); ++k) {
            const IndexNode &piece = *cache.find(pages[k]);
            parent.insertKey(index + 1 + int(k), piece.key(piece.count() - 1, kl), piece.recnos.back(), kl);
            parent.children.insert(parent.children.begin() + index + 1 + qsizetype(k), pages[k]);
            changed = true;
        }
        if (changed)
            dirty(path[d - 1].page, parent);
    }
}

bool CdxTag::Private::underfull(const IndexNode &n) const
{
    return n.leaf ? codec.size(n, 0, n.count()) < CdxLeafCodec::DataSize / 2 : n.count() < interiorCap / 2;
}

bool CdxTag::Private::mergeFits(const IndexNode &l, const IndexNode &r) const
{
    if (!l.leaf)
        return l.count() + r.count() <= interiorCap;
    IndexNode both = l;
    IndexNode copy = r;
    copy.moveTail(0, 0, both, kl);
    return codec.size(both, 0, both.count()) <= CdxLeafCodec::DataSize;
}

void CdxTag::Private::unlink(quint32 page, const IndexNode &n)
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

// After a key left the leaf at the end of the path: drops emptied nodes,
// merges a thin node into its neighbour when both fit in one, and sets the
// parents' keys, up to the root.
void CdxTag::Private::shrink()
{
    for (size_t d = path.size() - 1; d > 0; --d) {
        const quint32 page = path[d].page;
        IndexNode &n = pathNode(d);
        IndexNode &parent = pathNode(d - 1);
        const quint32 parentPage = path[d - 1].page;
        const int index = path[d - 1].index;
        if (n.count() == 0) {
            unlink(page, n);
            parent.eraseKey(index, kl);
            parent.children.erase(parent.children.begin() + index);
            cache.drop(page);
            dirty(parentPage, parent);
            continue;
        }
        int survivor = index;
        IndexNode *kept = &n;
        if (underfull(n) && parent.count() > 1) {
            const int other = index > 0 ? index - 1 : index + 1;
            path.resize(d);
            path.back().index = other;
            IndexNode &s = descendTo(parent.children[size_t(other)]);
            const int li = std::min(index, other);
            const int ri = std::max(index, other);
            IndexNode &l = li == index ? n : s;
            IndexNode &r = li == index ? s : n;
            const quint32 lp = parent.children[size_t(li)];
            const quint32 rp = parent.children[size_t(ri)];
            if (mergeFits(l, r)) {
                if (r.right != NoPage) {
                    IndexNode &next = sibling(r.right, r, rp, true);
                    next.left = lp;
                    dirty(r.right, next);
                }
                l.right = r.right;
                r.moveTail(0, 0, l, kl);
                parent.eraseKey(ri, kl);
                parent.children.erase(parent.children.begin() + ri);
                cache.drop(rp);
                dirty(lp, l);
                dirty(parentPage, parent);
                survivor = li;
                kept = &l;
            }
        }
        if (setSeparator(parent, survivor, *kept))
            dirty(parentPage, parent);
    }
    collapseRoot();
}

// A root with one child hands the root over to it; a root left without
// keys becomes an empty leaf.
void CdxTag::Private::collapseRoot()
{
    path.clear();
    for (;;) {
        IndexNode &root = load(header.root, nullptr, nullptr);
        if (root.leaf || root.count() > 1)
            return;
        if (root.count() == 0) {
            root.leaf = true;
            root.clearKeys();
            dirty(header.root, root);
            return;
        }
        const quint32 old = header.root;
        const quint32 child = root.children[0];
        IndexNode &c = load(child, nullptr, nullptr);
        header.root = child;
        headerDirty = true;
        dirty(child, c);
        cache.drop(old);
    }
}

void CdxTag::Private::writeChanges()
{
    const std::vector<quint32> pages = cache.takeDirty();
    if (pages.empty() && !headerDirty)
        return;
    requireWritable();
    char raw[NodeSize];
    for (quint32 page : pages) {
        encodeNode(*cache.find(page), page, raw);
        store->file.write(page, raw, NodeSize);
    }
    ++header.counter;
    char fields[12];
    store->file.read(headerPage, fields, sizeof fields);
    qToLittleEndian(header.root, fields + CdxTagHeader::AtRoot);
    qToLittleEndian(header.counter, fields + CdxTagHeader::AtCounter);
    store->file.write(headerPage, fields, sizeof fields);
    headerDirty = false;
}

qint64 CdxTag::Private::walk(quint32 page, const char *lower, const char *upper, int depth, std::vector<bool> &seen,
                             std::vector<std::vector<quint32>> *levels, std::vector<char> *previous)
{
    if (depth > MaxDepth)
        failDamaged(QStringLiteral("the tree is deeper than %1 nodes at node %2").arg(MaxDepth).arg(hexOffset(page)));
    const size_t slot = page / NodeSize;
    if (slot < seen.size() && seen[slot])
        failDamaged(QStringLiteral("node %1 is reached twice (a loop)").arg(hexOffset(page)));
    if (slot >= seen.size())
        seen.resize(slot + 1);
    seen[slot] = true;
    IndexNode &n = load(page, lower, upper);
    if (levels) {
        if (levels->size() <= size_t(depth))
            levels->resize(size_t(depth) + 1);
        (*levels)[size_t(depth)].push_back(page);
    }
    if (n.leaf) {
        if (previous) {
            for (int i = 0; i < n.count(); ++i) {
                if (!previous->empty() && cmp(previous->data(), n.key(i, kl), kl) > 0)
                    failDamaged(QStringLiteral("keys out of order at node %1").arg(hexOffset(page)));
                previous->assign(n.key(i, kl), n.key(i, kl) + kl);
            }
        }
        return n.count();
    }
    qint64 total = 0;
    for (int i = 0; i < n.count(); ++i)
        total += walk(n.children[size_t(i)], i > 0 ? n.key(i - 1, kl) : lower, n.key(i, kl), depth + 1, seen, levels,
                      previous);
    return total;
}

// --- CdxTag -----------------------------------------------------------------

CdxTag::CdxTag(CdxFile *owner, CdxFilePrivate *store, quint32 headerPage, const CdxTagHeader &header,
               const QString &name, bool binaryKeys, KeyCollation collation)
    : IndexOrder(specOf(header, name, binaryKeys), collation), d(std::make_unique<Private>())
{
    d->owner = owner;
    d->store = store;
    d->headerPage = headerPage;
    d->toSort = toSort();
    d->toRaw = toRaw();
    d->configure(header, binaryKeys);
    d->cache.setLimit(store->cacheLimit);
}

CdxTag::~CdxTag() = default;

void CdxTag::reopen(quint32 headerPage, const CdxTagHeader &header)
{
    d->headerPage = headerPage;
    d->configure(header, spec().binaryKeys);
    setSpec(specOf(header, tagName(), spec().binaryKeys));
    clearFailure();
}

quint32 CdxTag::headerPage() const
{
    return d->headerPage;
}

void CdxTag::collect(IndexKeys &keys)
{
    d->cache.trim();
    d->path.clear();
    QByteArray raw(d->kl, '\0');
    for (bool on = d->descendLeft(d->header.root); on; on = d->moveNext()) {
        mapKey(d->toRaw, d->currentKey.data(), raw.data(), d->kl);
        keys.append(raw, d->currentRecno);
    }
    d->path.clear();
}

void CdxTag::writeChanges()
{
    d->writeChanges();
}

void CdxTag::checkRoot()
{
    d->load(d->header.root, nullptr, nullptr);
}

QString CdxTag::fileName() const
{
    return d->store->path;
}

CdxFile *CdxTag::file() const
{
    return d->owner;
}

void CdxTag::setBinaryKeys(bool binary)
{
    if (binary == spec().binaryKeys)
        return;
    flush();
    IndexSpec s = spec();
    s.binaryKeys = binary;
    setSpec(s);
    d->configure(d->header, binary);
}

void CdxTag::setCacheLimit(qsizetype nodes)
{
    d->cache.setLimit(nodes);
}

char CdxTag::padByte() const
{
    return d->fill;
}

bool CdxTag::treeFirst()
{
    d->cache.trim();
    d->path.clear();
    return d->descendLeft(d->header.root);
}

bool CdxTag::treeLast()
{
    d->cache.trim();
    d->path.clear();
    return d->descendRight(d->header.root);
}

bool CdxTag::treeNext()
{
    d->cache.trim();
    return !d->path.empty() && d->moveNext();
}

bool CdxTag::treePrev()
{
    d->cache.trim();
    return !d->path.empty() && d->movePrev();
}

bool CdxTag::treeBound(const char *key, int length, bool after)
{
    d->cache.trim();
    return d->descendBy(after ? Goes::KeyAfter : Goes::KeyAtLeast, SoughtKey(key, length));
}

bool CdxTag::treeFind(const char *key, quint32 recno)
{
    d->cache.trim();
    const bool on = d->descendBy(Goes::PairAtLeast, SoughtKey(key, d->kl, recno));
    if (on && d->currentRecno == recno && d->cmp(d->currentKey.data(), key, d->kl) == 0)
        return true;
    // Writers that do not order equal keys by record number: look through
    // all entries of the key.
    bool at = treeBound(key, d->kl, false);
    while (at && d->cmp(d->currentKey.data(), key, d->kl) == 0) {
        if (d->currentRecno == recno)
            return true;
        at = d->moveNext();
    }
    return false;
}

const char *CdxTag::treeKey() const
{
    return d->currentKey.data();
}

quint32 CdxTag::treeRecno() const
{
    return d->currentRecno;
}

bool CdxTag::treeInsert(const char *key, quint32 recno)
{
    d->requireWritable();
    d->cache.trim();
    const int kl = d->kl;
    d->path.clear();
    const SoughtKey sought(key, kl, recno);
    quint32 page = d->header.root;
    for (;;) {
        IndexNode &n = d->descendTo(page);
        int lo = n.search(n.leaf ? Goes::PairAfter : Goes::PairAtLeast, sought, kl);
        if (n.leaf) {
            d->path.push_back({page, lo});
            break;
        }
        // Past every child's greatest key: the pair becomes the last child's.
        lo = std::min(lo, n.count() - 1);
        d->path.push_back({page, lo});
        page = n.children[size_t(lo)];
    }
    IndexNode &leaf = d->pathNode(d->path.size() - 1);
    const int i = d->path.back().index;
    if (i > 0 && d->cmpPair(leaf.key(i - 1, kl), leaf.recnos[size_t(i) - 1], key, recno) == 0)
        return false;
    leaf.insertKey(i, key, recno, kl);
    d->dirty(d->path.back().page, leaf);
    d->grow();
    if (d->count >= 0)
        ++d->count;
    return true;
}

bool CdxTag::treeRemove(const char *key, quint32 recno)
{
    d->requireWritable();
    if (!treeFind(key, recno))
        return false;
    IndexNode &leaf = d->pathNode(d->path.size() - 1);
    leaf.eraseKey(d->path.back().index, d->kl);
    d->dirty(d->path.back().page, leaf);
    d->shrink();
    if (d->count >= 0)
        --d->count;
    return true;
}

QString CdxTag::treeBuild(const IndexKeys &keys)
{
    if (!d->owner)
        return QStringLiteral("index file %1: the tag directory is not rebuilt by itself").arg(fileName());
    return d->owner->rewrite(spec(), &keys, QString());
}

qint64 CdxTag::treeCount()
{
    if (d->count < 0) {
        d->cache.trim();
        d->path.clear();
        std::vector<bool> seen;
        d->count = d->walk(d->header.root, nullptr, nullptr, 0, seen, nullptr, nullptr);
    }
    return d->count;
}

void CdxTag::treeFlush()
{
    d->store->flushAll();
}

void CdxTag::treeVerify()
{
    d->store->flushAll();
    d->cache.clear();
    d->path.clear();
    std::vector<bool> seen;
    std::vector<std::vector<quint32>> levels;
    std::vector<char> previous;
    d->count = d->walk(d->header.root, nullptr, nullptr, 0, seen, &levels, &previous);
    bool sawLeaf = false;
    for (const auto &level : levels) {
        for (size_t i = 0; i < level.size(); ++i) {
            const IndexNode &n = *d->cache.find(level[i]);
            if (sawLeaf)
                failDamaged(QStringLiteral("leaf nodes lie at different depths (node %1)").arg(hexOffset(level[i])));
            const quint32 left = i > 0 ? level[i - 1] : NoPage;
            const quint32 right = i + 1 < level.size() ? level[i + 1] : NoPage;
            if (n.left != left || n.right != right)
                failDamaged(QStringLiteral("the sibling links of node %1 are broken").arg(hexOffset(level[i])));
        }
        // Every node of a level is a leaf or none is.
        const bool leaves = d->cache.find(level.front())->leaf;
        for (quint32 page : level)
            if (d->cache.find(page)->leaf != leaves)
                failDamaged(QStringLiteral("leaf nodes lie at different depths (node %1)").arg(hexOffset(page)));
        sawLeaf = leaves;
    }
}

void CdxTag::treeReset()
{
    d->path.clear();
}

} // namespace kl
