/*
 * Turns record bytes into index key bytes. Compiling parses the key and FOR texts, binds them to
 * the record layout and decides whether the key can be copied straight from the record. Later
 * calls then either copy field bytes or evaluate the expression and format its value. Evaluation
 * lends the record pointer to one mutable context and takes it back, so an object cannot serve two
 * evaluations at the same time, even through const methods.
 */
#include "runtime/workarea/IndexKey.h"

#include "runtime/CodePage.h"
#include "runtime/Conversions.h"
#include "runtime/dbf/FieldCodec.h"

#include <QRegularExpression>
#include <QStringList>

#include <cstring>

namespace kl {

namespace {

int fieldNamed(const std::vector<dbf::Field> &fields, const QString &name)
{
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void fit(QByteArray *key, int keyLength)
{
    // A negative length asks for the natural key, which keeps its own width. With keyLength 5,
    // "ABCDEFG" is cut to "ABCDE" and "AB" gains three blanks.
    if (keyLength < 0)
        return;
    if (key->size() > keyLength)
        key->truncate(keyLength);
    else if (key->size() < keyLength)
        key->append(QByteArray(keyLength - key->size(), ' '));
}

} // namespace

IndexKey::IndexKey(std::vector<dbf::Field> fields) : m_context(std::move(fields))
{
    // One byte is the least, for the deleted flag at the start of a record. A field at offset 11
    // with length 8 raises the length to 19.
    int length = 1;
    for (const dbf::Field &f : m_context.fields())
        length = std::max(length, f.offset + f.length);
    m_blank.assign(size_t(length), ' ');
    for (const dbf::Field &f : m_context.fields())
        dbf::blankField(f, m_blank.data());
}

std::unique_ptr<IndexKey> IndexKey::compile(const QString &keyExpression, const QString &forExpression,
                                            const std::vector<dbf::Field> &fields, QString *error)
{
    std::unique_ptr<IndexKey> k(new IndexKey(fields));
    k->m_keyText = keyExpression.trimmed();
    auto fail = [&](const QString &what, const ExprError &e) {
        if (error)
            *error = QStringLiteral("%1 \"%2\": %3")
                         .arg(what, what == QLatin1String("key expression") ? keyExpression : forExpression,
                              e.toString());
        return nullptr;
    };
    if (k->m_keyText.isEmpty()) {
        if (error)
            *error = QStringLiteral("the index has no key expression");
        return nullptr;
    }
    CompileResult key = Expression::compile(k->m_keyText);
    if (!key.ok())
        return fail(QStringLiteral("key expression"), *key.error);
    if (auto e = key.expression.bind(k->m_context))
        return fail(QStringLiteral("key expression"), *e);
    k->m_key = key.expression;
    for (const FieldRef &f : k->m_key.fields()) {
        if (fieldNamed(fields, f.name) < 0) {
            // A bare name that is no field would be a variable: a key must
            // not change with the program's state.
            if (error)
                *error = QStringLiteral("key expression \"%1\": %2 is not a field of the table")
                             .arg(keyExpression, f.name);
            return nullptr;
        }
        k->m_keyFields.push_back(f.name.toUpper());
    }
    // A blank FOR text leaves m_for invalid, which accepts() takes to mean that each record
    // belongs to the order.
    if (!forExpression.trimmed().isEmpty()) {
        CompileResult cond = Expression::compile(forExpression.trimmed());
        if (!cond.ok())
            return fail(QStringLiteral("FOR condition"), *cond.error);
        if (auto e = cond.expression.bind(k->m_context))
            return fail(QStringLiteral("FOR condition"), *e);
        k->m_for = cond.expression;
    }

    // Plain keys: C fields and DTOS of D fields joined with "+".
    static const QRegularExpression plainField(QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*$"));
    static const QRegularExpression dtosField(
        QStringLiteral("^\\s*DTOS\\s*\\(\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*\\)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    std::vector<Part> parts;
    // Splitting the raw text is enough, since each piece must match one of the two patterns as a
    // whole. A "+" inside quotes or parentheses leaves pieces that match neither, and the key goes
    // to the evaluator.
    for (const QString &term : k->m_keyText.split(QLatin1Char('+'))) {
        int field = -1;
        bool dtos = false;
        if (auto m = plainField.match(term); m.hasMatch()) {
            field = fieldNamed(fields, m.captured(1));
            // A lone N field is not copied as bytes, but its index is kept so that fromValue() can
            // format the number with the field's own width and decimals.
            if (field >= 0 && fields[size_t(field)].type == 'N' && k->m_keyText.count(QLatin1Char('+')) == 0)
                k->m_numericField = field;
            if (field >= 0 && fields[size_t(field)].type != 'C')
                field = -1;
        } else if (auto d = dtosField.match(term); d.hasMatch()) {
            field = fieldNamed(fields, d.captured(1));
            dtos = true;
            if (field >= 0 && fields[size_t(field)].type != 'D')
                field = -1;
        }
        // One unsuitable term discards the parts found so far, because a partial list would pass
        // for a complete, shorter key. NAME+STR(NR) therefore keeps nothing of NAME here.
        if (field < 0) {
            parts.clear();
            break;
        }
        parts.push_back({field, dtos});
    }
    k->m_plain = std::move(parts);
    return k;
}

bool IndexKey::evaluate(std::string_view record, Value *out, QString *error) const
{
    m_context.setRecord(record.data());
    EvalResult r = m_key.evaluate(m_context);
    // The bytes belong to the caller and may be gone after this call, so the context must not keep
    // pointing at them.
    m_context.setRecord(nullptr);
    if (!r.ok()) {
        if (error)
            *error = QStringLiteral("key expression \"%1\": %2").arg(m_keyText, r.error->toString());
        return false;
    }
    *out = r.value;
    return true;
}

bool IndexKey::fromValue(const Value &v, int keyLength, int keyDecimals, QByteArray *out, int *decimals,
                         QString *error) const
{
    int dec = 0;
    switch (v.kind()) {
    case Value::Kind::Text:
        *out = encode(CodePage::Cp852, v.text());
        break;
    case Value::Kind::Number: {
        const dbf::Field *f = m_numericField >= 0 ? &m_context.fields()[size_t(m_numericField)] : nullptr;
        // A given length wins, then the width of a lone N field, then the default format of STR.
        // For a field of width 8 with 2 decimals, 12.5 becomes "12.50" with three blanks before
        // it.
        if (keyLength >= 0) {
            dec = keyDecimals;
            *out = str(v.number(), keyLength, keyDecimals).toLatin1();
        } else if (f) {
            dec = f->decimals;
            *out = str(v.number(), f->length, f->decimals).toLatin1();
        } else {
            dec = v.number().scale();
            *out = str(v.number()).toLatin1();
        }
        break;
    }
    case Value::Kind::Date:
        *out = dtos(v.date()).toLatin1();
        break;
    case Value::Kind::Logical:
        *out = v.logical() ? QByteArray("T") : QByteArray("F");
        break;
    default:
        if (error)
            *error = QStringLiteral("key expression \"%1\" gives a value of type %2, not a key")
                         .arg(m_keyText, QString(v.typeLetter()));
        return false;
    }
    fit(out, keyLength);
    if (decimals)
        *decimals = dec;
    return true;
}

bool IndexKey::naturalKey(std::string_view record, QByteArray *out, int *decimals, QString *error) const
{
    // Plain keys hold only text and date parts, so their decimals are 0. The comma expression
    // stores that only after key() has succeeded and when the caller passed a pointer.
    if (!m_plain.empty())
        return key(record, -1, 0, out, error) && (!decimals || (*decimals = 0, true));
    Value v;
    return evaluate(record, &v, error) && fromValue(v, -1, 0, out, decimals, error);
}

bool IndexKey::key(std::string_view record, int keyLength, int keyDecimals, QByteArray *out,
                   QString *error) const
{
    if (m_plain.empty()) {
        Value v;
        return evaluate(record, &v, error) && fromValue(v, keyLength, keyDecimals, out, nullptr, error);
    }
    out->clear();
    for (const Part &p : m_plain) {
        const dbf::Field &f = m_context.fields()[size_t(p.field)];
        // The copying below does no bounds check of its own, so the record must reach the end of
        // the field.
        if (size_t(f.offset + f.length) > record.size()) {
            if (error)
                *error = QStringLiteral("record too short for field %1").arg(f.name);
            return false;
        }
        if (p.dtos) {
            char date[8];
            // A date that cannot be formatted becomes eight blanks, which keeps the parts after it
            // at their usual place in the key.
            if (!dbf::formatDate(dbf::parseDate(record.substr(size_t(f.offset), 8)), date))
                std::memset(date, ' ', sizeof date);
            out->append(date, 8);
        } else {
            out->append(record.data() + f.offset, f.length);
        }
    }
    fit(out, keyLength);
    return true;
}

// False has two meanings: with *ok true the record is outside the order, with *ok false the
// condition failed and *error tells why. Callers must look at *ok before they skip a record.
bool IndexKey::accepts(std::string_view record, bool *ok, QString *error) const
{
    *ok = true;
    if (!m_for.isValid())
        return true;
    m_context.setRecord(record.data());
    EvalResult r = m_for.evaluate(m_context);
    m_context.setRecord(nullptr);
    if (!r.ok() || !r.value.isLogical()) {
        *ok = false;
        if (error)
            *error = r.ok() ? QStringLiteral("FOR condition gives no logical value")
                            : QStringLiteral("FOR condition: %1").arg(r.error->toString());
        return false;
    }
    return r.value.logical();
}

bool IndexKey::sameExpression(const QString &a, const QString &b)
{
    // Both "Upper( NAME )" and "UPPER(name)" reduce to "UPPER(NAME)" and so count as the same key.
    auto plain = [](const QString &s) {
        QString out;
        for (QChar c : s)
            if (!c.isSpace())
                out += c.toUpper();
        return out;
    };
    return plain(a) == plain(b);
}

} // namespace kl
