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
    // A record this handle appended, with its bytes as the handle left it.
    virtual void recordAppended(int64_t recno, std::string_view bytes) = 0;
    // A record this handle changed; only called when the bytes differ.
    virtual void recordChanged(int64_t recno, std::string_view oldBytes, std::string_view newBytes) = 0;
    // After pack or zap: record numbers are no longer what they were, every
    // index must be built again.
    virtual void recordsRenumbered() {}
};

} // namespace kl::dbf
