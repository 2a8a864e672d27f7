/*
 * Table commands that work on the current firm's work areas, mostly on the selected one. Each
 * fetches the firm context, clears its last error, acts, and leaves the reason for a failure in
 * the context, so a message lasts only until the next command. Without a current context they
 * return false or -1 and record nothing, as there is nowhere to put it.
 */
#include "suite/functions/tables/TableFunctions.h"

#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableOpener.h"

#include <QFile>
#include <QFileInfo>

namespace kl {

namespace {

// Sets f as well as returning the area. A null result may come with a null f, so callers touch f
// only after they have seen an area.
WorkArea *selected(FirmContext *&f)
{
    f = FirmContext::current();
    if (!f)
        return nullptr;
    f->clearError();
    WorkArea *area = f->areas().current();
    if (!area)
        f->fail(QStringLiteral("no work area is selected"));
    return area;
}

// A number picks the area by its number and a text by its alias; a value of another kind gives
// null.
WorkArea *areaOf(FirmContext &f, const Value &v)
{
    if (v.isNumber())
        return f.areas().area(int(v.number().toInt64()));
    if (v.isText())
        return f.areas().area(f.areas().byAlias(v.text()));
    return nullptr;
}

} // namespace

// Returns the number the new area gets, or -1 with the reason in the context.
int OTWORZZBIOR(const QString &tableOrPath)
{
    FirmContext *f = FirmContext::current();
    if (!f)
        return -1;
    f->clearError();
    const QString name = tableOrPath.trimmed();
    QString error;
    std::unique_ptr<WorkArea> area;
    // A slash alone marks a path; anything else has to be a valid dictionary name.
    if (name.contains(QLatin1Char('/'))) {
        // An explicit file: the dictionary still gives its index orders.
        QString path = name;
        // A path without an extension means a DBF file: dane/abc becomes dane/abc.dbf.
        if (QFileInfo(path).suffix().isEmpty())
            path += QStringLiteral(".dbf");
        // May be null, since a file opened by its path need not be in the dictionary.
        const TableDefinition *table = TableDictionary::instance().find(QFileInfo(path).completeBaseName());
        if (QFile::exists(path))
            area = openDbfArea(*f, path, table, &error);
        else
            error = QStringLiteral("%1: no such table").arg(path);
    } else if (!TableDictionary::isValidName(name)) {
        error = QStringLiteral("\"%1\" is not a table name").arg(name);
    } else if (const TableDefinition *table = TableDictionary::instance().find(name)) {
        area = openTableArea(*f, *table, &error);
    } else {
        error = QStringLiteral("table %1 is not in the dictionary").arg(name);
    }
    if (!area) {
        f->fail(error);
        return -1;
    }
    return f->areas().open(std::move(area));
}

bool ZAMKNIJZBIOR()
{
    FirmContext *f = nullptr;
    WorkArea *area = selected(f);
    if (!area)
        return false;
    const QString table = area->tableName();
    if (!f->areas().close(f->areas().selected()))
        return f->fail(QStringLiteral("%1: %2").arg(table, area->lastError()));
    return true;
}

bool RECAPPEND()
{
    FirmContext *f = nullptr;
    WorkArea *area = selected(f);
    // The short circuit matters here and in the lock commands below: fail is reached only when
    // there is an area, and so a context to report to.
    return area && (area->appendLocked() || f->fail(area->lastError()));
}

bool RECLOCK()
{
    FirmContext *f = nullptr;
    WorkArea *area = selected(f);
    return area && (area->lock() || f->fail(area->lastError()));
}

bool FORCERECLOCK()
{
    FirmContext *f = nullptr;
    WorkArea *area = selected(f);
    // Unlike RECLOCK, this waits for the lock, for the time the firm's settings give.
    return area && (area->lockWait(f->settings().lockWait) || f->fail(area->lastError()));
}

bool RECUNLOCK()
{
    FirmContext *f = nullptr;
    WorkArea *area = selected(f);
    return area && (area->unlock() || f->fail(area->lastError()));
}

bool USUNREKORD()
{
    FirmContext *f = nullptr;
    WorkArea *area = selected(f);
    if (!area)
        return false;
    if (area->eof())
        return f->fail(QStringLiteral("%1: no current record to delete").arg(area->tableName()));
    // A lock the caller already holds is still held afterwards; only one taken here is released.
    const bool held = area->isLocked();
    if (!held && !area->lock())
        return f->fail(area->lastError());
    const bool ok = area->setDeleted(true);
    // Read before the unlock, which may replace the area's last error.
    const QString why = area->lastError();
    if (!held)
        area->unlock();
    return ok || f->fail(why);
}

bool COPYRECORD(const Value &source, const Value &target, const Value &, const Value &memoFields,
                bool release)
{
    FirmContext *f = FirmContext::current();
    if (!f)
        return false;
    f->clearError();
    WorkAreas::Selection keep(f->areas());
    WorkArea *from = areaOf(*f, source);
    WorkArea *to = areaOf(*f, target);
    // When both areas are missing the message names the source.
    if (!from || !to)
        return f->fail(
            QStringLiteral("COPYRECORD: no work area %1").arg((from ? target : source).toDisplay()));
    if (from->eof())
        return f->fail(QStringLiteral("%1: no current record to copy").arg(from->tableName()));
    // The names listed here are left out of the copy whatever their type; one text stands for a
    // single field.
    QStringList skipped;
    if (memoFields.isArray())
        for (const Value &v : memoFields.items())
            skipped << v.text().trimmed().toUpper();
    else if (memoFields.isText())
        skipped << memoFields.text().trimmed().toUpper();
    // The values first: source and target may be two areas of one table.
    std::vector<std::pair<int, Value>> values;
    // Fields are matched by name, not position, and numbered from 1, with 0 for a name the source
    // lacks. Such target fields keep what the append gives them.
    for (int i = 1; i <= to->fieldCount(); ++i) {
        const QString name = to->field(i).name;
        const int at = from->fieldPos(name);
        // A row's ID on the SQL server is the server's to give.
        if (at == 0 || skipped.contains(name.toUpper()) || (to->isSql() && name == QLatin1String("ID")))
            continue;
        values.emplace_back(i, from->get(at));
    }
    if (!to->appendLocked())
        return f->fail(to->lastError());
    for (const auto &[i, v] : values)
        if (!to->put(i, v))
            return f->fail(to->lastError());
    // Without release the new record stays locked, so the caller can go on editing it and has to
    // unlock it.
    if (release && !to->unlock())
        return f->fail(to->lastError());
    return true;
}

} // namespace kl
