/*
 * Takes and drops byte-range locks on a descriptor through fcntl. setLock makes the system call
 * and leaves errno to its callers, which turn it into Locked, Busy or Failed. lockBytesWithin
 * waits inside the kernel when the timeout is negative, and otherwise repeats tryLockBytes until a
 * deadline.
 */
#include "runtime/dbf/ByteRangeLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <thread>

namespace kl::dbf {

namespace {

int setLock(int fd, int command, short type, int64_t offset, int64_t length)
{
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = off_t(offset);
    fl.l_len = off_t(length);
    fl.l_pid = 0; // required by open-file-description locks
    int rc;
    do {
        // Only the non-blocking command is repeated here; an interrupted F_OFD_SETLKW goes back to
        // lockBytesWithin, which has its own loop for it.
        rc = ::fcntl(fd, command, &fl);
    } while (rc != 0 && errno == EINTR && command == F_OFD_SETLK);
    return rc;
}

void reason(QString *error)
{
    if (error)
        *error = QString::fromLocal8Bit(strerror(errno));
}

} // namespace

LockResult tryLockBytes(int fd, int64_t offset, int64_t length, bool exclusive, QString *error)
{
    if (setLock(fd, F_OFD_SETLK, exclusive ? F_WRLCK : F_RDLCK, offset, length) == 0)
        return LockResult::Locked;
    // Either code means another holder is in the way, so *error stays untouched.
    if (errno == EAGAIN || errno == EACCES)
        return LockResult::Busy;
    reason(error);
    return LockResult::Failed;
}

LockResult lockBytesWithin(int fd, int64_t offset, int64_t length, bool exclusive,
                           std::chrono::milliseconds timeout, QString *error)
{
    if (timeout.count() < 0) {
        for (;;) {
            if (setLock(fd, F_OFD_SETLKW, exclusive ? F_WRLCK : F_RDLCK, offset, length) == 0)
                return LockResult::Locked;
            if (errno != EINTR) {
                reason(error);
                return LockResult::Failed;
            }
        }
    }
    // Polling rather than a blocking wait: a blocking wait cannot be given a
    // deadline without signals, which a library must not install.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        LockResult r = tryLockBytes(fd, offset, length, exclusive, error);
        if (r != LockResult::Busy)
            return r;
        auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return LockResult::Busy;
        // With a 10 ms timeout the sleeps run about 1, 2, 4 and then 3 ms, cut to what is left,
        // and one last try follows; a zero timeout still tries once.
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
}

bool unlockBytes(int fd, int64_t offset, int64_t length, QString *error)
{
    if (setLock(fd, F_OFD_SETLK, F_UNLCK, offset, length) == 0)
        return true;
    reason(error);
    return false;
}

} // namespace kl::dbf
