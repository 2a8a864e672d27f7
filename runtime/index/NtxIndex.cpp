#include "runtime/index/NtxIndex.h"

#include "runtime/CodePage.h"
#include "runtime/index/IndexFailure.h"
#include "runtime/index/IndexFile.h"
#include "runtime/index/IndexNodeCache.h"
#include "runtime/index/NtxHeader.h"
#include "runtime/index/NtxWriter.h"

#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace kl {

using namespace detail;

namespace {

constexpr int PageSize = NtxHeader::PageSize;
// Deeper than any tree a 4 GB file can hold with two keys a page.
constexpr int MaxDepth = 40;

struct Step {
    quint32 page;
    // The entry the order stands on (deepest step) or the child walked into.
    int index;
};

IndexSpec specOf(const NtxHeader &h)
{
    IndexSpec spec;
    spec.tagName = decode(CodePage::Cp852, h.tagName);
    spec.keyExpression = decode(CodePage::Cp852, h.keyExpression);
    spec.forExpression = decode(CodePage::Cp852, h.forExpression);
    spec.keyLength = h.keySize;
    spec.keyDecimals = h.keyDecimals;
    spec.unique = h.unique;
    spec.descending = h.descending;
    return spec;
}

} // namespace

struct NtxIndex::Private {
    QString filePath;
    IndexFile file;
    NtxHeader header;
    QByteArray rawHeader;
    IndexNodeCache cache{PageSize};
    // Byte to weight and back (null for Bytes): the tree holds mapped keys.
    const uchar *toSort = nullptr;
    const uchar *toRaw = nullptr;
    int kl = 0;
    int maxItems = 0;
    int half = 0;
    // First page past the file, where new pages go.
    quint64 end = 0;
    // Pages freed since the last flush, reused first.
    std::vector<quint32> freed;
    bool headerDirty = false;
    qint64 count = -1;

    std::vector<Step> path;
    std::vector<char> currentKey;
    quint32 currentRecno = 0;

    int cmp(const char *a, const char *b, int length) const { return std::memcmp(a, b, size_t(length)); }
    int cmpPair(const char *ka, quint32 ra, const char *kb, quint32 rb) const
    {
        if (const int c = cmp(ka, kb, kl))
            return c;
        return ra < rb ? -1 : ra > rb ? 1 : 0;
    }

    bool openFile(bool readOnly, QString *error);
    std::unique_ptr<IndexNode> decodePage(const char *raw, quint32 page, bool isRoot, const char *lower,
                                          const char *upper) const;
    void encodePage(const IndexNode &n, char *raw) const;
    bool validPage(quint32 page) const { return page % PageSize == 0 && page >= PageSize && page < file.size(); }
    IndexNode &load(quint32 page, const char *lower, const char *upper);
    // The node of path[depth], read again if it left the cache.
    IndexNode &pathNode(size_t depth);
    // The node of a child of the deepest step, checked against the path.
    IndexNode &descendTo(quint32 page);
    void boundsAt(size_t depth, const char **lower, const char **upper);

    bool descendLeft(quint32 page);
    bool descendRight(quint32 page);
    bool climbToEntry();
    bool setCurrent();
    bool moveNext();
    bool movePrev();
    bool descendBy(Goes goes, const SoughtKey &sought);

    void requireWritable() const;
    quint32 allocate();
    void release(quint32 page);
    void dirty(quint32 page, IndexNode &n) { cache.markDirty(page, &n); }
    bool predecessorIs(const char *key, quint32 recno);
    void splitUpwards();
    void mergeUpwards();
    void flush();
    qint64 walk(quint32 page, const char *lower, const char *upper, int depth, int *leafDepth,
                std::vector<bool> &seen, QByteArray *previous);
};

