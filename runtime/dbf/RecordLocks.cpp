/*
 * Takes and drops byte-range locks on one table's file and keeps a matching record of them in
 * m_file and m_records. Lock requests consult that record before asking the kernel, and update it
 * only once the lock is granted. The header lock stands apart from it and is held just around an
 * append.
 */
#include "runtime/dbf/RecordLocks.h"

#include "runtime/dbf/ByteRangeLock.h"

namespace kl::dbf {

namespace {

// An append holds the header lock for a few writes; far longer means the
// holder is stuck.
constexpr std::chrono::milliseconds HeaderWait(10000);

// Busy gives the caller's ready-made text; any other failure is worded from `why`.
bool report(LockResult r, const QString &busy, const QString &path, const QString &why, QString *error)
{
    if (r == LockResult::Locked)
        return true;
    if (error)
        *error = r == LockResult::Busy ? busy : QStringLiteral("%1: cannot lock: %2").arg(path, why);
    return false;
}

} // namespace

// Locks are not counted: a record locked twice is free after one unlockRecord().
bool RecordLocks::lockRecord(int64_t recno, std::chrono::milliseconds wait, QString *error)
{
    if (holds(recno)) {
        m_records.insert(recno);
        return true;
    }
    QString why;
    const LockResult r = lockBytesWithin(m_fd, lockLayout::RecordBase + recno, 1, true, wait, &why);
    if (!report(r, QStringLiteral("%1: record %2 is locked by another user").arg(m_path).arg(recno), m_path,
                why, error))
        return false;
    m_records.insert(recno);
    return true;
}

bool RecordLocks::unlockRecord(int64_t recno, QString *error)
{
    // The erase comes first so that the entry goes even under the file lock. A record not held
    // counts as success.
    if (!m_records.erase(recno) || m_file)
        return true;
    QString why;
    if (unlockBytes(m_fd, lockLayout::RecordBase + recno, 1, &why))
        return true;
    if (error)
        *error = QStringLiteral("%1: cannot unlock record %2: %3").arg(m_path).arg(recno).arg(why);
    return false;
}

bool RecordLocks::lockFile(std::chrono::milliseconds wait, QString *error)
{
    if (m_file)
        return true;
    QString why;
    const LockResult r =
        lockBytesWithin(m_fd, lockLayout::FileOffset, lockLayout::FileLength, true, wait, &why);
    if (!report(r, QStringLiteral("%1: the table is locked by another user").arg(m_path), m_path, why, error))
        return false;
    m_file = true;
    return true;
}

// Forgets its locks even when the kernel call fails, so a second call then returns true without
// trying again.
bool RecordLocks::unlockAll(QString *error)
{
    if (!m_file && m_records.empty())
        return true;
    QString why;
    // One unlock of the whole region drops the file lock and every record lock.
    const bool ok = unlockBytes(m_fd, lockLayout::FileOffset, lockLayout::FileLength, &why);
    m_file = false;
    m_records.clear();
    if (!ok && error)
        *error = QStringLiteral("%1: cannot unlock: %2").arg(m_path, why);
    return ok;
}

// No member notes this lock, so each success needs its own unlockHeader().
bool RecordLocks::lockHeader(QString *error)
{
    QString why;
    const LockResult r = lockBytesWithin(m_fd, lockLayout::HeaderByte, 1, true, HeaderWait, &why);
    return report(r, QStringLiteral("%1: the table header stays locked by another program").arg(m_path),
                  m_path, why, error);
}

void RecordLocks::unlockHeader()
{
    unlockBytes(m_fd, lockLayout::HeaderByte, 1);
}

} // namespace kl::dbf
