/*
 * Takes short query texts apart and writes values into filter expressions. Tokens cuts a text into
 * pieces; parse collects them all first and then reads them by position, clause by clause, into an
 * XqlQuery. Holding names and value kinds against a table definition is left to check, so a parsed
 * query is not yet known to fit its table. xbaseWithLiterals does not use the parser: it copies
 * its text and replaces only the markers.
 */
#include "suite/functions/tables/XqlText.h"

#include "runtime/expr/Literal.h"
#include "suite/functions/tables/TableDictionary.h"

namespace kl {

namespace {

// The kind defaults to End, so a freshly reset token already stands for the end of the text. The
// marker number counts from 1 and stays 0 for other kinds.
struct Token {
    enum Kind { Word, Text, Number, Marker, Op, Comma, End } kind = End;
    QString text;
    int marker = 0;
};

class Tokens {
public:
    Tokens(const QString &s) : m_s(s) {}

    // False and a message for a character no query has.
    bool next(Token *t, QString *error)
    {
        while (m_i < m_s.size() && m_s[m_i].isSpace())
            ++m_i;
        *t = Token();
        if (m_i >= m_s.size())
            return true;
        const QChar c = m_s[m_i];
        const qsizetype start = m_i;
        if (c.isLetter() || c == QLatin1Char('_')) {
            while (m_i < m_s.size() && (m_s[m_i].isLetterOrNumber() || m_s[m_i] == QLatin1Char('_')))
                ++m_i;
            *t = {Token::Word, m_s.mid(start, m_i - start).toUpper()};
            return true;
        }
        // Brackets allow names a plain word cannot spell, such as one with a blank: [my field]
        // gives the word MY FIELD.
        if (c == QLatin1Char('[')) {
            const qsizetype end = m_s.indexOf(QLatin1Char(']'), m_i);
            if (end < 0)
                return failAt(error, QStringLiteral("an unclosed ["));
            *t = {Token::Word, m_s.mid(m_i + 1, end - m_i - 1).trimmed().toUpper()};
            m_i = end + 1;
            return true;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString value;
            for (++m_i;; ++m_i) {
                if (m_i >= m_s.size())
                    return failAt(error, QStringLiteral("an unclosed text"));
                if (m_s[m_i] == c) {
                    // In single quotes a doubled quote stands for one, so 'it''s' gives it's. A
                    // text begun with a double quote ends at the next one.
                    if (c == QLatin1Char('\'') && m_i + 1 < m_s.size() && m_s[m_i + 1] == c) {
                        value += c;
                        ++m_i;
                        continue;
                    }
                    break;
                }
                value += m_s[m_i];
            }
            ++m_i;
            *t = {Token::Text, value};
            return true;
        }
        if (c == QLatin1Char('{')) {
            const qsizetype end = m_s.indexOf(QLatin1Char('}'), m_i);
            bool ok = false;
            // A missing brace leaves ok false and is refused like {0} or {x}. Blanks around the
            // number are allowed, so { 2 } is marker 2.
            const int n = end > 0 ? m_s.mid(m_i + 1, end - m_i - 1).trimmed().toInt(&ok) : 0;
            if (!ok || n < 1)
                return failAt(error, QStringLiteral("a bad marker"));
            *t = {Token::Marker, m_s.mid(m_i, end - m_i + 1), n};
            m_i = end + 1;
            return true;
        }
        // A minus or a point starts a number only when a digit follows directly, as in -5 and .5.
        // The loop then takes further digits and points alike; whether 1.2.3 is a number is left
        // to Decimal::parse.
        if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('.')) && m_i + 1 < m_s.size() &&
                            m_s[m_i + 1].isDigit())) {
            ++m_i;
            while (m_i < m_s.size() && (m_s[m_i].isDigit() || m_s[m_i] == QLatin1Char('.')))
                ++m_i;
            *t = {Token::Number, m_s.mid(start, m_i - start)};
            return true;
        }
        if (c == QLatin1Char('.') && m_i + 2 < m_s.size() && m_s[m_i + 2] == QLatin1Char('.')) {
            const QChar l = m_s[m_i + 1].toUpper();
            if (l == QLatin1Char('T') || l == QLatin1Char('F')) {
                // Both spellings of a logical value become the same words, so the parser needs one
                // case for them.
                m_i += 3;
                *t = {Token::Word, l == QLatin1Char('T') ? QStringLiteral("TRUE") : QStringLiteral("FALSE")};
                return true;
            }
        }
        if (c == QLatin1Char(',')) {
            ++m_i;
            *t = {Token::Comma, QStringLiteral(",")};
            return true;
        }
        // The two-character operators come first, since otherwise <= would be read as < followed
        // by =.
        static const char *const ops[] = {"<=", ">=", "<>", "!=", "=", "<", ">"};
        for (const char *op : ops) {
            const QLatin1String o(op);
            if (QStringView(m_s).mid(m_i).startsWith(o)) {
                m_i += o.size();
                *t = {Token::Op, o == QLatin1String("!=") ? QStringLiteral("<>") : QString(o)};
                return true;
            }
        }
        return failAt(error, QStringLiteral("the character \"%1\"").arg(c));
    }

