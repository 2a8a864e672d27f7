/*
 * Keeps the table definitions in one map keyed by upper-case name. Names are checked and
 * upper-cased when a definition is added, and lookups trim and upper-case what they are given, so
 * both sides meet on the same key.
 */
#include "suite/functions/tables/TableDictionary.h"

#include "runtime/dbf/TableHeader.h"

#include <QRegularExpression>

namespace kl {

int TableDefinition::fieldIndex(QStringView name) const
{
    const QStringView wanted = name.trimmed();
    for (size_t i = 0; i < fields.size(); ++i)
        if (QStringView(fields[i].name).compare(wanted, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

TableDictionary &TableDictionary::instance()
{
    static TableDictionary dictionary;
    return dictionary;
}

// One to 64 characters, the first not a digit: ROK_1 passes, 1ROK does not.
bool TableDictionary::isValidName(QStringView name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    return plain.match(name.toString()).hasMatch();
}

// The definition is taken by value, so upper-casing changes only this copy. It is stored after
// every check has passed; a refused one leaves an earlier definition of that name in place.
bool TableDictionary::add(TableDefinition definition, QString *error)
{
    auto refuse = [&](const QString &why) {
        if (error)
            *error = QStringLiteral("table %1: %2").arg(definition.name, why);
        return false;
    };
    if (!isValidName(definition.name))
        return refuse(QStringLiteral("not a table name"));
    definition.name = definition.name.toUpper();
    for (dbf::Field &f : definition.fields) {
        if (!isValidName(f.name) || f.name.size() > 10)
            return refuse(QStringLiteral("\"%1\" is not a field name").arg(f.name));
        f.name = f.name.toUpper();
    }
    QString why;
    // Called only for its verdict on whether these fields can form a DBF header; the layout itself
    // is not kept.
    if (!dbf::TableHeader::layout(definition.fields, definition.memo, &why))
        return refuse(why);
    m_tables[definition.name] = std::move(definition);
    return true;
}

// The pointer leads into the map and stays good while other tables are added, until this one is
// removed.
const TableDefinition *TableDictionary::find(QStringView name) const
{
    auto it = m_tables.find(name.trimmed().toString().toUpper());
    return it == m_tables.end() ? nullptr : &it->second;
}

QStringList TableDictionary::names() const
{
    QStringList out;
    for (const auto &entry : m_tables)
        out << entry.first;
    return out;
}

void TableDictionary::remove(QStringView name)
{
    m_tables.erase(name.trimmed().toString().toUpper());
}

} // namespace kl
