#include "suite/functions/xql/SqlDialect.h"

#include <QList>

namespace kl::xql {

namespace {

enum class Tok { Space, Word, Number, String, Quoted, Marker, Symbol };

struct Token {
    Tok kind;
    QString text;
    int marker = 0; // {n}
};

// Splits a statement into tokens; texts inside quotes are never looked into.
QList<Token> tokenize(const QString &s, QString *error)
{
    QList<Token> out;
    int i = 0, n = int(s.size());
    while (i < n) {
        QChar c = s[i];
        int start = i;
        if (c.isSpace()) {
            while (i < n && s[i].isSpace())
                ++i;
            out.push_back({Tok::Space, s.mid(start, i - start)});
        } else if (c == QLatin1Char('\'')) {
            ++i;
            while (i < n) {
                if (s[i] == QLatin1Char('\'')) {
                    if (i + 1 < n && s[i + 1] == QLatin1Char('\'')) {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            if (i >= n) {
                *error = QStringLiteral("unterminated text literal in SQL statement");
                return {};
            }
            ++i;
            out.push_back({Tok::String, s.mid(start, i - start)});
        } else if (c == QLatin1Char('[') || c == QLatin1Char('"')) {
            QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('"');
            int end = int(s.indexOf(close, i + 1));
            if (end < 0) {
                *error = QStringLiteral("unterminated quoted name in SQL statement");
                return {};
            }
            out.push_back({Tok::Quoted, s.mid(i + 1, end - i - 1)});
            i = end + 1;
        } else if (c == QLatin1Char('{')) {
            int end = int(s.indexOf(QLatin1Char('}'), i + 1));
            bool ok = false;
            int m = end > 0 ? s.mid(i + 1, end - i - 1).trimmed().toInt(&ok) : 0;
            if (!ok || m < 1) {
                *error = QStringLiteral("bad parameter marker at %1 in SQL statement").arg(i + 1);
                return {};
            }
            out.push_back({Tok::Marker, s.mid(i, end - i + 1), m});
            i = end + 1;
        } else if (c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('@') || c == QLatin1Char('#')) {
            while (i < n && (s[i].isLetterOrNumber() || s[i] == QLatin1Char('_') || s[i] == QLatin1Char('@') ||
                             s[i] == QLatin1Char('#') || s[i] == QLatin1Char('$')))
                ++i;
            out.push_back({Tok::Word, s.mid(start, i - start)});
        } else if (c.isDigit()) {
            while (i < n && (s[i].isDigit() || s[i] == QLatin1Char('.')))
                ++i;
            out.push_back({Tok::Number, s.mid(start, i - start)});
        } else {
            static const char *twoChar[] = {"!=", "<>", "<=", ">=", "||"};
            bool two = false;
            for (const char *t : twoChar)
                if (i + 1 < n && s[i] == QLatin1Char(t[0]) && s[i + 1] == QLatin1Char(t[1]))
                    two = true;
            i += two ? 2 : 1;
            out.push_back({Tok::Symbol, s.mid(start, i - start)});
        }
    }
    return out;
}

bool isWord(const Token &t, const char *w)
{
    return t.kind == Tok::Word && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
}

int nextSignificant(const QList<Token> &t, int i)
{
    for (++i; i < t.size(); ++i)
        if (t[i].kind != Tok::Space)
            return i;
    return -1;
}

int prevSignificant(const QList<Token> &t, int i)
{
    for (--i; i >= 0; --i)
        if (t[i].kind != Tok::Space)
            return i;
    return -1;
}

// Index of the token closing the parenthesis opened at i (t[i] is "(").
int matchingParen(const QList<Token> &t, int i)
{
    int depth = 0;
    for (; i < t.size(); ++i) {
        if (t[i].kind != Tok::Symbol)
            continue;
        if (t[i].text == QLatin1String("("))
            ++depth;
        else if (t[i].text == QLatin1String(")") && --depth == 0)
            return i;
    }
    return -1;
}

QString quoteName(const QString &name)
{
    QString n = name.toLower();
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

} // namespace

QString sqlLiteral(const Value &v)
{
    switch (v.kind()) {
    case Value::Kind::Text: {
        QString t = v.text();
        t.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + t + QLatin1Char('\'');
    }
    case Value::Kind::Number:
        return v.number().toString();
    case Value::Kind::Logical:
        return v.logical() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case Value::Kind::Date:
        return v.date().isNull() ? QStringLiteral("NULL")
                                 : QStringLiteral("DATE '%1'").arg(v.date().toString(Qt::ISODate));
    default:
        return QStringLiteral("NULL");
    }
}

PgStatement toPostgres(const QString &sql, const ValueList &values)
{
    PgStatement out;
    QList<Token> t = tokenize(sql, &out.error);
    if (!out.error.isEmpty())
        return out;

    auto isTextOperand = [&](int i) {
        if (i < 0)
            return false;
        if (t[i].kind == Tok::String)
            return true;
        return t[i].kind == Tok::Marker && t[i].marker <= int(values.size()) &&
               values[size_t(t[i].marker - 1)].isText();
    };

    QString limit;
    QList<int> markerOf; // $k -> original marker number
    QString text;
    for (int i = 0; i < t.size(); ++i) {
        const Token &tok = t[i];
        switch (tok.kind) {
        case Tok::Marker: {
            if (tok.marker > int(values.size())) {
                out.error = QStringLiteral("SQL statement uses {%1} but only %2 values were given")
                                .arg(tok.marker)
                                .arg(values.size());
                return out;
            }
            // Each occurrence gets its own parameter so that the server types
            // it from its own context.
            markerOf << tok.marker;
            text += QLatin1Char('$') + QString::number(markerOf.size());
            break;
        }
        case Tok::Quoted:
            text += quoteName(tok.text);
            break;
        case Tok::Word: {
            if (isWord(tok, "TOP")) {
                int j = nextSignificant(t, i);
                if (j > 0 && t[j].kind == Tok::Number) {
                    limit = t[j].text;
                    i = j;
                    // swallow the blank after the number
                    if (i + 1 < t.size() && t[i + 1].kind == Tok::Space)
                        ++i;
                    break;
                }
            }
            if (isWord(tok, "WITH")) {
                int j = nextSignificant(t, i);
                if (j > 0 && t[j].kind == Tok::Symbol && t[j].text == QLatin1String("(")) {
                    int k = nextSignificant(t, j);
                    if (k > 0 && (isWord(t[k], "INDEX") || isWord(t[k], "NOLOCK"))) {
                        int close = matchingParen(t, j);
                        if (close > 0) {
                            i = close;
                            if (i + 1 < t.size() && t[i + 1].kind == Tok::Space)
                                ++i; // one blank was before the hint already
                            break;
                        }
                    }
                }
            }
            int j = nextSignificant(t, i);
            bool call = j > 0 && t[j].kind == Tok::Symbol && t[j].text == QLatin1String("(");
            if (call && isWord(tok, "ISNULL"))
                text += QStringLiteral("COALESCE");
            else if (call && isWord(tok, "LEN"))
                text += QStringLiteral("LENGTH"); // CHAR values already drop trailing blanks
            else
                text += tok.text;
            break;
        }
        case Tok::Symbol:
            if (tok.text == QLatin1String("+") &&
                (isTextOperand(prevSignificant(t, i)) || isTextOperand(nextSignificant(t, i))))
                text += QStringLiteral("||");
            else
                text += tok.text;
            break;
        default:
            text += tok.text;
            break;
        }
    }
    if (!limit.isEmpty())
        text = text.trimmed() + QStringLiteral(" LIMIT ") + limit;
    for (int m : markerOf)
        out.params.push_back(values[size_t(m - 1)]);
    out.text = text;
    return out;
}

QString withLiterals(const QString &sql, const ValueList &values)
{
    QString error;
    QList<Token> t = tokenize(sql, &error);
    if (!error.isEmpty())
        return sql;
    QString out;
    for (const Token &tok : t) {
        if (tok.kind == Tok::Marker)
            out += tok.marker <= int(values.size()) ? sqlLiteral(values[size_t(tok.marker - 1)])
                                                    : QStringLiteral("NULL");
        else if (tok.kind == Tok::Quoted)
            out += QLatin1Char('[') + tok.text + QLatin1Char(']');
        else
            out += tok.text;
    }
    return out;
}

} // namespace kl::xql
