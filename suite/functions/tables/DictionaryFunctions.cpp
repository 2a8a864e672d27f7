/*
 * Answers questions about tables from the dictionary and the open firm, brings a stored table up
 * to its definition, and registers the read-only functions by name. The dictionary gives the
 * definition, and FirmContext decides whether the table lies on the SQL server or in a DBF file.
 * Without an open firm the SQL questions answer false, while the pure dictionary lookups still
 * work.
 */
#include "suite/functions/tables/DictionaryFunctions.h"

#include "runtime/FunctionRegistry.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/SqlStore.h"
#include "suite/functions/tables/StructureUpdate.h"
#include "suite/functions/tables/Xql.h"

#include <QFileInfo>

namespace kl {

bool XDLISSQLTABLE(const QString &table)
{
    FirmContext *f = FirmContext::current();
    const TableDefinition *t = TableDictionary::instance().find(table);
    return f && t && f->isSqlTable(*t);
}

// This overload asks the selected work area itself, not the dictionary, so it answers for whatever
// is open there.
bool XDLISSQLTABLE()
{
    FirmContext *f = FirmContext::current();
    WorkArea *area = f ? f->areas().current() : nullptr;
    return area && area->isSql();
}

bool XDLISSINGLETABLE(const QString &table)
{
    const TableDefinition *t = TableDictionary::instance().find(table);
    return t && !t->yearTable;
}

// The update goes to the server or to a DBF file. Failures after the firm check leave their
// message in the firm's last error, because fail() stores it and returns false.
bool XDLSTRUCTUREUPDATE(const QString &pathOrTable, bool)
{
    FirmContext *f = FirmContext::current();
    if (!f)
        return false;
    f->clearError();
    const QString given = pathOrTable.trimmed();
    // Only a "/" marks a path. For "dane/kasa.dbf" the dictionary is asked for "kasa"; a text
    // without "/" is looked up as it stands.
    const bool isPath = given.contains(QLatin1Char('/'));
    const QString name = isPath ? QFileInfo(given).completeBaseName() : given;
    const TableDefinition *t =
        TableDictionary::isValidName(name) ? TableDictionary::instance().find(name) : nullptr;
    if (!t)
        return f->fail(QStringLiteral("table %1 is not in the dictionary").arg(name));
    QString error;
    // A given path means the file itself, even when the firm keeps that table on the server.
    if (!isPath && f->isSqlTable(*t)) {
        SqlStore *store = f->sql(&error);
        return (store && store->addMissingColumns(*t, &error)) || f->fail(error);
    }
    QString path = isPath ? given : f->dbfPath(*t);
    // Only a given path may lack its extension; dbfPath() already returns one with ".dbf".
    if (isPath && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".dbf");
    // The table is written anew: orders kept for the old file must go.
    f->pool().release();
    return updateDbfStructure(path, *t, &error) || f->fail(error);
}

bool ISSQL()
{
    FirmContext *f = FirmContext::current();
    return f && f->hasSql();
}

OpisTabeli XDLTABLE(const QString &table)
{
    OpisTabeli opis;
    const TableDefinition *t = TableDictionary::instance().find(table);
    if (!t)
        return opis;
    opis.nazwa = t->name;
    for (const dbf::Field &f : t->fields)
        opis.Struct.push_back({f.name, QLatin1Char(f.type)});
    return opis;
}

int XDLLENGTH(const QString &table, const QString &field)
{
    const TableDefinition *t = TableDictionary::instance().find(table);
    const int i = t ? t->fieldIndex(field) : -1;
    // The index is -1 for an unknown table as well as an unknown field, so t is not read when it
    // is null.
    return i < 0 ? 0 : t->fields[size_t(i)].length;
}

std::vector<std::vector<std::pair<QString, Value>>> XDLDATA(const QString &table)
{
    const TableDefinition *t = TableDictionary::instance().find(table);
    return t ? t->standardRows : std::vector<std::vector<std::pair<QString, Value>>>{};
}

void registerTableFunctions()
{
    FunctionRegistry &r = FunctionRegistry::instance();
    auto values = [](const ValueList &args, size_t from) {
        // The start is held to the list's size, so a call with too few arguments gives an empty
        // list instead of an iterator past the end.
        return ValueList(args.begin() + qsizetype(std::min(from, args.size())), args.end());
    };
    auto text = [](const ValueList &args, size_t i) { return i < args.size() ? args[i].text() : QString(); };
    r.add(QStringLiteral("ISSQL"), [](const ValueList &) { return Value(ISSQL()); });
    r.add(QStringLiteral("XDLISSQLTABLE"), [text](const ValueList &a) {
        // A missing or undefined first argument selects the overload for the current work area.
        return Value(a.empty() || a[0].isUndefined() ? XDLISSQLTABLE() : XDLISSQLTABLE(text(a, 0)));
    });
    r.add(QStringLiteral("XDLISSINGLETABLE"),
          [text](const ValueList &a) { return Value(XDLISSINGLETABLE(text(a, 0))); });
    r.add(QStringLiteral("XQLPARSE"),
          [text, values](const ValueList &a) { return Value(XQLPARSE(text(a, 0), values(a, 1))); });
    r.add(QStringLiteral("XQLDBFPARSE"),
          [text, values](const ValueList &a) { return Value(XQLDBFPARSE(text(a, 0), values(a, 1))); });
    r.add(QStringLiteral("XQLEXISTS"),
          [text, values](const ValueList &a) { return Value(XQLEXISTS(text(a, 0), values(a, 1))); });
}

namespace {
// Initialising this constant runs the registration while the library is loaded, before any caller
// can ask for the names.
[[maybe_unused]] const bool registered = (registerTableFunctions(), true);
} // namespace

} // namespace kl
