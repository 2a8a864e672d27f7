/*
 * Builds a complete compound file in one pass from tags whose keys are already in order. plan
 * first works out how many nodes each tree needs, which fixes the offsets of all headers and nodes
 * before a byte is written. writeCdxFile then appends the file header, the tag directory and each
 * tag's header and tree, with writeTree filling the nodes. Pages must be appended in exactly the
 * planned order, because links are computed from the plan and not from where a page lands.
 */
#include "runtime/index/CdxWriter.h"

#include "runtime/index/CdxLeafCodec.h"
#include "runtime/index/IndexFileWriter.h"

#include <QtEndian>

#include <cstring>

namespace kl::detail {

namespace {

constexpr int NodeSize = CdxTagHeader::PageSize;
constexpr int TagNameLength = 10;

// A tree's pairs in index order, read twice in sequence: once to plan the
// leaves, once to write them.
struct Tree {
    // Held by reference, so the keys must outlive the tree.
    const IndexKeys &keys;
    int keyLength;
    char fill;

    qint64 size() const { return keys.size(); }
    const char *key(qint64 i) const { return keys.key(i); }
    quint32 recno(qint64 i) const { return keys.recno(i); }
    // Must match the capacity CdxTree computes, which refuses fuller nodes: 27 entries for 10-byte
    // keys.
    int interiorCapacity() const { return (NodeSize - 12) / (keyLength + 8); }
};

struct Plan {
    // End (one past the last entry) of each leaf.
    std::vector<qint64> leafEnds;
    // Nodes of each interior level, bottom up.
    std::vector<qint64> levels;
    // Leaves and interior nodes together; the root is the last of them.
    qint64 nodes = 0;
};

Plan plan(const Tree &t)
{
    Plan p;
    const CdxLeafCodec codec(t.keyLength, t.fill);
    CdxLeafCodec::Sizer sizer(codec);
    qint64 start = 0;
    int previousTrail = 0;
    for (qint64 i = 0; i < t.size(); ++i) {
        const int trail = codec.trailing(t.key(i));
        // The first key of a leaf is stored without a predecessor, since a leaf has to be readable
        // on its own.
        int stored = codec.stored(i > start ? t.key(i - 1) : nullptr, previousTrail, t.key(i), trail);
        if (i > start && sizer.with(stored, t.recno(i)) > CdxLeafCodec::DataSize) {
            p.leafEnds.push_back(i);
            sizer.clear();
            start = i;
            // Measured again, as the key opens a new leaf and can no longer share bytes with the
            // one before.
            stored = codec.stored(nullptr, 0, t.key(i), trail);
        }
        sizer.add(stored, t.recno(i));
        previousTrail = trail;
    }
    // Closes the last leaf. A tree without keys gets one empty leaf this way, which is also its
    // root.
    p.leafEnds.push_back(t.size());
    p.nodes = qint64(p.leafEnds.size());
    const int cap = t.interiorCapacity();
    // Each level needs the count below divided by the capacity, rounded up. With 100 leaves and a
    // capacity of 27 that is 4, then 1, making 105 nodes.
    for (qint64 below = p.nodes; below > 1;) {
        below = (below + cap - 1) / cap;
        p.levels.push_back(below);
        p.nodes += below;
    }
    return p;
}

// Writes the nodes of a planned tree from `base` on; returns the root.
quint32 writeTree(IndexFileWriter &out, const Tree &t, const Plan &p, quint32 base)
{
    const CdxLeafCodec codec(t.keyLength, t.fill);
    const qint64 leaves = qint64(p.leafEnds.size());
    auto offset = [&](qint64 node) { return quint32(base + node * NodeSize); };
    // The entry holding the greatest key under each node of the level.
    std::vector<qint64> maxEntry(static_cast<size_t>(leaves));
    IndexNode leaf;
    qint64 start = 0;
    for (qint64 i = 0; i < leaves; ++i) {
        const qint64 end = p.leafEnds[size_t(i)];
        // Takes the leaf's keys as one block, which relies on them lying one after another in
        // memory.
        leaf.keys.assign(t.key(start), t.key(start) + (end - start) * t.keyLength);
        leaf.recnos.resize(size_t(end - start));
        for (qint64 e = start; e < end; ++e)
            leaf.recnos[size_t(e - start)] = t.recno(e);
        codec.encode(leaf, 0, leaf.count(), leaves == 1, i > 0 ? offset(i - 1) : NoPage,
                     i + 1 < leaves ? offset(i + 1) : NoPage, out.appendPage(NodeSize));
        maxEntry[size_t(i)] = end - 1;
        start = end;
    }
    const int cap = t.interiorCapacity();
    const int entrySize = t.keyLength + 8;
    qint64 first = 0;      // first node of the level below
    qint64 below = leaves; // its node count
    for (size_t level = 0; level < p.levels.size(); ++level) {
        const qint64 nodes = p.levels[level];
        const qint64 firstHere = first + below;
        std::vector<qint64> maxHere(static_cast<size_t>(nodes));
        for (qint64 j = 0; j < nodes; ++j) {
            char *raw = out.appendPage(NodeSize);
            const qint64 from = j * cap;
            // The last node takes what remains: of 100 children at 27 each, the fourth gets 81 to
            // 99.
            const qint64 to = std::min(below, from + cap);
            const bool root = level + 1 == p.levels.size();
            qToLittleEndian(quint16(root ? 1 : 0), raw);
            qToLittleEndian(quint16(to - from), raw + 2);
            qToLittleEndian(j > 0 ? offset(firstHere + j - 1) : NoPage, raw + 4);
            qToLittleEndian(j + 1 < nodes ? offset(firstHere + j + 1) : NoPage, raw + 8);
            for (qint64 c = from; c < to; ++c) {
                char *entry = raw + 12 + (c - from) * entrySize;
                const qint64 e = maxEntry[size_t(c)];
                std::memcpy(entry, t.key(e), size_t(t.keyLength));
                qToBigEndian(t.recno(e), entry + t.keyLength);
                qToBigEndian(offset(first + c), entry + t.keyLength + 4);
            }
            // A node's greatest key is that of its last child, so the level above needs no look
            // into written nodes.
            maxHere[size_t(j)] = maxEntry[size_t(to - 1)];
        }
        maxEntry.swap(maxHere);
        first = firstHere;
        below = nodes;
    }
    return offset(p.nodes - 1);
}

} // namespace

QString writeCdxFile(const QString &path, std::vector<CdxTagImage> &tags)
{
    std::vector<Tree> trees;
    std::vector<Plan> plans;
    for (const CdxTagImage &tag : tags) {
        trees.push_back({*tag.ordered, tag.header.keyLength, tag.fill});
        plans.push_back(plan(trees.back()));
    }

    // The directory's size depends on the header offsets it points to, and
    // they on its size: settle both.
    IndexKeys names(TagNameLength);
    Plan dirPlan;
    std::vector<quint32> headerAt(tags.size());
    // Starts from the smallest directory and repeats with the planned size until the two agree.
    qint64 dirNodes = 1;
    for (;;) {
        // With one directory node the first tag's header lies at 1024 + 512 = 1536. If its tree
        // has 3 nodes, the next header follows at 1536 + 1024 + 1536 = 4096.
        qint64 at = CdxTagHeader::Size + dirNodes * NodeSize;
        for (size_t i = 0; i < tags.size(); ++i) {
            headerAt[i] = quint32(at);
            at += CdxTagHeader::Size + plans[i].nodes * NodeSize;
        }
        // Checked on the 64-bit sum before the narrowed offsets are used, and before the output is
        // opened.
        if (at > qint64(0xFFFFFFFFu))
            return QStringLiteral("index file %1: the keys do not fit a file of 32-bit offsets").arg(path);
        IndexKeys given(TagNameLength);
        for (size_t i = 0; i < tags.size(); ++i)
            given.append(tags[i].name, headerAt[i]);
        // The directory is a tree like the others, with tag names as keys and header offsets as
        // record numbers.
        names = given.sorted(KeyCollation::Bytes, false);
        dirPlan = plan(Tree{names, TagNameLength, ' '});
        if (dirPlan.nodes == dirNodes)
            break;
        dirNodes = dirPlan.nodes;
    }
    const Tree dir{names, TagNameLength, ' '};

    IndexFileWriter out(path);
    QString error;
    if (!out.open(&error))
        return error;
    CdxTagHeader fileHeader;
    fileHeader.keyLength = TagNameLength;
    fileHeader.options = CdxTagHeader::Compact | CdxTagHeader::Compound | CdxTagHeader::Directory;
    fileHeader.root = quint32(CdxTagHeader::Size + (dirNodes - 1) * NodeSize);
    fileHeader.write(out.appendPage(CdxTagHeader::Size));
    writeTree(out, dir, dirPlan, CdxTagHeader::Size);
    for (size_t i = 0; i < tags.size(); ++i) {
        CdxTagHeader &h = tags[i].header;
        // The caller's header is updated too, so after the call it holds the root in the new file.
        h.root = quint32(headerAt[i] + CdxTagHeader::Size + (plans[i].nodes - 1) * NodeSize);
        h.freeList = 0;
        h.write(out.appendPage(CdxTagHeader::Size));
        writeTree(out, trees[i], plans[i], headerAt[i] + CdxTagHeader::Size);
    }
    // An empty string reports success; otherwise the reason is returned.
    if (!out.commit(&error))
        return error;
    return QString();
}

} // namespace kl::detail
