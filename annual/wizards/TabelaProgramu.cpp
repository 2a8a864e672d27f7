/*
 * Finds where a program-made table lives for the open firm and creates its file when it is
 * missing. The content comes from the caller's callback, and the file gets its final name only
 * after it was filled, flushed and closed.
 */
#include "annual/wizards/TabelaProgramu.h"

#include "runtime/dbf/DbfTable.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableDictionary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kl::tabeleprogramu {

namespace {

bool blad(QString *cel, const QString &tekst)
{
    if (cel)
        *cel = tekst;
    return false;
}

} // namespace

QString plik(const TableDefinition &definicja, QString *bladOpis)
{
    FirmContext *firma = FirmContext::current();
    if (!firma) {
        blad(bladOpis, QStringLiteral("no firm is open"));
        return {};
    }
    // Registration has to succeed before the last line, which dereferences the dictionary's entry.
    TableDictionary &slownik = TableDictionary::instance();
    if (!slownik.find(definicja.name)) {
        QString why;
        if (!slownik.add(definicja, &why)) {
            blad(bladOpis, why);
            return {};
        }
    }
    return firma->dbfPath(*slownik.find(definicja.name));
}

bool zapewnij(const TableDefinition &definicja,
              const std::function<bool(dbf::DbfTable &, QString *)> &wypelnij, QString *bladOpis)
{
    const QString docelowy = plik(definicja, bladOpis);
    if (docelowy.isEmpty())
        return false;
    // Presence alone decides; the fields of an existing file are not compared with the definition.
    if (QFileInfo::exists(docelowy))
        return true;
    QDir().mkpath(QFileInfo(docelowy).absolutePath());
    const QString tymczasowy = docelowy + QStringLiteral(".tmp");
    // Clears what an interrupted run may have left under this name.
    QFile::remove(tymczasowy);
    {
        // The inner block ends the life of the result before the file is renamed.
        dbf::DbfTable::Result r = dbf::DbfTable::create(tymczasowy, definicja.fields, definicja.memo);
        if (!r)
            return blad(bladOpis, r.error);
        dbf::DbfTable &t = *r.table;
        QString why;
        const bool wypelniona = wypelnij(t, &why);
        if (!wypelniona || !t.flush() || !t.close()) {
            // The callback's own message wins; otherwise the table's error is taken before the
            // closing below.
            if (why.isEmpty())
                why = t.lastError();
            t.close();
            QFile::remove(tymczasowy);
            return blad(bladOpis, why);
        }
    }
    // QFile::rename does not overwrite, so a table made meanwhile by another instance survives.
    if (!QFile::rename(tymczasowy, docelowy)) {
        QFile::remove(tymczasowy);
        // Another instance may have made it meanwhile.
        if (QFileInfo::exists(docelowy))
            return true;
        return blad(bladOpis, QStringLiteral("%1: cannot be written").arg(docelowy));
    }
    return true;
}

} // namespace kl::tabeleprogramu