bool NtxIndex::Private::openFile(bool readOnly, QString *error)
{
    if (!readOnly && !QFileInfo(filePath).isWritable())
        readOnly = true;
    if (!file.open(filePath, readOnly, error))
        return false;
    try {
        if (file.size() < PageSize)
            failDamaged(QStringLiteral("the file is cut: %1 bytes, less than its header").arg(file.size()));
        rawHeader.resize(PageSize);
        file.read(0, rawHeader.data(), PageSize);
        QString reason;
        const auto h = NtxHeader::read(rawHeader.constData(), file.size(), &reason);
        if (!h)
            failDamaged(reason);
        header = *h;
        kl = header.keySize;
        maxItems = header.maxItems;
        half = std::max(1, maxItems / 2);
        end = quint64(file.size());
        cache.clear();
        freed.clear();
        headerDirty = false;
        count = -1;
        path.clear();
        load(header.root, nullptr, nullptr);
    } catch (const IndexFailure &f) {
        if (error)
            *error = failureMessage(filePath, f);
        file.close();
        return false;
    }
    return true;
}

std::unique_ptr<IndexNode> NtxIndex::Private::decodePage(const char *raw, quint32 page, bool isRoot,
                                                         const char *lower, const char *upper) const
{
    const QString where = hexOffset(page);
    const int n = qFromLittleEndian<quint16>(raw);
    if (n > maxItems)
        failDamaged(QStringLiteral("page %1 holds %2 keys, more than %3").arg(where).arg(n).arg(maxItems));
    if (n == 0 && !isRoot)
        failDamaged(QStringLiteral("page %1 holds no keys").arg(where));
    const int itemSize = kl + 8;
    const int base = 2 + 2 * (maxItems + 1);
    std::vector<quint16> offsets(size_t(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const int o = qFromLittleEndian<quint16>(raw + 2 + 2 * i);
        if (o < base || o + itemSize > PageSize)
            failDamaged(QStringLiteral("page %1: item %2 lies outside the page").arg(where).arg(i));
        offsets[size_t(i)] = quint16(o);
    }
    std::vector<quint16> sorted = offsets;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
        failDamaged(QStringLiteral("page %1: two items share one place").arg(where));

    auto node = std::make_unique<IndexNode>();
    node->keys.resize(size_t(n) * size_t(kl));
    node->recnos.resize(size_t(n));
    node->children.resize(size_t(n) + 1);
    int branches = 0;
    for (int i = 0; i <= n; ++i) {
        const char *item = raw + offsets[size_t(i)];
        const quint32 child = qFromLittleEndian<quint32>(item);
        node->children[size_t(i)] = child;
        if (child) {
            ++branches;
            if (!validPage(child))
                failDamaged(QStringLiteral("page %1 points to page %2 outside the file").arg(where, hexOffset(child)));
        }
        if (i == n)
            break;
        node->recnos[size_t(i)] = qFromLittleEndian<quint32>(item + 4);
        if (node->recnos[size_t(i)] == 0)
            failDamaged(QStringLiteral("page %1: key %2 has record number 0").arg(where).arg(i));
        mapKey(toSort, item + 8, node->key(i, kl), kl);
        if (i > 0 && cmp(node->key(i - 1, kl), node->key(i, kl), kl) > 0)
            failDamaged(QStringLiteral("keys out of order in page %1").arg(where));
    }
    if (branches != 0 && branches != n + 1)
        failDamaged(QStringLiteral("page %1 mixes leaf and branch items").arg(where));
    node->leaf = branches == 0;
    if (n > 0 && ((lower && cmp(node->key(0, kl), lower, kl) < 0) || (upper && cmp(node->key(n - 1, kl), upper, kl) > 0)))
        failDamaged(QStringLiteral("keys out of order: page %1 holds keys outside its parent's range").arg(where));
    return node;
}

void NtxIndex::Private::encodePage(const IndexNode &n, char *raw) const
{
    std::memset(raw, 0, PageSize);
    const int itemSize = kl + 8;
    const int base = 2 + 2 * (maxItems + 1);
    qToLittleEndian(quint16(n.count()), raw);
    for (int i = 0; i <= maxItems; ++i)
        qToLittleEndian(quint16(base + i * itemSize), raw + 2 + 2 * i);
    for (int i = 0; i <= n.count(); ++i) {
        char *item = raw + base + i * itemSize;
        qToLittleEndian(n.children[size_t(i)], item);
        if (i < n.count()) {
            qToLittleEndian(n.recnos[size_t(i)], item + 4);
            mapKey(toRaw, n.key(i, kl), item + 8, kl);
        }
    }
}

IndexNode &NtxIndex::Private::load(quint32 page, const char *lower, const char *upper)
{
    if (IndexNode *n = cache.find(page))
        return *n;
    if (!validPage(page))
        failDamaged(QStringLiteral("page %1 lies outside the file (%2 bytes)").arg(hexOffset(page)).arg(file.size()));
    char raw[PageSize];
    file.read(page, raw, PageSize);
    return *cache.insert(page, decodePage(raw, page, page == header.root, lower, upper));
}

void NtxIndex::Private::boundsAt(size_t depth, const char **lower, const char **upper)
{
    // The nearest separators on either side of the path down to `depth`.
    *lower = *upper = nullptr;
    for (size_t d = depth; d-- > 0;) {
        const IndexNode &n = *cache.find(path[d].page);
        const int i = path[d].index;
        if (!*lower && i > 0)
            *lower = n.key(i - 1, kl);
        if (!*upper && i < n.count())
            *upper = n.key(i, kl);
    }
}

IndexNode &NtxIndex::Private::pathNode(size_t depth)
{
    if (IndexNode *n = cache.find(path[depth].page))
        return *n;
    for (size_t d = 0; d < depth; ++d)
        pathNode(d);
    const char *lower, *upper;
    boundsAt(depth, &lower, &upper);
    return load(path[depth].page, lower, upper);
}

IndexNode &NtxIndex::Private::descendTo(quint32 page)
{
    if (path.size() >= MaxDepth)
        failDamaged(QStringLiteral("the tree is deeper than %1 pages at page %2").arg(MaxDepth).arg(hexOffset(page)));
    for (const Step &s : path)
        if (s.page == page)
            failDamaged(QStringLiteral("page %1 points back to page %2 (a loop)").arg(hexOffset(path.back().page), hexOffset(page)));
    if (IndexNode *n = cache.find(page))
        return *n;
    for (size_t d = 0; d < path.size(); ++d)
        pathNode(d);
    const char *lower, *upper;
    boundsAt(path.size(), &lower, &upper);
    return load(page, lower, upper);
}

bool NtxIndex::Private::setCurrent()
{
    const IndexNode &n = pathNode(path.size() - 1);
    const int i = path.back().index;
    currentKey.assign(n.key(i, kl), n.key(i, kl) + kl);
    currentRecno = n.recnos[size_t(i)];
    return true;
}

bool NtxIndex::Private::descendLeft(quint32 page)
{
    for (;;) {
        IndexNode &n = descendTo(page);
        path.push_back({page, 0});
        if (n.leaf)
            return n.count() > 0 && setCurrent();
        page = n.children[0];
    }
}

bool NtxIndex::Private::descendRight(quint32 page)
{
    for (;;) {
        IndexNode &n = descendTo(page);
        if (n.leaf) {
            path.push_back({page, n.count() - 1});
            return n.count() > 0 && setCurrent();
        }
        path.push_back({page, n.count()});
        page = n.children[size_t(n.count())];
    }
}

// From a leaf step past its last key, up to the first ancestor whose entry
// comes next.
bool NtxIndex::Private::climbToEntry()
{
    path.pop_back();
    while (!path.empty()) {
        if (path.back().index < pathNode(path.size() - 1).count())
            return setCurrent();
        path.pop_back();
    }
    return false;
}

bool NtxIndex::Private::moveNext()
{
    IndexNode &n = pathNode(path.size() - 1);
    const int i = path.back().index;
    if (!n.leaf) {
        path.back().index = i + 1;
        return descendLeft(n.children[size_t(i) + 1]);
    }
    if (i + 1 < n.count()) {
        path.back().index = i + 1;
        return setCurrent();
    }
    return climbToEntry();
}

bool NtxIndex::Private::movePrev()
{
    IndexNode &n = pathNode(path.size() - 1);
    const int i = path.back().index;
    if (!n.leaf)
        return descendRight(n.children[size_t(i)]);
    if (i > 0) {
        path.back().index = i - 1;
        return setCurrent();
    }
    path.pop_back();
    while (!path.empty()) {
        if (path.back().index > 0) {
            --path.back().index;
            return setCurrent();
        }
        path.pop_back();
    }
    return false;
}

// Walks down from the root taking in every page the first entry where the
// search stops, and stands on the first such entry of the whole tree.
bool NtxIndex::Private::descendBy(Goes goes, const SoughtKey &sought)
{
    path.clear();
    quint32 page = header.root;
    for (;;) {
        IndexNode &n = descendTo(page);
        const int lo = n.search(goes, sought, kl);
        path.push_back({page, lo});
        if (n.leaf)
            return lo < n.count() ? setCurrent() : climbToEntry();
        page = n.children[size_t(lo)];
    }
}

void NtxIndex::Private::requireWritable() const
{
    if (file.isReadOnly())
        failIo(QStringLiteral("the file is open for reading only"));
}

quint32 NtxIndex::Private::allocate()
{
    if (!freed.empty()) {
        const quint32 page = freed.back();
        freed.pop_back();
        return page;
    }
    if (header.freePage) {
        // A free page keeps no keys; its first item points to the next one.
        const quint32 page = header.freePage;
        char raw[PageSize];
        file.read(page, raw, PageSize);
        const quint16 firstItem = qFromLittleEndian<quint16>(raw + 2);
        const quint32 next = firstItem + 4 <= PageSize ? qFromLittleEndian<quint32>(raw + firstItem) : NoPage;
        if (qFromLittleEndian<quint16>(raw) != 0 || (next != 0 && (!validPage(next) || next == page)))
            failDamaged(QStringLiteral("the free page list is broken at page %1").arg(hexOffset(page)));
        header.freePage = next;
        headerDirty = true;
        return page;
    }
    if (end + PageSize > 0xFFFFFFFFull)
        failIo(QStringLiteral("the file has reached 4 GB"));
    const quint32 page = quint32(end);
    end += PageSize;
    return page;
}

void NtxIndex::Private::release(quint32 page)
{
    cache.drop(page);
    freed.push_back(page);
}

bool NtxIndex::Private::predecessorIs(const char *key, quint32 recno)
{
    for (size_t d = path.size(); d-- > 0;) {
        const int i = path[d].index;
        if (i > 0) {
            const IndexNode &n = pathNode(d);
            return cmpPair(n.key(i - 1, kl), n.recnos[size_t(i) - 1], key, recno) == 0;
        }
    }
    return false;
}

// Splits every page on the path that holds a key too many, from the leaf
// up: the middle entry moves to the parent, the left half to a new page.
void NtxIndex::Private::splitUpwards()
{
    for (size_t d = path.size(); d-- > 0;) {
        const quint32 page = path[d].page;
        IndexNode &n = pathNode(d);
        if (n.count() <= maxItems)
            return;
        const int h = n.count() / 2;
        auto left = std::make_unique<IndexNode>();
        left->leaf = n.leaf;
        left->keys.assign(n.keys.begin(), n.keys.begin() + qsizetype(h) * kl);
        left->recnos.assign(n.recnos.begin(), n.recnos.begin() + h);
        left->children.assign(n.children.begin(), n.children.begin() + h + 1);
        const QByteArray middle(n.key(h, kl), kl);
        const quint32 middleRecno = n.recnos[size_t(h)];
        n.eraseRange(0, h + 1, 0, kl);
        dirty(page, n);
        const quint32 leftPage = allocate();
        dirty(leftPage, *cache.insert(leftPage, std::move(left)));
        if (d == 0) {
            auto root = std::make_unique<IndexNode>();
            root->leaf = false;
            root->insertKey(0, middle.constData(), middleRecno, kl);
            root->children = {leftPage, page};
            const quint32 rootPage = allocate();
            dirty(rootPage, *cache.insert(rootPage, std::move(root)));
            header.root = rootPage;
            headerDirty = true;
            return;
        }
        IndexNode &parent = pathNode(d - 1);
        const int at = path[d - 1].index;
        parent.insertKey(at, middle.constData(), middleRecno, kl);
        parent.children.insert(parent.children.begin() + at, leftPage);
        dirty(path[d - 1].page, parent);
    }
}

// Refills every page on the path left with fewer than half a page of keys,
// from the leaf up: from a sibling that can spare a key, else by merging
// with it.
void NtxIndex::Private::mergeUpwards()
{
    for (size_t d = path.size(); d-- > 0;) {
        const quint32 page = path[d].page;
        IndexNode &n = pathNode(d);
        if (d == 0) {
            if (n.count() == 0 && !n.leaf) {
                header.root = n.children[0];
                headerDirty = true;
                release(page);
            }
            return;
        }
        if (n.count() >= half)
            return;
        IndexNode &parent = pathNode(d - 1);
        const quint32 parentPage = path[d - 1].page;
        const int c = path[d - 1].index;
        const bool fromLeft = c > 0;
        const int sep = fromLeft ? c - 1 : c;
        const quint32 siblingPage = parent.children[size_t(fromLeft ? c - 1 : c + 1)];
        path.resize(d);
        path.back().index = fromLeft ? c - 1 : c + 1;
        IndexNode &sibling = descendTo(siblingPage);
        IndexNode &l = fromLeft ? sibling : n;
        IndexNode &r = fromLeft ? n : sibling;
        const quint32 leftPage = fromLeft ? siblingPage : page;
        const quint32 rightPage = fromLeft ? page : siblingPage;
        if (l.count() + r.count() + 1 <= maxItems) {
            l.insertKey(l.count(), parent.key(sep, kl), parent.recnos[size_t(sep)], kl);
            r.moveTail(0, 0, l, kl);
            parent.eraseKey(sep, kl);
            parent.children.erase(parent.children.begin() + sep + 1);
            dirty(leftPage, l);
            dirty(parentPage, parent);
            release(rightPage);
            path.back().index = sep;
            continue;
        }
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
        return;
    }
}

void NtxIndex::Private::flush()
{
    const std::vector<quint32> pages = cache.takeDirty();
    if (pages.empty() && freed.empty() && !headerDirty)
        return;
    requireWritable();
    char raw[PageSize];
    for (quint32 page : pages) {
        encodePage(*cache.find(page), raw);
        file.write(page, raw, PageSize);
    }
    // Freed pages join the free list: no keys, the first item's child is the
    // next free page.
    for (quint32 page : freed) {
        IndexNode empty;
        empty.children = {header.freePage};
        encodePage(empty, raw);
        file.write(page, raw, PageSize);
        header.freePage = page;
    }
    freed.clear();
    ++header.version;
    qToLittleEndian(header.version, rawHeader.data() + 2);
    qToLittleEndian(header.root, rawHeader.data() + 4);
    qToLittleEndian(header.freePage, rawHeader.data() + 8);
    file.write(0, rawHeader.constData(), PageSize);
    headerDirty = false;
}

qint64 NtxIndex::Private::walk(quint32 page, const char *lower, const char *upper, int depth, int *leafDepth,
                               std::vector<bool> &seen, QByteArray *previous)
{
    if (depth > MaxDepth)
        failDamaged(QStringLiteral("the tree is deeper than %1 pages at page %2").arg(MaxDepth).arg(hexOffset(page)));
    const size_t slot = page / PageSize;
    if (slot < seen.size() && seen[slot])
        failDamaged(QStringLiteral("page %1 is reached twice (a loop)").arg(hexOffset(page)));
    if (slot >= seen.size())
        seen.resize(slot + 1);
    seen[slot] = true;
    IndexNode &n = load(page, lower, upper);
    if (n.leaf) {
        if (*leafDepth < 0)
            *leafDepth = depth;
        else if (*leafDepth != depth)
            failDamaged(QStringLiteral("leaf page %1 lies at another depth than the others").arg(hexOffset(page)));
    }
    qint64 total = n.count();
    for (int i = 0; i <= n.count(); ++i) {
        if (!n.leaf) {
            // Keys of this node stay valid: loads below only add to the cache.
            total += walk(n.children[size_t(i)], i > 0 ? n.key(i - 1, kl) : lower,
                          i < n.count() ? n.key(i, kl) : upper, depth + 1, leafDepth, seen, previous);
        }
        if (i < n.count() && previous) {
            if (!previous->isEmpty() && cmp(previous->constData(), n.key(i, kl), kl) > 0)
                failDamaged(QStringLiteral("keys out of order at page %1").arg(hexOffset(page)));
            *previous = QByteArray(n.key(i, kl), kl);
        }
    }
    return total;
}

// --- NtxIndex ---------------------------------------------------------------

NtxIndex::NtxIndex(std::unique_ptr<Private> p, const IndexSpec &spec, KeyCollation collation)
    : IndexOrder(spec, collation), d(std::move(p))
{
}

NtxIndex::~NtxIndex()
{
    if (!isDamaged())
        flush();
}

std::unique_ptr<NtxIndex> NtxIndex::open(const QString &path, KeyCollation collation, QString *error, bool readOnly)
{
    auto d = std::make_unique<Private>();
    d->filePath = path;
    d->toSort = collationWeights(collation);
    d->toRaw = collationBytes(collation);
    if (!d->openFile(readOnly, error))
        return nullptr;
    const IndexSpec spec = specOf(d->header);
    return std::unique_ptr<NtxIndex>(new NtxIndex(std::move(d), spec, collation));
}

namespace {

QString checkSpec(const IndexSpec &spec)
{
    if (spec.keyLength < 1 || spec.keyLength > NtxHeader::MaxKeyLength)
        return QStringLiteral("key length %1 is not between 1 and %2").arg(spec.keyLength).arg(NtxHeader::MaxKeyLength);
    if (spec.keyExpression.isEmpty())
        return QStringLiteral("the key expression is empty");
    if (encode(CodePage::Cp852, spec.keyExpression).size() >= NtxHeader::ExpressionSize ||
        encode(CodePage::Cp852, spec.forExpression).size() >= NtxHeader::ExpressionSize)
        return QStringLiteral("an expression is longer than %1 characters").arg(NtxHeader::ExpressionSize - 1);
    if (spec.tagName.size() > 10)
        return QStringLiteral("tag name %1 is longer than 10 characters").arg(spec.tagName);
    return QString();
}

NtxHeader headerOf(const IndexSpec &spec)
{
    NtxHeader h = NtxHeader::forKeyLength(spec.keyLength);
    h.keyDecimals = quint16(spec.keyDecimals);
    h.keyExpression = encode(CodePage::Cp852, spec.keyExpression);
    h.forExpression = encode(CodePage::Cp852, spec.forExpression);
    h.tagName = encode(CodePage::Cp852, spec.tagName.toUpper());
    h.unique = spec.unique;
    h.descending = spec.descending;
    return h;
}

} // namespace

std::unique_ptr<NtxIndex> NtxIndex::create(const QString &path, const IndexSpec &spec, KeyCollation collation,
                                           const IndexKeys &keys, QString *error)
{
    QString why = checkSpec(spec);
    if (why.isEmpty() && keys.keyLength() != spec.keyLength)
        why = QStringLiteral("keys of %1 bytes given for an order of %2-byte keys").arg(keys.keyLength()).arg(spec.keyLength);
    if (!why.isEmpty()) {
        if (error)
            *error = QStringLiteral("index file %1: %2").arg(path, why);
        return nullptr;
    }
    why = writeNtxFile(path, headerOf(spec), keys.sorted(collation, spec.unique));
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        return nullptr;
    }
    return open(path, collation, error);
}