private:
    bool failAt(QString *error, const QString &what)
    {
        *error = QStringLiteral("%1 at %2").arg(what).arg(m_i + 1);
        return false;
    }

    // Only a reference is kept, so the text must outlive this object.
    const QString &m_s;
    qsizetype m_i = 0;
};

} // namespace

std::optional<XqlQuery> XqlQuery::parse(const QString &text, const ValueList &values, QString *error)
{
    std::vector<Token> t;
    Tokens tokens(text);
    QString why;
    // The list ends with one End token, and the code below relies on it: t[i] needs no bounds test
    // as long as i has not passed End.
    for (Token tok;;) {
        if (!tokens.next(&tok, &why)) {
            *error = QStringLiteral("query \"%1\": %2").arg(text, why);
            return std::nullopt;
        }
        t.push_back(tok);
        if (tok.kind == Token::End)
            break;
    }
    size_t i = 0;
    auto word = [&](const char *w) { return t[i].kind == Token::Word && t[i].text == QLatin1String(w); };
    auto refuse = [&](const QString &what) -> std::optional<XqlQuery> {
        *error = QStringLiteral("query \"%1\": %2").arg(text, what);
        return std::nullopt;
    };

    XqlQuery q;
    if (!word("FROM"))
        return refuse(QStringLiteral("it does not begin with FROM"));
    ++i;
    if (t[i].kind != Token::Word)
        return refuse(QStringLiteral("no table after FROM"));
    q.table = t[i++].text;
    if (word("WHERE")) {
        do {
            // Steps over WHERE in the first round and over AND in later ones.
            ++i;
            if (t[i].kind != Token::Word || t[i].text == QLatin1String("ORDER"))
                return refuse(QStringLiteral("a condition without a field"));
            XqlCondition c;
            c.field = t[i++].text;
            if (t[i].kind != Token::Op)
                return refuse(QStringLiteral("no comparison after %1").arg(c.field));
            c.op = t[i++].text;
            // With the value missing, this steps past End, but that kind falls to the default
            // case, which returns before t is read again.
            const Token &v = t[i++];
            switch (v.kind) {
            case Token::Marker:
                // Markers count from 1 and the list from 0, so {2} takes values[1]. One marker may
                // be used several times, and unused values are not reported.
                if (v.marker > int(values.size()))
                    return refuse(QStringLiteral("%1 has no value").arg(v.text));
                c.value = values[size_t(v.marker - 1)];
                break;
            case Token::Text:
                c.value = Value(v.text);
                break;
            case Token::Number: {
                auto d = Decimal::parse(QStringView(v.text));
                if (!d)
                    return refuse(QStringLiteral("%1 is not a number").arg(v.text));
                c.value = Value(*d);
                break;
            }
            case Token::Word:
                if (v.text == QLatin1String("TRUE") || v.text == QLatin1String("FALSE")) {
                    c.value = Value(v.text == QLatin1String("TRUE"));
                    break;
                }
                // Any other word is refused, so one field cannot be compared with another.
                [[fallthrough]];
            default:
                return refuse(QStringLiteral("no value after %1 %2").arg(c.field, c.op));
            }
            q.where.push_back(std::move(c));
        } while (word("AND"));
    }
    if (word("ORDER")) {
        ++i;
        if (!word("BY"))
            return refuse(QStringLiteral("ORDER without BY"));
        do {
            ++i;
            if (t[i].kind != Token::Word)
                return refuse(QStringLiteral("ORDER BY without a field"));
            XqlOrderBy o{t[i++].text, false};
            // The direction belongs to one field only: in A DESC, B the second field still sorts
            // ascending.
            if (word("ASC") || word("DESC"))
                o.descending = t[i++].text == QLatin1String("DESC");
            q.orderBy.push_back(o);
        } while (t[i].kind == Token::Comma);
    }
    // Left-over tokens are refused, not ignored. An OR after a condition ends here, because
    // conditions are joined by AND alone.
    if (t[i].kind != Token::End)
        return refuse(QStringLiteral("\"%1\" where the query should end").arg(t[i].text));
    return q;
}

