#pragma once

#include "runtime/Export.h"

#include <QString>

#include <memory>

namespace kl {

namespace sql {
class PgConnection;
}

// The program's SQL settings as the start-up tests them. They are read from
// the settings file of the program server (plikUstawien), section "SQL":
// "Polaczenie", the libpq connection text of the program's SQL server, and
// "SerwerLokalny" ("tak" when the program server on this computer keeps its
// data on that SQL server). A missing file or key means no SQL.
class KL_EXPORT SQLMANAGER {
public:
    SQLMANAGER();
    ~SQLMANAGER();
    SQLMANAGER(const SQLMANAGER &) = delete;
    SQLMANAGER &operator=(const SQLMANAGER &) = delete;

    // The file the settings come from; the program sets it at start
    // (empty: no SQL settings at all).
    static QString &plikUstawien();

    bool isSQLConfigured() const;
    bool IsSQLConfiguredOnLocalServer() const;

    // lCichy: no message on failure (the start-up does not look at the
    // result). False when the server cannot be reached.
    bool connect(bool lCichy = false);
    // The rights the program's functions need on the server; the DBF
    // default needs none. False without a connection.
    bool ensureGrantExecute();
    void disconnect();
    bool polaczony() const;
    const QString &blad() const { return m_blad; }

private:
    QString m_polaczenie;
    bool m_lokalny = false;
    std::unique_ptr<sql::PgConnection> m_pg;
    QString m_blad;
};

} // namespace kl
