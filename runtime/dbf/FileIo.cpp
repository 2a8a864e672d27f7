#include "runtime/dbf/FileIo.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kl::dbf {

namespace {

void fail(QString *error, const QString &file, const char *what)
{
    if (error)
        *error = QStringLiteral("%1: %2: %3")
                     .arg(file, QString::fromLatin1(what), QString::fromLocal8Bit(strerror(errno)));
}

} // namespace

int64_t readAt(int fd, int64_t offset, void *buffer, size_t size, const QString &file, QString *error)
{
    char *p = static_cast<char *>(buffer);
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::pread(fd, p + done, size - done, off_t(offset + int64_t(done)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(error, file, "read failed");
            return -1;
        }
        if (n == 0)
            break;
        done += size_t(n);
    }
    return int64_t(done);
}

bool writeAt(int fd, int64_t offset, const void *buffer, size_t size, const QString &file, QString *error)
{
    const char *p = static_cast<const char *>(buffer);
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::pwrite(fd, p + done, size - done, off_t(offset + int64_t(done)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(error, file, "write failed");
            return false;
        }
        done += size_t(n);
    }
    return true;
}

int64_t fileSize(int fd, const QString &file, QString *error)
{
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        fail(error, file, "cannot read the file size");
        return -1;
    }
    return int64_t(st.st_size);
}

bool truncateFile(int fd, int64_t size, const QString &file, QString *error)
{
    while (::ftruncate(fd, off_t(size)) != 0) {
        if (errno != EINTR) {
            fail(error, file, "cannot set the file size");
            return false;
        }
    }
    return true;
}

bool syncFile(int fd, const QString &file, QString *error)
{
    if (::fdatasync(fd) != 0) {
        fail(error, file, "cannot flush to disk");
        return false;
    }
    return true;
}

int openFile(const QString &path, bool writable, QString *error)
{
    const QByteArray name = QFile::encodeName(path);
    int fd;
    do {
        fd = ::open(name.constData(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        fail(error, path, "cannot open");
    return fd;
}

bool replaceFile(const QString &path, const void *bytes, size_t size, QString *error)
{
    const QString temp = path + QStringLiteral(".new");
    const QByteArray tempName = QFile::encodeName(temp);
    int fd = ::open(tempName.constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        fail(error, temp, "cannot create");
        return false;
    }
    bool ok = writeAt(fd, 0, bytes, size, temp, error) && syncFile(fd, temp, error);
    ::close(fd);
    if (ok && ::rename(tempName.constData(), QFile::encodeName(path).constData()) != 0) {
        fail(error, path, "cannot replace");
        ok = false;
    }
    if (!ok)
        ::unlink(tempName.constData());
    return ok;
}

} // namespace kl::dbf
