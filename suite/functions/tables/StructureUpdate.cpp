/*
 * Brings a DBF file to the layout its definition asks for by copying it record by record into a
 * new file and then swapping the two on disk. The work runs in stages: the wanted field list is
 * built, compared with the file's own, filled from the old records and put in place by renames.
 * Until the renames begin, the old table is only read, and a failure just discards the new one.
 * The helpers above the main function decide whether a copy is needed at all and how a value
 * crosses from one field type to another.
 */
#include "suite/functions/tables/StructureUpdate.h"

#include "runtime/Conversions.h"
#include "runtime/dbf/DbfTable.h"
#include "runtime/workarea/FileNames.h"
#include "suite/functions/tables/TableDictionary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace kl {

namespace {

// The order of the fields counts as well as their name, type, length and decimals, so the same
// fields in another order make a different layout. The four-iterator std::equal also returns false
// when the lists differ in size.
bool sameLayout(const std::vector<dbf::Field> &a, const std::vector<dbf::Field> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const dbf::Field &x, const dbf::Field &y) {
        return x.name.compare(y.name, Qt::CaseInsensitive) == 0 && x.type == y.type && x.length == y.length &&
               x.decimals == y.decimals;
    });
}

// Memo and character fields both fall under Text, so a field changed from one to the other keeps
// its value without conversion.
Value::Kind kindOf(char type)
{
    switch (type) {
    case 'N':
    case 'F':
    case 'I':
        return Value::Kind::Number;
    case 'D':
        return Value::Kind::Date;
    case 'L':
        return Value::Kind::Logical;
    default:
        return Value::Kind::Text;
    }
}

// The value for a field of another kind, through its text form.
std::optional<Value> converted(const Value &v, const dbf::Field &to)
{
    // Only the kind is compared, so a number going from one numeric field to a shorter one is
    // passed on as it is, and put has to fit it in. Across kinds the text is trimmed first: " 12 "
    // from a character field reaches fromText as "12".
    const Value::Kind kind = kindOf(to.type);
    if (v.kind() == kind)
        return v;
    QString text = v.isNumber() ? v.number().toString() : toText(v);
    return fromText(text.trimmed(), kind);
}

QString memoOf(const QString &dbfPath, dbf::MemoKind kind)
{
    return siblingFile(dbfPath, kind == dbf::MemoKind::Fpt ? QStringLiteral("fpt") : QStringLiteral("dbt"));
}

} // namespace

