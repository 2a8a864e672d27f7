#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace kl::sql {

// The result of one statement: rows as values (xBase has no NULL, so a NULL
// column reads as its kind's empty value), the column names in lower case and
// the count of rows a command changed.
struct KL_EXPORT PgResult {
    bool ok = false;
    QString error;
    QStringList columns;
    QList<char> columnKinds; // type letter per column: C, N, D, L, M
    std::vector<ValueList> rows;
    qint64 affected = 0;
};

// One connection to the PostgreSQL server that holds the firm's tables. Every
// value goes to the server as a bound parameter, never inside the text.
class KL_EXPORT PgConnection {
public:
    ~PgConnection();
    PgConnection(const PgConnection &) = delete;
    PgConnection &operator=(const PgConnection &) = delete;

    // conninfo in libpq's key=value form; nullptr and a message when the
    // server cannot be reached. The password, if any, never appears in the
    // message.
    static std::unique_ptr<PgConnection> connect(const QString &conninfo, QString *error);

    bool isOpen() const;
    // $1, $2 … in the text take params in order. Texts are sent untyped so
    // the server compares them as the column's own type (blank-padded CHAR
    // columns ignore trailing blanks, as the DBF side does).
    PgResult exec(const QString &sql, const ValueList &params = {});
    bool begin();
    bool commit();
    void rollback();

private:
    PgConnection() = default;
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace kl::sql
