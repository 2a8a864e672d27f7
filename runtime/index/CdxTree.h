#pragma once

#include "runtime/index/CdxLeafCodec.h"
#include "runtime/index/CdxTagHeader.h"
#include "runtime/index/IndexKeys.h"
#include "runtime/index/IndexTree.h"

namespace kl::detail {

struct CdxFilePrivate;

// The B+tree of one tag of a compound file (or of its tag directory): the
// leaves hold every key, compressed, linked to their siblings; an interior
// node holds the greatest key of each child. Changed nodes are written in
// place; a node a tag no longer uses is left where it is until the file is
// written anew.
class CdxTree final : public IndexTree {
public:
    // toSort and toRaw map keys into the tree and back (null for Bytes).
    CdxTree(CdxFilePrivate *store, quint32 headerPage, const CdxTagHeader &header, bool binaryKeys,
            const uchar *toSort, const uchar *toRaw);

    // Points the tree at its header in a file written anew.
    void reopen(quint32 headerPage, const CdxTagHeader &header);
    void setBinaryKeys(bool binary);
    char fill() const { return m_fill; }
    quint32 headerPage() const { return m_headerPage; }
    const CdxTagHeader &header() const { return m_header; }
    // Reads the root node, so that a tag is checked when its file opens.
    void checkRoot();
    // Every pair in tree order, keys as the file has them.
    void collect(IndexKeys &keys);
    // Writes the changed nodes and the root and counter of the header.
    void writeChanges();
    bool hasChanges() const { return m_cache.hasDirty() || m_headerDirty; }

    // Writes the changes of every tag of the file.
    void flush() override;
    void verify() override;
    void reload() override;
    void discard() override;
    void markUpdating() override;

protected:
    quint32 root() const override { return m_header.root; }
    bool validPage(quint32 page) const override;
    std::unique_ptr<IndexNode> decode(const char *raw, quint32 page, const char *lower,
                                      const char *upper) const override;
    bool moveNext() override;
    bool movePrev() override;
    bool descendBy(Goes goes, const SoughtKey &sought) override;
    int insertPosition(const IndexNode &n, const SoughtKey &sought) const override;
    void afterInsert() override;
    void takeOut() override;
    qint64 countAll() override;

private:
    void configure(const CdxTagHeader &header, bool binaryKeys);
    void encodeNode(const IndexNode &n, quint32 page, char *raw) const;
    // A sibling of `of`, checked to link back to it.
    IndexNode &sibling(quint32 page, const IndexNode &of, quint32 ofPage, bool onRight);
    bool setSeparator(IndexNode &parent, int index, const IndexNode &child);
    std::vector<int> cuts(const IndexNode &n) const;
    std::vector<quint32> split(size_t depth, const std::vector<int> &at);
    void grow();
    bool underfull(const IndexNode &n) const;
    bool mergeFits(const IndexNode &l, const IndexNode &r) const;
    void unlink(quint32 page, const IndexNode &n);
    void shrink();
    void collapseRoot();
    qint64 walk(quint32 page, const char *lower, const char *upper, int depth, std::vector<bool> &seen,
                std::vector<std::vector<quint32>> *levels, std::vector<char> *previous);

    CdxFilePrivate *m_store;
    quint32 m_headerPage;
    CdxTagHeader m_header;
    bool m_headerDirty = false;
    const uchar *m_toSort;
    const uchar *m_toRaw;
    char m_fill = ' ';
    int m_interiorCap = 0;
    CdxLeafCodec m_codec{1, ' '};
};

} // namespace kl::detail
