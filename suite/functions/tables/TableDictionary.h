#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"
#include "runtime/dbf/Field.h"
#include "runtime/workarea/OrderDefinition.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <map>
#include <vector>

namespace kl {

// What the program knows of one table of a firm: its fields, its index
// orders and where it lies.
struct KL_EXPORT TableDefinition {
    QString name; // upper-case letters, digits and "_"
    std::vector<dbf::Field> fields;
    // Tags of the table's CDX file, or orders in NTX files of their own.
    std::vector<OrderDefinition> indexes;
    // One table per accounting year, in the year's folder (on the SQL server
    // one table whose rows carry the year); otherwise one table for all
    // years, in the firm's "Tabele" folder.
    bool yearTable = true;
    // Held on the SQL server when the firm has one.
    bool onSql = true;
    dbf::MemoKind memo = dbf::MemoKind::Dbt;
    // The rows a firm's parameter table starts with, as {field, value} pairs.
    std::vector<std::vector<std::pair<QString, Value>>> standardRows;
    // A working table of the program's own, kept in none of the firm's
    // folders: the maintenance neither indexes, updates nor registers it.
    bool isTemporaryTable = false;

    // One table for all years, in the firm's "Tabele" folder.
    bool isSingleTable() const { return !yearTable; }

    // -1 when there is none.
    int fieldIndex(QStringView name) const;
    bool hasField(QStringView name) const { return fieldIndex(name) >= 0; }
};

// The tables the program's modules declare, by name (any case). Names are
// what paths and SQL statements are built from, so only plain names are
// taken: nothing that could leave the firm's folder or change a statement.
class KL_EXPORT TableDictionary {
public:
    static TableDictionary &instance();

    // Replaces a definition of the same name; false and a message for a
    // name or field that cannot be a table's.
    bool add(TableDefinition definition, QString *error = nullptr);
    const TableDefinition *find(QStringView name) const;
    QStringList names() const;
    void remove(QStringView name);

    static bool isValidName(QStringView name);

private:
    TableDictionary() = default;
    std::map<QString, TableDefinition> m_tables;
};

} // namespace kl
