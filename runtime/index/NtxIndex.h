#pragma once

#include "runtime/Export.h"
#include "runtime/index/IndexOrder.h"

#include <memory>

namespace kl {

namespace detail {
class NtxTree;
}

// A Clipper NTX file: one order, 1024-byte pages of a B-tree whose every
// item (key, record number, left child) is an entry, the key expression in
// the header. Pages read stay decoded in memory while the file is open;
// changed pages are written in place by flush (and on close).
class KL_EXPORT NtxIndex final : public IndexOrder {
public:
    // Opens an existing file; null and a message when it cannot be opened or
    // its header or root page is damaged. A file without write permission
    // opens for reading only.
    static std::unique_ptr<NtxIndex> open(const QString &path, KeyCollation collation,
                                          QString *error = nullptr, bool readOnly = false);
    // Writes a new file from the pairs (replacing any file of that name
    // whole) and opens it.
    static std::unique_ptr<NtxIndex> create(const QString &path, const IndexLayout &layout,
                                            KeyCollation collation, const IndexKeys &keys,
                                            QString *error = nullptr);
    ~NtxIndex() override;

    QString fileName() const override;
    // Decoded pages kept in memory before unchanged leaves are dropped.
    void setCacheLimit(qsizetype pages);

protected:
    QString rebuild(const IndexKeys &keys) override;

private:
    NtxIndex(std::unique_ptr<detail::NtxTree> tree, const QString &path, const IndexLayout &layout,
             KeyCollation collation);

    std::unique_ptr<detail::NtxTree> d;
    QString m_path;
};

} // namespace kl