QString NtxIndex::fileName() const
{
    return d->filePath;
}

void NtxIndex::setCacheLimit(qsizetype pages)
{
    d->cache.setLimit(pages);
}

bool NtxIndex::treeFirst()
{
    d->cache.trim();
    d->path.clear();
    return d->descendLeft(d->header.root);
}

bool NtxIndex::treeLast()
{
    d->cache.trim();
    d->path.clear();
    return d->descendRight(d->header.root);
}

bool NtxIndex::treeNext()
{
    d->cache.trim();
    return !d->path.empty() && d->moveNext();
}

bool NtxIndex::treePrev()
{
    d->cache.trim();
    return !d->path.empty() && d->movePrev();
}

bool NtxIndex::treeBound(const char *key, int length, bool after)
{
    d->cache.trim();
    return d->descendBy(after ? Goes::KeyAfter : Goes::KeyAtLeast, SoughtKey(key, length));
}

bool NtxIndex::treeFind(const char *key, quint32 recno)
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

const char *NtxIndex::treeKey() const
{
    return d->currentKey.data();
}

quint32 NtxIndex::treeRecno() const
{
    return d->currentRecno;
}

bool NtxIndex::treeInsert(const char *key, quint32 recno)
{
    d->requireWritable();
    d->cache.trim();
    const int kl = d->kl;
    d->path.clear();
    const SoughtKey sought(key, kl, recno);
    quint32 page = d->header.root;
    for (;;) {
        IndexNode &n = d->descendTo(page);
        const int lo = n.search(Goes::PairAfter, sought, kl);
        d->path.push_back({page, lo});
        if (n.leaf)
            break;
        page = n.children[size_t(lo)];
    }
    if (d->predecessorIs(key, recno))
        return false;
    IndexNode &leaf = d->pathNode(d->path.size() - 1);
    leaf.insertKey(d->path.back().index, key, recno, kl);
    leaf.children.push_back(0);
    d->dirty(d->path.back().page, leaf);
    d->splitUpwards();
    if (d->count >= 0)
        ++d->count;
    return true;
}

