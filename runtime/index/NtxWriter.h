#pragma once

#include "runtime/index/IndexKeys.h"
#include "runtime/index/NtxHeader.h"

#include <QString>

namespace kl::detail {

// Writes a whole NTX file from pairs in index order: the header,
// then the pages in one sequential pass, each level's pages filled evenly
// so that no page is empty and the root comes last. The header's root is
// set here. Returns an error text, empty on success.
QString writeNtxFile(const QString &path, NtxHeader header, const IndexKeys &ordered);

} // namespace kl::detail
