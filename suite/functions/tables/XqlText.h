#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>

#include <optional>
#include <vector>

namespace kl {

// A short query text "FROM <table> [WHERE <field> <op> <value> [AND …]]
// [ORDER BY <field> [ASC|DESC], …]" taken apart, its {n} markers replaced by
// the values. Values are {n} markers, texts in quotes, numbers, .T./.F. or
// TRUE/FALSE. Names are only taken apart here; the table dictionary says
// whether they exist.
struct KL_EXPORT XqlCondition {
    QString field; // upper-case
    QString op;    // =, <>, <, >, <=, >=
    Value value;
};

struct KL_EXPORT XqlOrderBy {
    QString field;
    bool descending = false;
};

struct TableDefinition;

struct KL_EXPORT XqlQuery {
    QString table; // upper-case
    std::vector<XqlCondition> where;
    std::vector<XqlOrderBy> orderBy;

    // Whether every name is a field of the table and every value of its
    // field's kind (ID and ROK may name the server's own columns).
    bool check(const TableDefinition &table, bool onSql, QString *error) const;
    bool fixes(const QString &field) const;

    // nullopt and a message for a text of another form or a marker without
    // its value.
    static std::optional<XqlQuery> parse(const QString &text, const ValueList &values, QString *error);
};

// A record-filter expression text with its {n} markers replaced by the
// values written as expression literals (texts inside quotes stay as they
// are); an empty text stays empty, meaning no filter.
KL_EXPORT QString xbaseWithLiterals(const QString &text, const ValueList &values);

} // namespace kl
