/*
 * Gives the maintenance run its view of the SQL server, built from the table dictionary and the
 * open firm's connection. The firm is fetched again through FirmContext::current() wherever it is
 * needed, so it may be missing and is tested for null. Table lists come from the dictionary, and
 * names added during the run are joined to one of them. Connection trouble is reported as text,
 * where an empty string means success.
 */
#include "accounting/maintenance/SerwerSqlKonserwacji.h"

#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "suite/functions/tables/DictionaryFunctions.h"
#include "suite/functions/tables/DictionaryTables.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/SqlStore.h"
#include "suite/functions/tables/TableDictionary.h"

#include <QDir>
#include <QSaveFile>

namespace kl::wertola {

namespace {

// The server's column of a dictionary field, as the structure text shows it.
QString typKolumny(const dbf::Field &f)
{
    // Length and decimals come straight from the dictionary: an N field of length 10 with 2
    // decimals gives NUMERIC(10, 2). A type without a case of its own becomes CHAR of the field's
    // length.
    switch (f.type) {
    case 'N':
    case 'F':
        return QStringLiteral("NUMERIC(%1, %2)").arg(f.length).arg(f.decimals);
    case 'D':
        return QStringLiteral("DATE");
    case 'L':
        return QStringLiteral("BOOLEAN");
    case 'M':
        return QStringLiteral("TEXT");
    default:
        return QStringLiteral("CHAR(%1)").arg(f.length);
    }
}

} // namespace

SerwerSqlKonserwacji::~SerwerSqlKonserwacji() = default;

bool SerwerSqlKonserwacji::isSqlConfigured()
{
    const FirmContext *f = FirmContext::current();
    return f && f->hasSql();
}

QStringList SerwerSqlKonserwacji::allTables()
{
    QStringList wynik;
    if (!isSqlConfigured())
        return wynik;
    for (const TableDefinition *t : XDLTABLES())
        if (!t->isTemporaryTable && t->onSql)
            wynik << t->name.toUpper();
    return wynik;
}

QStringList SerwerSqlKonserwacji::aTable()
{
    QStringList wynik;
    for (const TableDefinition *t : XDLTABLES())
        if (!t->isTemporaryTable && XDLISSQLTABLE(t->name))
            wynik << t->name.toUpper();
    // Added names follow the dictionary's, and one already listed is passed over, so a table
    // appears once.
    for (const QString &n : m_dodane)
        if (!wynik.contains(n))
            wynik << n;
    return wynik;
}

void SerwerSqlKonserwacji::dodajDoATable(const QString &nazwa)
{
    // The comparison is case-sensitive, so names are put in upper case first: "Abc" and "ABC"
    // leave one entry.
    const QString n = nazwa.toUpper();
    if (!m_dodane.contains(n))
        m_dodane << n;
}

bool SerwerSqlKonserwacji::updateSQL(bool, const QStringList &tabele)
{
    FirmContext *f = FirmContext::current();
    if (!f || !f->hasSql())
        return false;
    QString blad;
    SqlStore *s = f->sql(&blad);
    if (!s)
        return f->fail(blad);
    // The first failure ends the loop, and tables handled before it are not undone. A name the
    // dictionary lacks never reaches ensureTable, so its message is made here.
    for (const QString &n : tabele) {
        const TableDefinition *t = TableDictionary::instance().find(n);
        if (!t || !s->ensureTable(*t, &blad))
            return f->fail(t ? blad : QStringLiteral("table %1 is not in the dictionary").arg(n));
    }
    return true;
}

bool SerwerSqlKonserwacji::save()
{
    // The firm's SQL setting and the dictionary say which tables the server
    // holds; the names added in this run are kept by this object.
    return true;
}

bool SerwerSqlKonserwacji::StructureUpdate(const QString &tabela, bool lQueit)
{
    return XDLSTRUCTUREUPDATE(tabela, lQueit);
}

bool SerwerSqlKonserwacji::generateStructure(const QString &tabela)
{
    const TableDefinition *t = TableDictionary::instance().find(tabela);
    if (!t)
        return false;
    QStringList kolumny{QStringLiteral("\"id\" SERIAL PRIMARY KEY"),
                        QStringLiteral("\"firma_id\" INTEGER NOT NULL")};
    // The year column is added only when the dictionary has no ROK field of its own, which the
    // loop below would write as well.
    if (t->yearTable && !t->hasField(u"ROK"))
        kolumny << QStringLiteral("\"rok\" INTEGER NOT NULL DEFAULT 0");
    // The dictionary's ID is left out in any letter case, because the serial key above already
    // takes that place.
    for (const dbf::Field &f : t->fields)
        if (f.name.compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0)
            kolumny << SqlStore::quoted(f.name) + QLatin1Char(' ') + typKolumny(f);
    // QSaveFile replaces the old script only at commit, so a failed write leaves it as it was. The
    // folder must already exist, or open fails.
    QSaveFile plik(QDir(katalogSkryptow()).filePath(t->name.toLower() + QStringLiteral(".sql")));
    if (!plik.open(QIODevice::WriteOnly))
        return false;
    plik.write(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (\n  %2\n);\n")
                   .arg(SqlStore::quoted(t->name), kolumny.join(QStringLiteral(",\n  ")))
                   .toUtf8());
    return plik.commit();
}

bool SerwerSqlKonserwacji::CreateFunctions(bool)
{
    // The program's statements use no functions of its own on the server:
    // it is enough that the server answers.
    return Connect(true).isEmpty();
}

QString SerwerSqlKonserwacji::Connect(bool)
{
    FirmContext *f = FirmContext::current();
    if (!f)
        return QStringLiteral("Brak otwartej firmy.");
    QString blad;
    if (f->sql(&blad))
        return {};
    return blad.isEmpty() ? QStringLiteral("Brak połączenia z serwerem SQL.") : blad;
}

QWidget *SerwerSqlKonserwacji::edytuj()
{
    // The first call fetches the stored function, the second runs it; with none set the result is
    // null.
    return oknoKonfiguracji() ? oknoKonfiguracji()() : nullptr;
}

QString SerwerSqlKonserwacji::katalogSkryptow()
{
    return publiczne().KatalogProgramu + QStringLiteral("/Rdzen/WL/Baza danych/SQL");
}

std::function<QWidget *()> &SerwerSqlKonserwacji::oknoKonfiguracji()
{
    static std::function<QWidget *()> okno;
    return okno;
}

std::shared_ptr<SerwerSqlKonserwacji> &serwerSqlKonserwacji()
{
    // Created on first use and then shared, so names added in one step are still there in later
    // ones.
    static std::shared_ptr<SerwerSqlKonserwacji> s;
    if (!s)
        s = std::make_shared<SerwerSqlKonserwacji>();
    return s;
}

} // namespace kl::wertola
