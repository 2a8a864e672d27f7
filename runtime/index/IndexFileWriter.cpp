/*
 * Builds an index file in a temporary file and puts it in place of the target in one rename.
 * open() must succeed first; appendPage() then hands out pages inside a buffer that drain() writes
 * whenever the next page does not fit. A write error is kept in m_errno and reported by commit(),
 * so callers can fill pages without checking each one. Until commit() closes the descriptor, the
 * destructor removes the temporary file.
 */
#include "runtime/index/IndexFileWriter.h"

#include "runtime/dbf/ByteRangeLock.h"
#include "runtime/index/IndexFile.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kl::detail {

namespace {
constexpr size_t BufferSize = 4 << 20;
std::atomic<unsigned> tempCounter{0};
} // namespace

IndexFileWriter::IndexFileWriter(const QString &path) : m_path(path) {}

IndexFileWriter::~IndexFileWriter()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        ::unlink(m_tempName.constData());
    }
}

bool IndexFileWriter::fail(QString *error, const QString &what)
{
    // A saved m_errno goes before errno, which later calls such as close and unlink may have
    // overwritten.
    if (error)
        *error = QStringLiteral("cannot write index file %1: %2: %3")
                     .arg(m_path, what, QString::fromLocal8Bit(std::strerror(m_errno ? m_errno : errno)));
    return false;
}

bool IndexFileWriter::open(QString *error)
{
    const QByteArray target = QFile::encodeName(m_path);
    // O_EXCL refuses a name that exists, and the next attempt takes a new counter value; any other
    // error ends the search at once.
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        m_tempName = target + ".tmp" + QByteArray::number(qint64(::getpid())) + "-" +
                     QByteArray::number(tempCounter.fetch_add(1));
        // The umask decides the rights of a new file, as for any other file.
        m_fd = ::open(m_tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0 && errno != EEXIST)
            return fail(error, QStringLiteral("no temporary file beside it"));
    }
    if (m_fd < 0)
        return fail(error, QStringLiteral("no temporary file beside it"));
    // A rebuilt file keeps the rights of the one it replaces.
    struct stat st;
    if (::stat(target.constData(), &st) == 0)
        ::fchmod(m_fd, st.st_mode & 07777);
    m_buffer.resize(BufferSize);
    return true;
}

// The size must not exceed the buffer. Its 4194304 bytes hold 8192 pages of 512; the next page
// drains them and starts again at the front, overwriting what earlier pointers refer to.
char *IndexFileWriter::appendPage(int size)
{
    if (m_used + size_t(size) > m_buffer.size())
        drain();
    char *page = m_buffer.data() + m_used;
    std::memset(page, 0, size_t(size));
    m_used += size_t(size);
    return page;
}

void IndexFileWriter::drain()
{
    size_t done = 0;
    while (done < m_used && !m_errno) {
        const ssize_t put = ::write(m_fd, m_buffer.data() + done, m_used - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            m_errno = put < 0 ? errno : EIO;
        else
            done += size_t(put);
    }
    // The count advances even after an error, so position() keeps giving consistent offsets until
    // commit() fails.
    m_written += qint64(m_used);
    m_used = 0;
}

bool IndexFileWriter::commit(QString *error)
{
    drain();
    if (m_errno)
        return fail(error, QStringLiteral("writing"));
    // From here the destructor no longer cleans up, so each failure below unlinks the temporary
    // file itself.
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) {
        m_errno = errno;
        ::unlink(m_tempName.constData());
        return fail(error, QStringLiteral("writing"));
    }
    // Programs that have the old file open must not go on in it: the
    // replacement waits until none is inside a call, and the old file's
    // header is then cleared, which sends each of them to the new one.
    const QByteArray target = QFile::encodeName(m_path);
    // Without an old file this is -1, and both the lock and the clearing are skipped.
    const int old = ::open(target.constData(), O_RDWR | O_CLOEXEC);
    if (old >= 0 && dbf::lockBytesWithin(old, IndexFile::LockOffset, 1, true,
                                         std::chrono::milliseconds(10000)) != dbf::LockResult::Locked) {
        ::close(old);
        ::unlink(m_tempName.constData());
        m_errno = EBUSY;
        return fail(error, QStringLiteral("the old file stays locked by another program"));
    }
    if (::rename(m_tempName.constData(), target.constData()) != 0) {
        m_errno = errno;
        if (old >= 0)
            ::close(old);
        ::unlink(m_tempName.constData());
        return fail(error, QStringLiteral("replacing the old file"));
    }
    // Clearing comes after the rename: a program that finds the header changed must already find
    // the new file under the path, and a failed rename must leave the old one whole. The lock
    // lasts until the close.
    if (old >= 0) {
        const char cleared[IndexFile::StampSize] = {};
        (void)!::pwrite(old, cleared, sizeof cleared, 0);
        ::close(old);
    }
    return true;
}

} // namespace kl::detail
