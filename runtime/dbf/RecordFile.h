#pragma once

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

namespace kl::dbf {

// The records of a .dbf file and the record count in its header.
//
// Cached mode (an exclusive or a read-only handle) maps the file's records
// into memory, so that moving to one costs no system call (where the system
// cannot map the file, it reads ahead in blocks while reading in order), and
// keeps appended records in memory until flush(); the header is then written
// once, after the records, so a crash between the two leaves the header's
// older count and whole records. Otherwise every read goes to the file, so
// other processes' writes are seen at once: through a shared mapping of the
// file (the system's page cache, which every write of every process on the
// machine reaches at once) for the records it covers, else by a read.
class RecordFile {
public:
    RecordFile(int fd, QString path, uint8_t version, int headerLength, int recordLength, bool writable,
               bool cached);
    ~RecordFile();
    RecordFile(const RecordFile &) = delete;
    RecordFile &operator=(const RecordFile &) = delete;

    // Reads the header's record count and the file's size; the count is what
    // both allow (whole records only). False only when the file cannot be read.
    bool refreshCount(QString *error);
    int64_t count() const { return m_count; }
    int recordLength() const { return m_recordLength; }

    bool read(int64_t recno, char *out, QString *error);
    // Rewrites record `recno` (1..count).
    bool write(int64_t recno, const char *bytes, QString *error);
    // Cached mode: a new record at the end, kept in memory for now.
    bool appendBuffered(const char *bytes, QString *error);
    // Uncached mode, under the header lock after refreshCount(): writes record
    // count()+1 with the end-of-file mark, then the header's new count.
    bool appendDirect(const char *bytes, QString *error);
    // Writes buffered records, then the header where the count or the date
    // must change. With `durable`, waits for the disk before and after the
    // header, so a power cut cannot reorder them.
    bool flush(bool durable, QString *error);
    // Notes a change, so the header gets today's date.
    void touch() { m_touched = true; }
    // Forgets what was read ahead (other processes may have written).
    void dropCache() { m_windowCount = 0; }

    // Exclusive maintenance: keeps the records whose deleted flag is not set,
    // in order; and drops all records.
    bool pack(int64_t *kept, QString *error);
    bool zap(QString *error);

private:
    int64_t offsetOf(int64_t recno) const { return m_headerLength + (recno - 1) * int64_t(m_recordLength); }
    bool spill(QString *error);
    bool writeHeader(bool dateOnly, QString *error);
    bool cutToCount(QString *error);
    // Maps records 1..m_onDisk (none when that fails); the records past the
    // mapping are read through the window, or from the file uncached.
    void mapRecords();
    void unmap();

    int m_fd;
    QString m_path;
    uint8_t m_version;
    int64_t m_headerLength;
    int m_recordLength;
    bool m_writable;
    bool m_cached;

    int64_t m_count = 0;        // records of the table, buffered ones included
    int64_t m_onDisk = 0;       // records written to the file
    int64_t m_headerCount = 0;  // what the header says (as last read or written)
    bool m_touched = false;     // a record changed since the header was written
    bool m_headerWrong = false; // the header claimed records the file does not hold

    std::vector<char> m_appended; // records past m_onDisk
    std::vector<char> m_window;   // read-ahead, cached mode
    int64_t m_windowFirst = 0, m_windowCount = 0;
    int64_t m_lastRead = -1;
    int64_t m_readAhead = 0; // bytes for the next refill

    // The file from its start, records 1..m_mapped. Writes of this handle
    // and of others reach the mapping through the system's page cache; the
    // file never shrinks below it while mapped (pack and zap, exclusive
    // only, map anew).
    const char *m_map = nullptr;
    size_t m_mapBytes = 0;
    int64_t m_mapped = 0;
    bool m_mapFailed = false;
};

} // namespace kl::dbf
