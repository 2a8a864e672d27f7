#include "runtime/index/IndexFile.h"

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
    if (m_size > 0) {
        void *p = ::mmap(nullptr, size_t(m_size), PROT_READ, MAP_SHARED, m_fd, 0);
        if (p != MAP_FAILED) { // else every page is read from the file
            m_map = static_cast<const char *>(p);
            m_mapBytes = m_size;
        }
    }
    return true;
}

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
}

void IndexFile::read(qint64 offset, char *buffer, qint64 length) const
{
    if (offset < 0 || offset + length > m_size)
        failDamaged(QStringLiteral("page %1 lies past the end of the file (%2 bytes)")
                        .arg(hexOffset(quint64(offset)))
                        .arg(m_size));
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
    m_size = std::max(m_size, offset + length);
}

} // namespace kl::detail
