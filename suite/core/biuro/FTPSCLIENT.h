#pragma once

#include "runtime/Export.h"

#include <QString>

#include <chrono>

namespace kl {

// The core library's FTP client for one location, "ftp://user:password@host
// [:port]/folder/" ("ftps://" for FTP over TLS, whose certificate is always
// checked). The credentials are handed to the transfer library as options,
// never in a command line, and every text this client gives out (its last
// error) shows the password as "***". Synchronous, for the caller's thread.
class KL_EXPORT FTPSCLIENT {
public:
    explicit FTPSCLIENT(QString lokalizacja);

    // Fetches the remote file (a name in the location's folder) into the local
    // file, written whole or not at all; true when it has been fetched.
    bool download(const QString &zdalny, const QString &lokalny);
    // Sends the local file as the remote file; true when it has been sent.
    bool upload(const QString &zdalny, const QString &lokalny);
    // Removes the remote file; true when it is gone.
    bool remove(const QString &zdalny);

    void ustawLimitCzasu(std::chrono::milliseconds limit) { m_limit = limit; }
    // Why the last transfer failed, the password masked; empty after success.
    const QString &blad() const { return m_blad; }

    // Whether the text is an FTP location ("ftp://" or "ftps://", any case).
    static bool jestFtp(const QString &tekst);
    // The text as it may be shown or traced: the password becomes "***".
    static QString bezHasla(const QString &tekst);

private:
    QString m_lokalizacja;
    QString m_blad;
    std::chrono::milliseconds m_limit{60000};
};

} // namespace kl
