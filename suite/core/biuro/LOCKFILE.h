#pragma once

#include "runtime/Export.h"

#include <QString>

#include <memory>

namespace kl {

// The office lock beside a firm's archive: who has the firm checked out,
// since when, and which check-out it was. A lock path is a file path or an
// FTP location (see FTPSCLIENT), where the lock is read, written and removed
// on that server. The file holds three "key=value" lines.
class KL_EXPORT LOCKFILE {
public:
    // The lock at that path; null when there is none (or it cannot be read).
    static std::unique_ptr<LOCKFILE> load(const QString &sciezka);
    // A new lock of this computer: its name, a new identifier, the time now.
    static std::unique_ptr<LOCKFILE> nowa();

    // Writes the lock to that path and remembers it as its place; false when
    // it could not be written.
    bool save(const QString &sciezka);
    // Removes the lock from where it was read or written; false when it stays.
    bool remove();

    QString host;
    QString uuid;
    QString date;
    // Where the lock was read from or written to; empty before that.
    const QString &sciezka() const { return m_sciezka; }

    // This computer's name as a lock gives it.
    static QString tenKomputer();

private:
    QString m_sciezka;
};

} // namespace kl
