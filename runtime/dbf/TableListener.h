#pragma once

#include "runtime/Export.h"

#include <cstdint>
#include <string_view>

namespace kl::dbf {

// What a table tells the indexes kept on it. Calls come after the bytes are
// written to the file, once per record change: when the handle leaves the
// record, flushes, unlocks it or closes. Bytes are whole records, the deleted
// flag first (rawField offsets apply).
class KL_EXPORT TableListener {
public:
    virtual ~TableListener();
    // A record this handle appended: with its bytes as the handle left it,
    // or, on a shared handle, blank at once (under the header lock, so that
    // other programs see it indexed as soon as counted), what is written
    // into it coming later as a change.
    virtual void recordAppended(int64_t recno, std::string_view bytes) = 0;
    // A record this handle changed; only called when the bytes differ.
    virtual void recordChanged(int64_t recno, std::string_view oldBytes, std::string_view newBytes) = 0;
    // After pack or zap: record numbers are no longer what they were, every
    // index must be built again.
    virtual void recordsRenumbered() {}
    // Around the write of a record and what is told of it: the indexes are
    // changed together with the record, or a program dying in between leaves
    // them marked as damaged.
    virtual void beginRecordWrite() {}
    virtual void endRecordWrite() {}
};

} // namespace kl::dbf
