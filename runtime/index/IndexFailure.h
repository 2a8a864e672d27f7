#pragma once

#include <QString>

namespace kl::detail {

// Thrown inside the index code and caught at the edge of every public call,
// which turns it into the order's error state; never leaves the library.
struct IndexFailure {
    QString reason;
    // False for a failure of the disk or of the call, not of the file's bytes.
    bool damaged = true;
};

// Thrown when a read that went ahead without the file's lock finds, once it
// must read a page and takes the lock, that another program changed the
// file: the call starts again from what the file holds now.
struct IndexRestart {};

[[noreturn]] inline void failDamaged(const QString &reason)
{
    throw IndexFailure{reason, true};
}

[[noreturn]] inline void failIo(const QString &reason)
{
    throw IndexFailure{reason, false};
}

// The message a caller shows; a damaged file is named so that it is rebuilt.
inline QString failureMessage(const QString &fileName, const IndexFailure &f)
{
    return f.damaged ? QStringLiteral("index file %1 is damaged: %2").arg(fileName, f.reason)
                     : QStringLiteral("index file %1: %2").arg(fileName, f.reason);
}

inline QString hexOffset(quint64 offset)
{
    return QStringLiteral("0x") + QString::number(offset, 16);
}

} // namespace kl::detail
