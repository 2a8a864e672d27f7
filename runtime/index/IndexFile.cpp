/*
 * Reads and writes pages of one open index file and tells whether another program changed it. A
 * read comes from the mapping made by open() when the range lies wholly inside it, and from pread
 * otherwise; writes go through pwrite. takeStamp() saves the first bytes of the listed headers for
 * changed() to compare, so after an open or a new header list changed() says yes until a stamp is
 * taken. In lazy mode the first page read takes the shared lock through lockForRead(), and
 * endCall() drops both.
 */
#include "runtime/index/IndexFile.h"

#include "runtime/dbf/ByteRangeLock.h"
#include "runtime/index/IndexFailure.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kl::detail {

namespace {
// A change of a few pages holds the lock for moments; far longer means the
// holder is stuck.
constexpr std::chrono::milliseconds LockWait(10000);
} // namespace

IndexFile::~IndexFile()
{
    close();
}

bool IndexFile::open(const QString &path, bool readOnly, QString *error)
{
    close();
    const QByteArray name = QFile::encodeName(path);
    m_fd = ::open(name.constData(), (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    if (m_fd < 0) {
        if (error)
            *error = QStringLiteral("cannot open index file %1: %2")
                         .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    struct stat st;
    if (::fstat(m_fd, &st) != 0) {
        if (error)
            *error = QStringLiteral("cannot read index file %1: %2")
                         .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        close();
        return false;
    }
    m_size = st.st_size;
    m_readOnly = readOnly;
    m_path = path;
    // Mapping zero bytes fails, so an empty file is not tried. MAP_SHARED lets later writes to the
    // file show through the mapping, which changed() needs when it compares headers in memory.
    if (m_size > 0) {
        void *p = ::mmap(nullptr, size_t(m_size), PROT_READ, MAP_SHARED, m_fd, 0);
        if (p != MAP_FAILED) { // else every page is read from the file
            m_map = static_cast<const char *>(p);
            m_mapBytes = m_size;
        }
    }
    return true;
}

// Also runs on a handle that is already closed, as in a first open(). The count of nested updates
// is left alone, so a reopen() inside an update does not end it.
void IndexFile::close()
{
    if (m_map)
        ::munmap(const_cast<char *>(m_map), size_t(m_mapBytes));
    m_map = nullptr;
    m_mapBytes = 0;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_size = 0;
    m_lock = Lock::None;
    m_lazy = false;
    m_stamped = false;
    m_stampAt.assign(1, 0);
}

// The lock held is noted first because close() clears m_lock; it is then requested anew on the new
// descriptor, which may wait or throw. The stamp and the extra header offsets are lost on the way.
void IndexFile::reopen()
{
    const Lock held = m_lock;
    const QString path = m_path;
    const bool readOnly = m_readOnly;
    close();
    QString error;
    if (!open(path, readOnly, &error))
        failIo(error);
    if (held != Lock::None)
        lock(held == Lock::Exclusive);
}

// Asking for the kind already held does nothing. The other kind replaces it, so lock(false) under
// the exclusive lock gives up the exclusive one.
void IndexFile::lock(bool exclusive)
{
    const Lock wanted = exclusive ? Lock::Exclusive : Lock::Shared;
    if (m_lock == wanted)
        return;
    QString why;
    switch (dbf::lockBytesWithin(m_fd, LockOffset, 1, exclusive, LockWait, &why)) {
    case dbf::LockResult::Locked:
        m_lock = wanted;
        return;
    case dbf::LockResult::Busy:
        failIo(QStringLiteral("it stays locked by another program"));
    case dbf::LockResult::Failed:
        failIo(QStringLiteral("cannot lock it: %1").arg(why));
    }
}

void IndexFile::unlock()
{
    if (m_lock == Lock::None)
        return;
    dbf::unlockBytes(m_fd, LockOffset, 1);
    m_lock = Lock::None;
}

// The check follows the lock, so no program that honours the lock can change the file between the
// two. IndexRestart leaves with the shared lock still held, and beforePageRead() does not check
// again while it is.
void IndexFile::lockForRead()
{
    lock(false);
    if (changed())
        throw IndexRestart{};
}

void IndexFile::endCall()
{
    m_lazy = false;
    unlock();
}

// Slot i of the stamp belongs to m_stampAt[i], the order in which changed() walks. With headers at
// 0, 1024 and 2048 the stamp has 48 bytes, and the header at 1024 fills bytes 16 to 31.
void IndexFile::takeStamp()
{
    m_stamp.resize(m_stampAt.size() * StampSize);
    for (size_t i = 0; i < m_stampAt.size(); ++i) {
        // A header not wholly inside the file leaves no stamp, so changed() stays true instead of
        // read() throwing.
        if (m_stampAt[i] + StampSize > m_size) {
            m_stamped = false;
            return;
        }
        read(m_stampAt[i], m_stamp.data() + i * StampSize, StampSize);
    }
    m_stamped = true;
}

void IndexFile::setStampedHeaders(const std::vector<qint64> &offsets)
{
    m_stampAt.assign(1, 0);
    m_stampAt.insert(m_stampAt.end(), offsets.begin(), offsets.end());
    m_stamped = false;
}

bool IndexFile::changedOnDisk() const
{
    char now[StampSize];
    for (size_t i = 0; i < m_stampAt.size(); ++i) {
        qint64 done = 0;
        while (done < StampSize) {
            const ssize_t got =
                ::pread(m_fd, now + done, size_t(StampSize - done), off_t(m_stampAt[i] + done));
            if (got < 0 && errno == EINTR)
                continue;
            // The end of the file or a read error counts as a change.
            if (got <= 0)
                return true;
            done += got;
        }
        if (std::memcmp(now, m_stamp.data() + i * StampSize, StampSize) != 0)
            return true;
    }
    return false;
}

bool IndexFile::replaced() const
{
    struct stat mine, named;
    if (::fstat(m_fd, &mine) != 0)
        return true;
    if (::stat(QFile::encodeName(m_path).constData(), &named) != 0)
        return false; // the file is gone: nothing newer to read
    // Inode numbers are unique only within one device, so both are compared.
    return mine.st_dev != named.st_dev || mine.st_ino != named.st_ino;
}

void IndexFile::refreshSize()
{
    struct stat st;
    if (::fstat(m_fd, &st) != 0)
        failIo(QStringLiteral("cannot read it: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    m_size = st.st_size;
}

void IndexFile::read(qint64 offset, char *buffer, qint64 length) const
{
    if (offset < 0 || offset + length > m_size)
        failDamaged(QStringLiteral("page %1 lies past the end of the file (%2 bytes)")
                        .arg(hexOffset(quint64(offset)))
                        .arg(m_size));
    // With 4096 bytes mapped, 1024 bytes at 3072 come from memory, while a page at 4096, added
    // since the open, needs pread.
    if (offset + length <= m_mapBytes) {
        std::memcpy(buffer, m_map + offset, size_t(length));
        return;
    }
    qint64 done = 0;
    while (done < length) {
        const ssize_t got = ::pread(m_fd, buffer + done, size_t(length - done), off_t(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            failIo(QStringLiteral("read error at %1: %2")
                       .arg(hexOffset(quint64(offset)), QString::fromLocal8Bit(std::strerror(errno))));
        if (got == 0)
            failDamaged(QStringLiteral("the file ends inside page %1").arg(hexOffset(quint64(offset))));
        done += got;
    }
}

void IndexFile::write(qint64 offset, const char *buffer, qint64 length)
{
    if (m_readOnly)
        failIo(QStringLiteral("the file is open for reading only"));
    qint64 done = 0;
    while (done < length) {
        const ssize_t put = ::pwrite(m_fd, buffer + done, size_t(length - done), off_t(offset + done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            failIo(QStringLiteral("write error at %1: %2")
                       .arg(hexOffset(quint64(offset)), QString::fromLocal8Bit(std::strerror(errno))));
        done += put;
    }
    // Only a write past the old end moves the size: 512 bytes at 4096 in a file of 4096 make it
    // 4608.
    m_size = std::max(m_size, offset + length);
}

} // namespace kl::detail
