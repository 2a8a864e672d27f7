#pragma once

#include "runtime/Export.h"
#include "runtime/index/IndexOrder.h"

#include <memory>

namespace kl {

class CdxFile;

namespace detail {
class CdxTree;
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
    QString rebuild(const IndexKeys &keys) override;
    char padByte() const override;

private:
    friend class CdxFile;
    friend struct detail::CdxFilePrivate;

    CdxTag(CdxFile *owner, detail::CdxFilePrivate *store, quint32 headerPage,
           const detail::CdxTagHeader &header, const QString &name, KeyCollation collation);
    // Points the tag at its header in a file written anew.
    void reopen(quint32 headerPage, const detail::CdxTagHeader &header);

    CdxFile *m_owner;
    detail::CdxFilePrivate *m_store;
    std::unique_ptr<detail::CdxTree> d;
};

} // namespace kl
