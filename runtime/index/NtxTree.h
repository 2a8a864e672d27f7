#pragma once

#include "runtime/index/IndexFile.h"
#include "runtime/index/IndexKeys.h"
#include "runtime/index/IndexTree.h"
#include "runtime/index/NtxHeader.h"

#include <QByteArray>
#include <QString>

namespace kl::detail {

// The B-tree of an NTX file: every item of a page (key, record number, left
// child) is an entry, and a branch page's last item holds only its
// rightmost child. Changed pages are written in place by flush; pages that
// fall empty join the file's free list.
class NtxTree final : public IndexTree {
public:
    // toSort and toRaw map keys into the tree and back (null for Bytes).
    NtxTree(const uchar *toSort, const uchar *toRaw);

    // Opens the file and reads its header and root page; false and a
    // message naming the file when they are damaged.
    bool open(const QString &path, bool readOnly, QString *error);
    const NtxHeader &header() const { return m_header; }
    bool isReadOnly() const { return m_file.isReadOnly(); }
    // Writes the file anew from pairs in index order and opens it again;
    // returns an error text (the old file stays when the writing fails).
    QString rebuild(const NtxHeader &header, const IndexKeys &ordered);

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
    // Reads page 0 and takes the header from it.
    void readHeader();
    void encodePage(const IndexNode &n, char *raw) const;
    bool climbToEntry();
    quint32 allocate();
    void release(quint32 page);
    void splitUpwards();
    void mergeUpwards();
    qint64 walk(quint32 page, const char *lower, const char *upper, int depth, int *leafDepth,
                std::vector<bool> &seen, std::vector<char> *previous);

    QString m_fileName;
    IndexFile m_file;
    NtxHeader m_header;
    // Page 0 as read, so that fields this engine does not know survive.
    QByteArray m_rawHeader;
    const uchar *m_toSort;
    const uchar *m_toRaw;
    int m_maxItems = 0;
    int m_half = 0;
    // First page past the file, where new pages go.
    quint64 m_end = 0;
    // Pages freed since the last flush, reused first.
    std::vector<quint32> m_freed;
    bool m_headerDirty = false;
};

} // namespace kl::detail
