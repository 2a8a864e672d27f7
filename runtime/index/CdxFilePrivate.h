#pragma once

#include "runtime/index/CdxTagHeader.h"
#include "runtime/index/IndexFile.h"
#include "runtime/index/KeyCollation.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace kl {
class CdxTag;
}

namespace kl::detail {

// What the tags of one compound file share: the open file, where new nodes
// go, and the tags themselves.
struct CdxFilePrivate {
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

    quint32 allocate();
    // Writes every tag's changed nodes and header.
    void flushAll();
};

} // namespace kl::detail
