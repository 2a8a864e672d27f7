#pragma once

#include "runtime/Export.h"
#include "runtime/index/IndexOrder.h"

#include <memory>

namespace kl {

class CdxFile;

namespace detail {
struct CdxFilePrivate;
struct CdxTagHeader;
} // namespace detail

// One tag of a CDX compound file: a B+tree of 512-byte nodes whose leaves
// hold every key, compressed, and whose interior nodes hold the greatest
// key of each child. Made and owned by its CdxFile; changed nodes are
// written in place by flush (and when the file closes).
class KL_EXPORT CdxTag final : public IndexOrder {
public:
    ~CdxTag() override;

    QString fileName() const override;
    CdxFile *file() const;
    // Numeric and date keys are binary: their trailing bytes compress as
    // NULs. The file does not say so; whoever knows the key's type sets it
    // before reading the keys.
    void setBinaryKeys(bool binary);
    void setCacheLimit(qsizetype nodes);

protected:
    bool treeFirst() override;
    bool treeLast() override;
    bool treeNext() override;
    bool treePrev() override;
    bool treeBound(const char *key, int length, bool after) override;
    bool treeFind(const char *key, quint32 recno) override;
    const char *treeKey() const override;
    quint32 treeRecno() const override;
    bool treeInsert(const char *key, quint32 recno) override;
    bool treeRemove(const char *key, quint32 recno) override;
    QString treeBuild(const IndexKeys &keys) override;
    qint64 treeCount() override;
    void treeFlush() override;
    void treeVerify() override;
    void treeReset() override;
    char padByte() const override;

private:
    friend class CdxFile;
    friend struct detail::CdxFilePrivate;
    struct Private;

    CdxTag(CdxFile *owner, detail::CdxFilePrivate *store, quint32 headerPage, const detail::CdxTagHeader &header,
           const QString &name, bool binaryKeys, KeyCollation collation);
    // Points the tag at its header in a file written anew.
    void reopen(quint32 headerPage, const detail::CdxTagHeader &header);
    quint32 headerPage() const;
    // Every pair in tree order, for a file written anew.
    void collect(IndexKeys &keys);
    // Throws detail::IndexFailure.
    void writeChanges();
    void checkRoot();

    std::unique_ptr<Private> d;
};

} // namespace kl
