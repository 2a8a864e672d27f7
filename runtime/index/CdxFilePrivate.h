#pragma once

#include "runtime/index/CdxTagHeader.h"
#include "runtime/index/IndexFile.h"
#include "runtime/index/KeyCollation.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace kl {
class CdxFile;
class CdxTag;
} // namespace kl

namespace kl::detail {

// What the tags of one compound file share: the open file, where new nodes
// go, and the tags themselves.
struct CdxFilePrivate {
    CdxFile *owner = nullptr;
    QString path;
    IndexFile file;
    KeyCollation collation = KeyCollation::Bytes;
    CdxTagHeader header;
    // First node past the file, where new nodes go. Nodes a tag no longer
    // uses are left unused until the file is written anew: the free list of
    // other writers is kept as they left it.
    quint64 end = 0;
    qsizetype cacheLimit = 1 << 16;
    // In the order of their headers in the file.
    std::vector<std::unique_ptr<CdxTag>> tags;
    // Tags another program took out of the file, kept (damaged) for those
    // who still hold them.
    std::vector<std::unique_ptr<CdxTag>> gone;

    quint32 allocate();
    // Writes every tag's changed nodes and header, the file marked while
    // they are written and its counter raised after.
    void flushAll();
    // Writes the mark of a change in progress; the next flushAll clears it.
    void markUpdating();
    bool marked = false;
    // Under the lock, after another program changed the file: every tag
    // reads its header again and drops the nodes read before.
    void reload();
    bool isLive(const CdxTree *tree) const;
};

} // namespace kl::detail