// The error pointer is written without a null test, so the caller has to pass a string. True also
// covers the case where the layout already fits and no file is touched.
bool updateDbfStructure(const QString &path, const TableDefinition &table, QString *error)
{
    const bool hasMemo =
        std::any_of(table.fields.begin(), table.fields.end(), [](const dbf::Field &f) { return f.isMemo(); });
    const dbf::MemoKind memo = hasMemo ? table.memo : dbf::MemoKind::None;
    // A missing table has no records to carry over, so it is created under its final name at once,
    // its folder first.
    if (!QFile::exists(path)) {
        QDir().mkpath(QFileInfo(path).path());
        auto made = dbf::DbfTable::create(path, table.fields, memo);
        if (!made) {
            *error = made.error;
            return false;
        }
        return true;
    }
    auto old = dbf::DbfTable::open(path, {dbf::Share::Exclusive, false});
    if (!old) {
        *error = old.error;
        return false;
    }
    dbf::DbfTable &from = *old.table;
    // Columns the definition does not name stay behind its own, as they
    // stand: another version's or another tool's data is not dropped.
    std::vector<dbf::Field> fields = table.fields;
    // With a definition of A, B and a file of A, X, B the list becomes A, B, X. A second run on
    // that result finds an equal layout and stops below, so kept columns cause no endless
    // rebuilding.
    for (const dbf::Field &f : from.fields())
        if (table.fieldIndex(f.name) < 0)
            fields.push_back(f);
    if (sameLayout(from.fields(), fields))
        return true;
    const bool keepsMemo =
        std::any_of(fields.begin(), fields.end(), [](const dbf::Field &f) { return f.isMemo(); });
    // A kept column can be a memo although the definition asks for no memo file; the new table
    // then gets a DBT to hold it.
    const dbf::MemoKind newMemoKind =
        !keepsMemo ? dbf::MemoKind::None
                   : (table.memo != dbf::MemoKind::None ? table.memo : dbf::MemoKind::Dbt);

    // The working names lie in the table's own folder, so the renames never cross file systems:
    // dir/abc.dbf is built as dir/abc.kl-new.dbf.
    const QFileInfo info(path);
    const QString base = info.path() + QLatin1Char('/') + info.completeBaseName();
    const QString newPath = base + QStringLiteral(".kl-new.") + info.suffix();
    auto made = dbf::DbfTable::create(newPath, fields, newMemoKind, {dbf::Share::Exclusive, false});
    if (!made) {
        *error = made.error;
        return false;
    }
    dbf::DbfTable &to = *made.table;
    // Serves the copying stage only, while the old table still has its own name. It closes the new
    // table before removing its files and returns false, so callers can return its result
    // directly.
    auto abandon = [&](const QString &why) {
        *error = QStringLiteral("%1: the structure is not changed: %2").arg(path, why);
        to.close();
        QFile::remove(newPath);
        if (!to.memoPath().isEmpty())
            QFile::remove(to.memoPath());
        return false;
    };
    // For each new field, the index of the old field of that name, or a negative number for a
    // field the old table lacks.
    std::vector<int> sources;
    for (const dbf::Field &f : fields)
        sources.push_back(from.fieldIndex(f.name));
    // One append for each old record, in record order, keeps the record numbers as they were.
    for (int64_t recno = 1; recno <= from.recordCount(); ++recno) {
        if (!from.goTo(recno) || !to.append())
            return abandon(from.lastError().isEmpty() ? to.lastError() : from.lastError());
        for (size_t i = 0; i < sources.size(); ++i) {
            if (sources[i] < 0)
                continue;
            const Value v = from.get(sources[i]);
            if (!from.lastError().isEmpty())
                return abandon(from.lastError());
            // A value that does not read as the new kind is skipped, and the field stays as append
            // left it; only a failing put stops the update.
            const std::optional<Value> value = converted(v, fields[i]);
            if (value && !to.put(int(i), *value))
                return abandon(QStringLiteral("record %1: %2").arg(recno).arg(to.lastError()));
        }
        if (from.isDeleted() && !to.setDeleted(true))
            return abandon(to.lastError());
    }
    // The new table must be written out and closed before its files are renamed, and its memo path
    // is noted while it is still open.
    const QString newMemo = to.memoPath();
    if (!to.commit() || !to.close())
        return abandon(to.lastError());
    const QString oldMemo = from.memoPath();
    from.close();

    // The old files step aside before the new ones take their names, and
    // go only once the new ones stand.
    const QString asideDbf = base + QStringLiteral(".kl-old.") + info.suffix();
    const QString targetMemo = newMemo.isEmpty() ? QString() : memoOf(path, newMemoKind);
    const QString asideMemo = oldMemo.isEmpty() ? QString() : oldMemo + QStringLiteral(".kl-old");
    // QFile::rename does not overwrite an existing file, so leftovers of an earlier run under the
    // aside names must go first.
    QFile::remove(asideDbf);
    if (!asideMemo.isEmpty())
        QFile::remove(asideMemo);
    if (!QFile::rename(path, asideDbf)) {
        QFile::remove(newPath);
        QFile::remove(newMemo);
        *error = QStringLiteral("%1: the structure is not changed: the table cannot be renamed").arg(path);
        return false;
    }
    if (!asideMemo.isEmpty() && !QFile::rename(oldMemo, asideMemo)) {
        QFile::rename(asideDbf, path);
        *error = QStringLiteral("%1: the structure is not changed: %2 cannot be renamed").arg(path, oldMemo);
        return false;
    }
    // The memo is renamed before the table, so the table appears under its own name only once its
    // memo is there. If either rename fails, the old files get their names back.
    if ((!targetMemo.isEmpty() && !QFile::rename(newMemo, targetMemo)) || !QFile::rename(newPath, path)) {
        QFile::remove(targetMemo);
        if (!asideMemo.isEmpty())
            QFile::rename(asideMemo, oldMemo);
        QFile::rename(asideDbf, path);
        *error =
            QStringLiteral("%1: the structure is not changed: the new table cannot take its name").arg(path);
        return false;
    }
    QFile::remove(asideDbf);
    if (!asideMemo.isEmpty())
        QFile::remove(asideMemo);
    // Keys of the old layout mean nothing to the new one.
    QFile::remove(siblingFile(path, QStringLiteral("cdx")));
    for (const OrderDefinition &o : table.indexes)
        if (!o.ntxFile.isEmpty())
            QFile::remove(findFile(info.path(), o.ntxFile));
    return true;
}

} // namespace kl
