/*
 * Writes a value as expression text that the lexer and parser can read back. toLiteral() picks the
 * form by the kind of the value and calls itself for array items; quoted() finds a way to write a
 * text in a language without escapes.
 */
#include "runtime/expr/Literal.h"

#include "runtime/Conversions.h"

#include <QStringList>

namespace kl {

namespace {

QString quoted(const QString &s)
{
    if (!s.contains(QLatin1Char('"')))
        return QLatin1Char('"') + s + QLatin1Char('"');
    if (!s.contains(QLatin1Char('\'')))
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    // Only the closing bracket rules this form out, because the lexer ends the text at the first
    // one; an opening bracket inside does no harm.
    if (!s.contains(QLatin1Char(']')))
        return QLatin1Char('[') + s + QLatin1Char(']');
    // The language has no escapes: the double quotes go in as texts of their own.
    QStringList chunks;
    // The chunks hold no double quote any more, so each fits in double quotes: a"b'c] becomes
    // ("a"+'"'+"b'c]"). The outer parentheses keep the sum one operand.
    for (const QString &chunk : s.split(QLatin1Char('"')))
        chunks << QLatin1Char('"') + chunk + QLatin1Char('"');
    return QLatin1Char('(') + chunks.join(QStringLiteral("+'\"'+")) + QLatin1Char(')');
}

} // namespace

std::optional<QString> toLiteral(const Value &v)
{
    switch (v.kind()) {
    case Value::Kind::Undefined:
        return QStringLiteral("NIL");
    case Value::Kind::Text:
        return quoted(v.text());
    case Value::Kind::Number: {
        const QString digits = toText(v);
        // Parentheses keep the sign with its digits, so that a neighbouring operator such as ^
        // cannot take the digits alone.
        return v.number().isNegative() ? QLatin1Char('(') + digits + QLatin1Char(')') : digits;
    }
    case Value::Kind::Logical:
        return v.logical() ? QStringLiteral(".T.") : QStringLiteral(".F.");
    case Value::Kind::Date:
        return QStringLiteral("STOD(\"%1\")").arg(toText(v));
    case Value::Kind::Array: {
        if (!v.arrayRef())
            return QStringLiteral("{}");
        QStringList items;
        for (const Value &item : v.items()) {
            auto literal = toLiteral(item);
            // One item without a literal makes the whole array fail, rather than leaving a gap in
            // it.
            if (!literal)
                return std::nullopt;
            items << *literal;
        }
        return QLatin1Char('{') + items.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    case Value::Kind::Object:
    case Value::Kind::Block:
        break;
    }
    return std::nullopt;
}

} // namespace kl
