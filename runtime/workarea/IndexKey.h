#pragma once

#include "runtime/Export.h"
#include "runtime/dbf/Field.h"
#include "runtime/expr/Expression.h"
#include "runtime/workarea/RecordContext.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <string_view>
#include <vector>

namespace kl {

// The key expression (and FOR condition) of one index order, compiled once
// and bound to a table's record layout, turning record bytes into key bytes
// as xBase makes them: texts in code page 852, numbers as STR gives them,
// dates as DTOS, logicals as T or F. Keys that are plain C fields and DTOS of
// D fields joined with "+" are copied from the record without the evaluator.
class KL_EXPORT IndexKey {
public:
    // Null and a message when an expression does not compile or reads
    // something the record lacks.
    static std::unique_ptr<IndexKey> compile(const QString &keyExpression, const QString &forExpression,
                                             const std::vector<dbf::Field> &fields, QString *error);

    const QString &keyExpression() const { return m_keyText; }
    bool hasFor() const { return m_for.isValid(); }
    // Upper-case names of the fields the key reads.
    const std::vector<QString> &keyFields() const { return m_keyFields; }

    // The key at the width the expression gives it (its natural length), and
    // its decimals for a numeric key.
    bool naturalKey(std::string_view record, QByteArray *out, int *decimals, QString *error) const;
    // The key cut or blank-padded to keyLength; numbers formatted to that
    // width with keyDecimals.
    bool key(std::string_view record, int keyLength, int keyDecimals, QByteArray *out, QString *error) const;
    // Whether the record belongs to the order (true without a FOR condition).
    bool accepts(std::string_view record, bool *ok, QString *error) const;

    // A record of the layout holding blanks, for keys made from values.
    const std::vector<char> &blankRecord() const { return m_blank; }

    // Whether two key expressions are the same text but for blanks and case.
    static bool sameExpression(const QString &a, const QString &b);

private:
    IndexKey(std::vector<dbf::Field> fields);
    enum class Kind { Value, Text, Number, Date, Logical };
    struct Part {
        int field;
        bool dtos;
    };
    bool evaluate(std::string_view record, Value *out, QString *error) const;
    bool fromValue(const Value &v, int keyLength, int keyDecimals, QByteArray *out, int *decimals,
                   QString *error) const;

    QString m_keyText;
    Expression m_key;
    Expression m_for;
    mutable RecordContext m_context;
    std::vector<QString> m_keyFields;
    std::vector<Part> m_plain; // not empty: the key is these fields' bytes
    int m_numericField = -1;   // the key is this N field alone: STR with its width
    std::vector<char> m_blank;
};

} // namespace kl
