#pragma once

#include "runtime/index/IndexFile.h"
#include "runtime/index/IndexNode.h"
#include "runtime/index/IndexNodeCache.h"

#include <QString>

#include <memory>
#include <vector>

namespace kl::detail {

// The part of an index tree both formats share: the decoded pages of the
// open file, the path from the root to the entry the order stands on, and
// the walks along that path. A format says how its pages are read, how a
// search goes down and how the walk moves between pages; every call may
// throw IndexFailure.
//
// Keys in the tree are mapped through the collation's weights, so that
// they compare as plain bytes.
class IndexTree {
public:
    IndexTree(int pageSize, const char *pageWord);
    IndexTree(const IndexTree &) = delete;
    IndexTree &operator=(const IndexTree &) = delete;
    virtual ~IndexTree();

    bool first();
    bool last();
    bool next();
    bool prev();
    // The first entry whose first `length` key bytes compare >= key (or >
    // with after).
    bool bound(const char *key, int length, bool after);
    // The entry of exactly this pair.
    bool find(const char *key, quint32 recno);
    const char *key() const { return m_currentKey.data(); }
    quint32 recno() const { return m_currentRecno; }
    void reset()
    {
        m_path.clear();
        m_stale = false;
    }
    // The pages the position went through are gone (the file changed): the
    // next walk starts again from the entry it stood on, or from the one
    // after it when another program took that entry out.
    void markStale()
    {
        m_path.clear();
        m_stale = true;
    }
    void setCacheLimit(qsizetype pages) { m_cache.setLimit(pages); }
    int keyLength() const { return m_keyLength; }

    // False when the pair is there already.
    bool insert(const char *key, quint32 recno);
    // False when the pair is not there.
    bool remove(const char *key, quint32 recno);
    qint64 count();
    virtual void flush() = 0;
    // Reads every page again from the file and checks the whole tree.
    virtual void verify() = 0;

    IndexFile &file() { return *m_source; }
    // Under the file's lock, after another program changed the file: drops
    // every page read before and reads the header again (of every tag that
    // shares the file), opening the file again when it was replaced.
    virtual void reload() = 0;
    // Forgets changes not yet written after a call failed half-way; the
    // next call reads the file again.
    virtual void discard();
    // Marks the file as being changed (the mark the next flush clears), and
    // makes that flush write the header even when nothing else changed.
    virtual void markUpdating() = 0;

protected:
    struct Step {
        quint32 page;
        // The entry the order stands on (deepest step) or the child walked
        // into (every step above).
        int index;
    };

    virtual quint32 root() const = 0;
    // Whether a page may be read at that offset of the file.
    virtual bool validPage(quint32 page) const = 0;
    // The page's bytes decoded and checked; its keys must lie between lower
    // and upper (either may be null).
    virtual std::unique_ptr<IndexNode> decode(const char *raw, quint32 page, const char *lower,
                                              const char *upper) const = 0;
    virtual bool moveNext() = 0;
    virtual bool movePrev() = 0;
    // Walks down from the root to the first entry of the tree where a
    // search stops.
    virtual bool descendBy(Goes goes, const SoughtKey &sought) = 0;
    // Where a new pair goes in the node: the child to go down into, or the
    // place in the leaf.
    virtual int insertPosition(const IndexNode &n, const SoughtKey &sought) const = 0;
    // After a pair went into the leaf at the end of the path: splits what
    // overflows, up to the root.
    virtual void afterInsert() = 0;
    // Takes out the entry the path stands on and mends the tree.
    virtual void takeOut() = 0;
    // Counts the entries of the whole tree, checking the pages read.
    virtual qint64 countAll() = 0;

    // The page from the cache, or read from the file and decoded.
    IndexNode &load(quint32 page, const char *lower, const char *upper);
    void requireWritable() const;
    // The node of m_path[depth], read again if it left the cache.
    IndexNode &pathNode(size_t depth);
    // The node of a child of the deepest step, checked against the path:
    // a page met again on its own path is a loop.
    IndexNode &descendTo(quint32 page);
    // descendTo() for the child `i` of n, the deepest node of the path,
    // through n's link to it where that still holds.
    IndexNode &descendChild(IndexNode &n, int i);
    bool descendLeft(quint32 page);
    bool descendRight(quint32 page);
    // Takes the entry of the deepest step as the current one.
    bool setCurrent();
    // The same, given the node of the deepest step.
    bool setCurrent(const IndexNode &n);
    // For walks over the whole tree: fails on a page seen before or a tree
    // deeper than any real one.
    void visit(quint32 page, int depth, std::vector<bool> &seen) const;
    void dirty(quint32 page, IndexNode &n) { m_cache.markDirty(page, &n); }
    // Whether the entry before the path's place is this pair.
    bool predecessorIs(const char *key, quint32 recno);
    QString where(quint32 page) const;

    // The file the pages come from, set by the format.
    IndexFile *m_source = nullptr;
    IndexNodeCache m_cache;
    std::vector<Step> m_path;
    int m_keyLength = 0;
    // Entries of the tree, -1 until counted.
    qint64 m_count = -1;

private:
    void boundsAt(size_t depth, const char **lower, const char **upper) const;
    // Puts the path on the stale position's entry or the one after it;
    // *exact tells which.
    bool relocate(bool *exact);

    int m_pageSize;
    const char *m_pageWord;
    std::vector<char> m_currentKey;
    quint32 m_currentRecno = 0;
    bool m_stale = false;
};

} // namespace kl::detail