bool XqlQuery::fixes(const QString &field) const
{
    for (const XqlCondition &c : where)
        if (c.field == field)
            return true;
    return false;
}

bool XqlQuery::check(const TableDefinition &t, bool onSql, QString *error) const
{
    auto known = [&](const QString &name) {
        return t.hasField(name) ||
               (onSql && (name == QLatin1String("ID") || (name == QLatin1String("ROK") && t.yearTable)));
    };
    for (const XqlCondition &c : where) {
        if (!known(c.field)) {
            *error = QStringLiteral("table %1 has no field %2").arg(t.name, c.field);
            return false;
        }
        const int i = t.fieldIndex(c.field);
        // A known name without an entry in the definition can only be ID or ROK here, and both are
        // compared as numbers.
        const char type = i >= 0 ? t.fields[size_t(i)].type : 'N';
        // Nothing is converted: the text "5" does not fit a numeric field. The query syntax has no
        // date literal, so a condition on a date field needs a {n} marker with a date value.
        const bool fits = ((type == 'C' || type == 'M') && c.value.isText()) ||
                          ((type == 'N' || type == 'F' || type == 'I') && c.value.isNumber()) ||
                          (type == 'D' && c.value.isDate()) || (type == 'L' && c.value.isLogical());
        if (!fits) {
            *error = QStringLiteral("table %1: field %2 cannot be compared with the value %3")
                         .arg(t.name, c.field, c.value.toDisplay());
            return false;
        }
    }
    for (const XqlOrderBy &o : orderBy) {
        if (!known(o.field)) {
            *error = QStringLiteral("table %1 has no field %2").arg(t.name, o.field);
            return false;
        }
    }
    return true;
}

QString xbaseWithLiterals(const QString &text, const ValueList &values)
{
    QString out;
    // Null means outside quotes; otherwise it holds the character that closes the text, so a '
    // within "..." ends nothing.
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            out += c;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            out += c;
            continue;
        }
        if (c == QLatin1Char('{')) {
            const qsizetype end = text.indexOf(QLatin1Char('}'), i);
            bool ok = false;
            const int n = end > 0 ? text.mid(i + 1, end - i - 1).trimmed().toInt(&ok) : 0;
            if (ok && n >= 1) {
                const std::optional<QString> literal =
                    n <= int(values.size()) ? toLiteral(values[size_t(n - 1)]) : std::nullopt;
                // A marker beyond the list becomes NIL here, while parse refuses it. The inserted
                // literal is not scanned again, so braces inside a value stay as they are.
                out += literal ? *literal : QStringLiteral("NIL");
                i = end;
                continue;
            }
        }
        // Braces without a positive whole number are copied unchanged.
        out += c;
    }
    return out;
}

} // namespace kl