bool NtxIndex::treeRemove(const char *key, quint32 recno)
{
    d->requireWritable();
    if (!treeFind(key, recno))
        return false;
    const int kl = d->kl;
    IndexNode &n = d->pathNode(d->path.size() - 1);
    const int i = d->path.back().index;
    const quint32 page = d->path.back().page;
    if (n.leaf) {
        n.eraseKey(i, kl);
        n.children.pop_back();
        d->dirty(page, n);
    } else {
        // An entry of a branch page gives way to the last entry before it,
        // which is taken out of its leaf.
        d->descendRight(n.children[size_t(i)]);
        IndexNode &leaf = d->pathNode(d->path.size() - 1);
        const int j = leaf.count() - 1;
        n.setKey(i, leaf.key(j, kl), leaf.recnos[size_t(j)], kl);
        leaf.eraseKey(j, kl);
        leaf.children.pop_back();
        d->dirty(page, n);
        d->dirty(d->path.back().page, leaf);
    }
    d->mergeUpwards();
    if (d->count >= 0)
        --d->count;
    return true;
}

QString NtxIndex::treeBuild(const IndexKeys &keys)
{
    if (d->file.isReadOnly())
        return QStringLiteral("index file %1 is open for reading only").arg(d->filePath);
    IndexSpec s = spec();
    d->path.clear();
    d->cache.clear();
    d->freed.clear();
    d->file.close();
    QString why = writeNtxFile(d->filePath, headerOf(s), keys.sorted(collation(), s.unique));
    QString error;
    if (!d->openFile(false, &error))
        throw IndexFailure{QStringLiteral("it does not open again after the rebuild (%1)").arg(error), true};
    setSpec(specOf(d->header));
    return why;
}

