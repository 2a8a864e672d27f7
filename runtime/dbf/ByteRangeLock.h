#pragma once

#include "runtime/Export.h"

#include <QString>

#include <chrono>
#include <cstdint>

namespace kl::dbf {

// Where the locks of a table lie in its file. Record and file locks sit at
// the offsets Clipper's DBF driver uses, so that programs of other makers
// sharing the folder honour them; the two bytes below the record region are
// this engine's own. Nothing is ever written at these offsets: the locks
// cover bytes far past the end of any real table.
namespace lockLayout {
constexpr int64_t RecordBase = 1'000'000'000; // record N: byte RecordBase + N
constexpr int64_t FileOffset = 1'000'000'000; // the whole-file lock ...
constexpr int64_t FileLength = 1'000'000'000; // ... covers every record byte
// Held for the moment an append reads the record count, writes the record and
// updates the header (and, on a memo file, while blocks are allocated).
constexpr int64_t HeaderByte = 999'999'999;
// Every handle holds it while open: shared handles for reading, an exclusive
// handle for writing, so the two kinds keep each other out.
constexpr int64_t UseByte = 999'999'998;
} // namespace lockLayout

enum class LockResult { Locked, Busy, Failed };

// Byte-range locks of Linux open file descriptions: two handles of one
// process exclude each other, and closing one handle keeps the other's locks.
// `exclusive` asks for a write lock (the descriptor must be writable),
// otherwise a read lock. Failed leaves the system's reason in *error.
KL_EXPORT LockResult tryLockBytes(int fd, int64_t offset, int64_t length, bool exclusive,
                                  QString *error = nullptr);
// Retries until the lock is had or `timeout` has passed; a negative timeout
// waits as long as it takes.
KL_EXPORT LockResult lockBytesWithin(int fd, int64_t offset, int64_t length, bool exclusive,
                                     std::chrono::milliseconds timeout, QString *error = nullptr);
KL_EXPORT bool unlockBytes(int fd, int64_t offset, int64_t length, QString *error = nullptr);

} // namespace kl::dbf
