#pragma once

#include "runtime/index/CdxTagHeader.h"
#include "runtime/index/IndexKeys.h"

#include <QString>

#include <memory>
#include <vector>

namespace kl::detail {

// One tag of a compound file to be written: its header (the root is set
// here) and its pairs, in index order.
struct CdxTagImage {
    // Capitals, at most 10 bytes.
    QByteArray name;
    CdxTagHeader header;
    std::shared_ptr<const IndexKeys> ordered;
    char fill = ' ';
};

// Writes a whole compound file: the file header, the tag directory, then
// each tag's header and tree (leaves filled in order, then each level of
// interior nodes, the root last), every node written once in sequence.
// Returns an error text, empty on success.
QString writeCdxFile(const QString &path, std::vector<CdxTagImage> &tags);

} // namespace kl::detail
