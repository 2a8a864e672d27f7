#include "runtime/dbf/RecordFile.h"

#include "runtime/dbf/FileIo.h"
#include "runtime/dbf/TableHeader.h"

#include <algorithm>
#include <cstring>
#include <sys/mman.h>

namespace kl::dbf {

namespace {

constexpr size_t SpillBytes = 4 << 20;     // appended records kept before a write
constexpr int64_t MinReadAhead = 16 << 10; // once reading in order
constexpr int64_t MaxReadAhead = 1 << 20;  // while reading in order
constexpr int64_t PackChunk = 1 << 20;

} // namespace

RecordFile::RecordFile(int fd, QString path, uint8_t version, int headerLength, int recordLength,
                       bool writable, bool cached)
    : m_fd(fd), m_path(std::move(path)), m_version(version), m_headerLength(headerLength),
      m_recordLength(recordLength), m_writable(writable), m_cached(cached)
{
}

RecordFile::~RecordFile()
{
    unmap();
}

void RecordFile::unmap()
{
    if (m_map)
        ::munmap(const_cast<char *>(m_map), m_mapBytes);
    m_map = nullptr;
    m_mapBytes = 0;
    m_mapped = 0;
}

void RecordFile::mapRecords()
{
    if (m_mapFailed || m_mapped == m_onDisk)
        return;
    // Uncached, other programs append one record at a time: the mapping is
    // made anew only once many records lie past it (they are read from the
    // file meanwhile), never while it reaches past the file's end.
    if (!m_cached && m_mapped > 0 && m_onDisk > m_mapped &&
        m_onDisk - m_mapped < std::max<int64_t>(4096, m_mapped / 4))
        return;
    unmap();
    if (m_onDisk == 0)
        return;
    const auto bytes = size_t(offsetOf(m_onDisk + 1));
    void *p = ::mmap(nullptr, bytes, PROT_READ, MAP_SHARED, m_fd, 0);
    if (p == MAP_FAILED) {
        // Some file systems cannot map files; reading stays as it was.
        m_mapFailed = true;
        return;
    }
    m_map = static_cast<const char *>(p);
    m_mapBytes = bytes;
    m_mapped = m_onDisk;
}

bool RecordFile::refreshCount(QString *error)
{
    char prologue[8];
    const int64_t got = readAt(m_fd, 0, prologue, sizeof prologue, m_path, error);
    if (got < 0)
        return false;
    if (got < int64_t(sizeof prologue)) {
        if (error)
            *error = QStringLiteral("%1: damaged table header: the file is cut short").arg(m_path);
        return false;
    }
    const int64_t size = fileSize(m_fd, m_path, error);
    if (size < 0)
        return false;
    m_headerCount = TableHeader::countOf(prologue);
    // What the file holds decides: a header ahead of its records (a writer
    // died between the two) must not make us read past the end, and partial
    // trailing bytes are no record.
    const int64_t held = size > m_headerLength ? (size - m_headerLength) / m_recordLength : 0;
    m_headerWrong = m_headerCount > held;
    m_count = m_onDisk = std::min(m_headerCount, held);
    m_appended.clear();
    dropCache();
    mapRecords();
    return true;
}

bool RecordFile::read(int64_t recno, char *out, QString *error)
{
    const auto rl = size_t(m_recordLength);
    if (recno > m_onDisk) {
        std::memcpy(out, m_appended.data() + size_t(recno - m_onDisk - 1) * rl, rl);
        return true;
    }
    if (m_cached && recno > m_mapped)
        mapRecords(); // records spilled since the file was mapped
    if (recno <= m_mapped) {
        std::memcpy(out, m_map + offsetOf(recno), rl);
        return true;
    }
    if (!m_cached) {
        if (readAt(m_fd, offsetOf(recno), out, rl, m_path, error) == int64_t(rl))
            return true;
    } else {
        if (recno < m_windowFirst || recno >= m_windowFirst + m_windowCount) {
            // A jump reads its record alone: reading ahead pays only in order.
            const bool forward = recno == m_lastRead + 1, backward = recno == m_lastRead - 1;
            m_readAhead =
                (forward || backward) ? std::min(std::max(m_readAhead * 2, MinReadAhead), MaxReadAhead) : 0;
            int64_t n = std::max<int64_t>(1, m_readAhead / m_recordLength);
            int64_t first = recno;
            if (backward)
                first = std::max<int64_t>(1, recno - n + 1);
            n = std::min(n, m_onDisk - first + 1);
            m_window.resize(size_t(n) * rl);
            const int64_t got =
                readAt(m_fd, offsetOf(first), m_window.data(), m_window.size(), m_path, error);
            if (got < 0)
                return false;
            m_windowFirst = first;
            m_windowCount = got / m_recordLength;
        }
        m_lastRead = recno;
        if (recno >= m_windowFirst && recno < m_windowFirst + m_windowCount) {
            std::memcpy(out, m_window.data() + size_t(recno - m_windowFirst) * rl, rl);
            return true;
        }
    }
    if (error && error->isEmpty())
        *error = QStringLiteral("%1: record %2 is cut short (the file was truncated)").arg(m_path).arg(recno);
    return false;
}

bool RecordFile::write(int64_t recno, const char *bytes, QString *error)
{
    const auto rl = size_t(m_recordLength);
    m_touched = true;
    if (recno > m_onDisk) {
        std::memcpy(m_appended.data() + size_t(recno - m_onDisk - 1) * rl, bytes, rl);
        return true;
    }
    if (!writeAt(m_fd, offsetOf(recno), bytes, rl, m_path, error))
        return false;
    if (recno >= m_windowFirst && recno < m_windowFirst + m_windowCount)
        std::memcpy(m_window.data() + size_t(recno - m_windowFirst) * rl, bytes, rl);
    return true;
}

bool RecordFile::appendBuffered(const char *bytes, QString *error)
{
    if (m_appended.size() >= SpillBytes && !spill(error))
        return false;
    m_appended.insert(m_appended.end(), bytes, bytes + m_recordLength);
    ++m_count;
    m_touched = true;
    return true;
}

bool RecordFile::spill(QString *error)
{
    if (m_appended.empty())
        return true;
    const int64_t n = int64_t(m_appended.size()) / m_recordLength;
    m_appended.push_back(TableHeader::EndOfFile);
    const bool ok =
        writeAt(m_fd, offsetOf(m_onDisk + 1), m_appended.data(), m_appended.size(), m_path, error);
    m_appended.pop_back();
    if (!ok)
        return false;
    m_onDisk += n;
    m_appended.clear();
    return true;
}

bool RecordFile::appendDirect(const char *bytes, QString *error)
{
    // The record (and the end mark after it) before the count that makes it
    // part of the table.
    std::vector<char> image(bytes, bytes + m_recordLength);
    image.push_back(TableHeader::EndOfFile);
    if (!writeAt(m_fd, offsetOf(m_count + 1), image.data(), image.size(), m_path, error))
        return false;
    ++m_count;
    m_onDisk = m_count;
    m_touched = true;
    return writeHeader(false, error);
}

bool RecordFile::writeHeader(bool dateOnly, QString *error)
{
    // Version, date and count lie in bytes 0..7: one small write, which the
    // system does not tear.
    char prologue[8];
    TableHeader::writePrologue(prologue, m_version, QDate::currentDate(), m_count);
    const int from = dateOnly ? TableHeader::DateAt : 0;
    const int to = dateOnly ? TableHeader::CountAt : 8;
    if (!writeAt(m_fd, from, prologue + from, size_t(to - from), m_path, error))
        return false;
    if (!dateOnly) {
        m_headerCount = m_count;
        m_headerWrong = false;
    }
    m_touched = false;
    return true;
}

bool RecordFile::cutToCount(QString *error)
{
    const int64_t size = fileSize(m_fd, m_path, error);
    if (size < 0)
        return false;
    const int64_t end = offsetOf(m_count + 1);
    if (size > end + 1 && !truncateFile(m_fd, end + 1, m_path, error))
        return false;
    char mark = 0;
    if (size > end && readAt(m_fd, end, &mark, 1, m_path, error) < 0)
        return false;
    if (mark != TableHeader::EndOfFile)
        return writeAt(m_fd, end, &TableHeader::EndOfFile, 1, m_path, error);
    return true;
}

bool RecordFile::flush(bool durable, QString *error)
{
    if (!m_writable)
        return true;
    if (m_cached && !spill(error))
        return false;
    // Exclusive handles also put right a header that claimed records the
    // file does not hold; shared ones write the count only when appending.
    const bool countChanged = m_cached && (m_count != m_headerCount || m_headerWrong);
    if (!countChanged && !m_touched)
        return true;
    if (durable && !syncFile(m_fd, m_path, error))
        return false;
    if (m_cached) {
        // Exclusive: the header follows the records, and what lies past the
        // last record (left by a crash or a pack) goes.
        if (!cutToCount(error) || !writeHeader(false, error))
            return false;
    } else if (!writeHeader(true, error)) {
        // Shared: the count is only ever written under the header lock.
        return false;
    }
    return !durable || syncFile(m_fd, m_path, error);
}

bool RecordFile::pack(int64_t *kept, QString *error)
{
    if (!spill(error))
        return false;
    // Records move only towards the start, each read before its place is
    // written: a crash part-way can leave a record twice, never lose one.
    const auto rl = size_t(m_recordLength);
    const int64_t chunk = std::max<int64_t>(1, PackChunk / m_recordLength);
    std::vector<char> buf(size_t(chunk) * rl);
    int64_t in = 1, out = 0;
    while (in <= m_onDisk) {
        const int64_t n = std::min(chunk, m_onDisk - in + 1);
        if (readAt(m_fd, offsetOf(in), buf.data(), size_t(n) * rl, m_path, error) != n * int64_t(rl)) {
            if (error && error->isEmpty())
                *error =
                    QStringLiteral("%1: record %2 is cut short (the file was truncated)").arg(m_path).arg(in);
            return false;
        }
        int64_t live = 0;
        for (int64_t k = 0; k < n; ++k) {
            const char *rec = buf.data() + size_t(k) * rl;
            if (*rec == '*')
                continue;
            if (live != k)
                std::memmove(buf.data() + size_t(live) * rl, rec, rl);
            ++live;
        }
        const bool inPlace = live == n && out + 1 == in;
        if (live && !inPlace &&
            !writeAt(m_fd, offsetOf(out + 1), buf.data(), size_t(live) * rl, m_path, error))
            return false;
        out += live;
        in += n;
    }
    m_count = m_onDisk = out;
    dropCache();
    m_lastRead = -1;
    if (kept)
        *kept = out;
    // The file shrinks: reading the mapping past its new end would fault.
    unmap();
    const bool ok = writeHeader(false, error) && cutToCount(error);
    mapRecords();
    return ok;
}

bool RecordFile::zap(QString *error)
{
    m_appended.clear();
    m_count = m_onDisk = 0;
    dropCache();
    m_lastRead = -1;
    unmap();
    return writeHeader(false, error) && cutToCount(error);
}

} // namespace kl::dbf
