/*
 * Runs SQL over one libpq connection and turns the text results into the runtime's values.
 * Connecting yields an object only when the server accepted the login. After that, exec converts
 * the parameters to text, sends the statement and rebuilds each column by the one-letter kind
 * taken from its type OID. The transaction calls are plain statements through exec and share its
 * open check. Failures of the server come back as a flag and a message.
 */
#include "runtime/sql/PgConnection.h"

#include <libpq-fe.h>

#include <QRegularExpression>

namespace kl::sql {

namespace {

// Type OIDs of the built-in types the tables use.
constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kFloat4 = 700,
              kFloat8 = 701, kBpchar = 1042, kVarchar = 1043, kDate = 1082, kNumeric = 1700;

// Char and varchar share the default C with every type not listed, so a timestamp column arrives
// as C and reads as the server's text for it.
char kindOf(Oid type)
{
    switch (type) {
    case kBool:
        return 'L';
    case kInt8:
    case kInt2:
    case kInt4:
    case kFloat4:
    case kFloat8:
    case kNumeric:
        return 'N';
    case kDate:
        return 'D';
    case kText:
        return 'M';
    default:
        return 'C';
    }
}

// Gives the same value kind that fromText gives for the letter, so a column keeps one kind whether
// or not a cell is NULL.
Value emptyOf(char kind)
{
    switch (kind) {
    case 'L':
        return Value(false);
    case 'N':
        return Value(0);
    case 'D':
        return Value(QDate());
    default:
        return Value(QString());
    }
}

Value fromText(char kind, const char *text, int length)
{
    switch (kind) {
    case 'L':
        return Value(length > 0 && text[0] == 't');
    case 'N': {
        auto d = Decimal::parse(std::string_view(text, size_t(length)));
        return Value(d ? *d : Decimal());
    }
    case 'D':
        return Value(QDate::fromString(QString::fromLatin1(text, length), Qt::ISODate));
    default:
        return Value(QString::fromUtf8(text, length));
    }
}

QString errorText(PGconn *conn)
{
    return QString::fromUtf8(PQerrorMessage(conn)).trimmed();
}

} // namespace

struct PgConnection::Impl {
    PGconn *conn = nullptr;
};

PgConnection::~PgConnection()
{
    if (d && d->conn)
        PQfinish(d->conn);
}

std::unique_ptr<PgConnection> PgConnection::connect(const QString &conninfo, QString *error)
{
    std::unique_ptr<PgConnection> c(new PgConnection);
    c->d = std::make_unique<Impl>();
    c->d->conn = PQconnectdb(conninfo.toUtf8().constData());
    // libpq hands back an object even for a failed connection, and that object must still be
    // finished; null means it could not be allocated. Returning nullptr destroys c, whose
    // destructor calls PQfinish, so the message has to be copied out first.
    if (!c->d->conn || PQstatus(c->d->conn) != CONNECTION_OK) {
        if (error) {
            QString msg = c->d->conn ? errorText(c->d->conn) : QStringLiteral("out of memory");
            // libpq may quote the conninfo back; keep a password out of logs.
            msg.replace(QRegularExpression(QStringLiteral("password=\\S+")), QStringLiteral("password=***"));
            *error = msg;
        }
        return nullptr;
    }
    // The texts in exec are converted to and from UTF-8, so the session must use it whatever the
    // server's default is.
    PQsetClientEncoding(c->d->conn, "UTF8");
    return c;
}

// PQstatus reports libpq's last known state without asking the server, so a lost link shows only
// after a statement has failed.
bool PgConnection::isOpen() const { return d && d->conn && PQstatus(d->conn) == CONNECTION_OK; }

PgResult PgConnection::exec(const QString &sql, const ValueList &params)
{
    PgResult out;
    if (!isOpen()) {
        out.error = QStringLiteral("no connection to the SQL server");
        return out;
    }
    // Owns the bytes that values points into, so it is sized before the loop and must outlive the
    // PQexecParams call.
    std::vector<QByteArray> texts(params.size());
    std::vector<const char *> values(params.size());
    // OID 0 leaves the type for the server to infer.
    std::vector<Oid> types(params.size(), 0);
    for (size_t i = 0; i < params.size(); ++i) {
        const Value &v = params[i];
        switch (v.kind()) {
        case Value::Kind::Text:
            texts[i] = v.text().toUtf8();
            break;
        case Value::Kind::Number:
            texts[i] = v.number().toString().toLatin1();
            types[i] = kNumeric;
            break;
        case Value::Kind::Logical:
            texts[i] = v.logical() ? "t" : "f";
            types[i] = kBool;
            break;
        case Value::Kind::Date:
            types[i] = kDate;
            if (!v.date().isNull())
                texts[i] = v.date().toString(Qt::ISODate).toLatin1();
            break;
        default:
            break;
        }
        // An empty date and undefined go as NULL.
        bool isNull = v.isUndefined() || (v.isDate() && v.date().isNull()) || v.isArray() || v.isObject() ||
                      v.isBlock();
        // An empty text still goes as an empty string, because constData of an empty QByteArray
        // points at a terminator and is not null.
        values[i] = isNull ? nullptr : texts[i].constData();
    }
    QByteArray text = sql.toUtf8();
    // The final 0 asks for results in text format, which fromText parses. Lengths may be null
    // because text parameters end at their zero byte.
    PGresult *r = PQexecParams(d->conn, text.constData(), int(params.size()), types.data(), values.data(),
                               nullptr, nullptr, 0);
    ExecStatusType st = PQresultStatus(r);
    // A null result also lands here: libpq reports it as a fatal error with an empty message, and
    // the connection's own message is used instead.
    if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK) {
        out.error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        if (out.error.isEmpty())
            out.error = errorText(d->conn);
        PQclear(r);
        return out;
    }
    out.ok = true;
    // PQcmdTuples gives an empty string for commands such as CREATE TABLE, which converts to 0.
    out.affected = QByteArray(PQcmdTuples(r)).toLongLong();
    int cols = PQnfields(r);
    for (int c = 0; c < cols; ++c) {
        out.columns << QString::fromUtf8(PQfname(r, c));
        out.columnKinds << kindOf(PQftype(r, c));
    }
    int rows = PQntuples(r);
    out.rows.reserve(size_t(rows));
    for (int i = 0; i < rows; ++i) {
        ValueList row;
        row.reserve(size_t(cols));
        for (int c = 0; c < cols; ++c) {
            char kind = out.columnKinds[c];
            // NULL has to be asked for, since PQgetvalue returns an empty string for it as well.
            if (PQgetisnull(r, i, c))
                row.push_back(emptyOf(kind));
            else
                row.push_back(fromText(kind, PQgetvalue(r, i, c), PQgetlength(r, i, c)));
        }
        out.rows.push_back(std::move(row));
    }
    PQclear(r);
    return out;
}

// The transaction lives in the server session, so every exec on this connection after BEGIN
// belongs to it until COMMIT or ROLLBACK.
bool PgConnection::begin() { return exec(QStringLiteral("BEGIN")).ok; }
bool PgConnection::commit() { return exec(QStringLiteral("COMMIT")).ok; }
void PgConnection::rollback() { exec(QStringLiteral("ROLLBACK")); }

} // namespace kl::sql
