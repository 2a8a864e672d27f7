/*
 * Lists the dictionary's tables, maps file names to them, records lazy registrations and rebuilds
 * index files. The registrations live in one list for the whole process, and adding and asking
 * both pass through lazyKey(), so different spellings of a path meet in one entry.
 * XDLCREATEINDEXES either makes the server table ready or removes the old index files and reopens
 * the DBF table, which builds the orders again.
 */
#include "suite/functions/tables/DictionaryTables.h"

#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/SqlStore.h"
#include "suite/functions/tables/TableDictionary.h"
#include "suite/functions/tables/TableOpener.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace kl {

namespace {

QStringList &lazyRegistrations()
{
    static QStringList registered;
    return registered;
}

// Paths are compared as the firm's folders hold them: "\" and "/" alike,
// letters of any case.
QString lazyKey(const QString &nameOrPath)
{
    // For example "C:\Dane\\2024\Kasa" becomes "C:/DANE/2024/KASA".
    QString key = nameOrPath.trimmed();
    key.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // One replace can leave new pairs behind: "////" becomes "//" first and "/" only in the next
    // round.
    while (key.contains(QStringLiteral("//")))
        key.replace(QStringLiteral("//"), QStringLiteral("/"));
    return key.toUpper();
}

// The file of that name in the folder, whatever the case of its letters.
QString findInFolder(const QString &folder, const QString &fileName)
{
    QDir d(folder);
    // The exact name is tried first; the folder is listed only when that fails, as on a file
    // system that distinguishes case.
    if (d.exists(fileName))
        return d.filePath(fileName);
    const QStringList entries = d.entryList(QDir::Files);
    for (const QString &e : entries)
        if (e.compare(fileName, Qt::CaseInsensitive) == 0)
            return d.filePath(e);
    return {};
}

} // namespace

std::vector<const TableDefinition *> XDLTABLES()
{
    std::vector<const TableDefinition *> tables;
    const TableDictionary &dictionary = TableDictionary::instance();
    for (const QString &name : dictionary.names())
        if (const TableDefinition *t = dictionary.find(name))
            tables.push_back(t);
    return tables;
}

const TableDefinition *XDLTABLE(const QString &fileName, bool)
{
    // A listed name, never a path.
    if (fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')))
        return nullptr;
    // The extension has to be one of the four table files, so an index file such as "kasa.ntx"
    // gives null even when the table exists.
    const QFileInfo info(fileName.trimmed());
    const QString suffix = info.suffix().toUpper();
    static const QStringList tableFiles{QStringLiteral("DBF"), QStringLiteral("DBT"), QStringLiteral("FPT"),
                                        QStringLiteral("CDX")};
    if (!tableFiles.contains(suffix))
        return nullptr;
    const QString name = info.completeBaseName();
    if (!TableDictionary::isValidName(name))
        return nullptr;
    return TableDictionary::instance().find(name);
}

void XDLREGISTERCREATELAZY(const QString &nameOrPath)
{
    const QString key = lazyKey(nameOrPath);
    // An empty key is ignored and a repeated one is not added again, so the list keeps the order
    // of first registration.
    if (!key.isEmpty() && !lazyRegistrations().contains(key))
        lazyRegistrations().append(key);
}

void XDLRESETLAZY()
{
    lazyRegistrations().clear();
}

QStringList XDLLAZYREGISTERED()
{
    return lazyRegistrations();
}

bool XDLISREGISTEREDLAZY(const QString &nameOrPath)
{
    return lazyRegistrations().contains(lazyKey(nameOrPath));
}

// On the DBF side the order of steps matters: release the pool, remove the old files, open the
// table so that its orders are built, then close it and release the pool again. The three flags
// have no effect here.
bool XDLCREATEINDEXES(const QString &pathWithoutExtension, const TableDefinition &table, bool, bool, bool)
{
    FirmContext *firm = FirmContext::current();
    if (!firm)
        return false;
    firm->clearError();
    QString error;
    if (firm->isSqlTable(table)) {
        SqlStore *store = firm->sql(&error);
        return (store && store->ensureTable(table, &error)) || firm->fail(error);
    }
    const QFileInfo given(QString(pathWithoutExtension).replace(QLatin1Char('\\'), QLatin1Char('/')));
    const QString folder = given.path();
    const QString base = given.fileName();
    QString path = findInFolder(folder, base + QStringLiteral(".dbf"));
    // When no such file is found, the path falls back to the lower-case name, the form dbfPath()
    // uses too.
    if (path.isEmpty())
        path = QDir(folder).filePath(base.toLower() + QStringLiteral(".dbf"));
    // Nothing of the old index files is trusted: they go, and the orders are
    // built from the records when the table is opened over none.
    firm->pool().release();
    QStringList stale;
    const QString cdx = findInFolder(folder, QFileInfo(path).completeBaseName() + QStringLiteral(".cdx"));
    if (!cdx.isEmpty())
        stale << cdx;
    for (const OrderDefinition &o : table.indexes) {
        if (o.ntxFile.isEmpty())
            continue;
        const QString ntx = findInFolder(folder, o.ntxFile);
        // Several orders may name the same NTX file. Listed twice, it would be gone at the second
        // removal, and that would be reported as a failure.
        if (!ntx.isEmpty() && !stale.contains(ntx))
            stale << ntx;
    }
    // A file that cannot be removed ends the call before the table is opened, so the orders are
    // not built beside a stale index.
    for (const QString &f : stale)
        if (!QFile::remove(f))
            return firm->fail(QStringLiteral("%1: the index file cannot be removed").arg(f));
    std::unique_ptr<DbfWorkArea> area = openDbfArea(*firm, path, &table, &error);
    if (!area)
        return firm->fail(error);
    // The opened area has to carry at least as many orders as the definition lists; the result is
    // kept because the area is closed before it is returned.
    const bool complete = area->orderCount() >= int(table.indexes.size());
    area->close();
    area.reset();
    firm->pool().release();
    return complete || firm->fail(QStringLiteral("%1: not every index was built").arg(path));
}

QString DBTABLEINDEXSUBFOLDER()
{
    return {};
}

QString DBEDEFAULT()
{
    return QStringLiteral("DBFCDX");
}

QString DBCOMPONENTDATAEXT(const QString &engine)
{
    Q_UNUSED(engine);
    // Every engine of the table layer keeps its data in xBase files.
    return QStringLiteral("DBF");
}

} // namespace kl
