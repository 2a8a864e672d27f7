#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <set>

namespace kl::dbf {

// The locks one handle of a shared table holds, at the offsets of
// lockLayout. While the file lock is held it covers every record, so record
// locks taken or dropped meanwhile only change the book-keeping: a kernel
// unlock of one byte would punch a hole in the file lock.
class RecordLocks {
public:
    RecordLocks(int fd, const QString &path) : m_fd(fd), m_path(path) {}

    // wait 0: one attempt; negative: as long as it takes.
    bool lockRecord(int64_t recno, std::chrono::milliseconds wait, QString *error);
    bool unlockRecord(int64_t recno, QString *error);
    bool lockFile(std::chrono::milliseconds wait, QString *error);
    bool unlockAll(QString *error);

    bool holds(int64_t recno) const { return m_file || m_records.count(recno); }
    bool hasFileLock() const { return m_file; }
    const std::set<int64_t> &records() const { return m_records; }

    // The short lock around an append (see lockLayout::HeaderByte).
    bool lockHeader(QString *error);
    void unlockHeader();

private:
    int m_fd;
    QString m_path;
    std::set<int64_t> m_records;
    bool m_file = false;
};

} // namespace kl::dbf