qint64 NtxIndex::treeCount()
{
    if (d->count < 0) {
        d->cache.trim();
        std::vector<bool> seen;
        int leafDepth = -1;
        d->count = d->walk(d->header.root, nullptr, nullptr, 0, &leafDepth, seen, nullptr);
    }
    return d->count;
}

void NtxIndex::treeFlush()
{
    d->flush();
}

void NtxIndex::treeVerify()
{
    d->flush();
    // Every page is read again from the disk and checked whole.
    d->cache.clear();
    std::vector<bool> seen;
    int leafDepth = -1;
    QByteArray previous;
    d->count = d->walk(d->header.root, nullptr, nullptr, 0, &leafDepth, seen, &previous);
    quint32 page = d->header.freePage;
    while (page) {
        if (!d->validPage(page))
            failDamaged(QStringLiteral("the free page list points to page %1 outside the file").arg(hexOffset(page)));
        const size_t slot = page / PageSize;
        if (slot < seen.size() && seen[slot])
            failDamaged(QStringLiteral("free page %1 is also in use or listed twice").arg(hexOffset(page)));
        if (slot >= seen.size())
            seen.resize(slot + 1);
        seen[slot] = true;
        char raw[PageSize];
        d->file.read(page, raw, PageSize);
        const quint16 firstItem = qFromLittleEndian<quint16>(raw + 2);
        if (qFromLittleEndian<quint16>(raw) != 0 || firstItem + 4 > PageSize)
            failDamaged(QStringLiteral("free page %1 is not empty").arg(hexOffset(page)));
        page = qFromLittleEndian<quint32>(raw + firstItem);
    }
}

void NtxIndex::treeReset()
{
    d->path.clear();
}

} // namespace kl
