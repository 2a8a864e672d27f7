#pragma once

#include "runtime/Export.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace kl::dbf {

// Whole-buffer positioned reads and writes on a file descriptor. They retry
// after signals and short transfers; a failure leaves a message naming the
// file in *error.

// Reads up to `size` bytes at `offset`; returns how many were read (fewer at
// the end of the file), or -1 on an error.
KL_EXPORT int64_t readAt(int fd, int64_t offset, void *buffer, size_t size, const QString &file,
                         QString *error);
// Writes all `size` bytes at `offset`.
KL_EXPORT bool writeAt(int fd, int64_t offset, const void *buffer, size_t size, const QString &file,
                       QString *error);
// The file's size in bytes, or -1 with a message.
KL_EXPORT int64_t fileSize(int fd, const QString &file, QString *error);
KL_EXPORT bool truncateFile(int fd, int64_t size, const QString &file, QString *error);
// Waits until the written data reached the disk.
KL_EXPORT bool syncFile(int fd, const QString &file, QString *error);
// Opens a file by path for reading, or for reading and writing; -1 with a message.
KL_EXPORT int openFile(const QString &path, bool writable, QString *error);
// Writes `bytes` into a new file next to `path` and renames it over `path`,
// so that readers see either the old file or the whole new one.
KL_EXPORT bool replaceFile(const QString &path, const void *bytes, size_t size, QString *error);

} // namespace kl::dbf
