#include "annual/wizards/TabelaKODUS.h"

#include "runtime/Value.h"
#include "runtime/dbf/DbfTable.h"
#include "suite/core/documents/SLOWNIK.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableDictionary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kl::kodus {

namespace {

const QString nazwaTabeli = QStringLiteral("KODUS");
// The longest official name is well below this.
constexpr int DlugoscNazwy = 120;

bool blad(QString *cel, const QString &tekst)
{
    if (cel)
        *cel = tekst;
    return false;
}

} // namespace

const TableDefinition &definicja()
{
    static const TableDefinition d = [] {
        TableDefinition t;
        t.name = nazwaTabeli;
        t.fields = {dbf::Field::text(QStringLiteral("KOD"), 4),
                    dbf::Field::text(QStringLiteral("WARTOSC"), DlugoscNazwy)};
        // The program's data of its tax year, a file even beside a server.
        t.yearTable = true;
        t.onSql = false;
        return t;
    }();
    return d;
}

bool zapewnij(QString *bladOpis)
{
    FirmContext *firma = FirmContext::current();
    if (!firma)
        return blad(bladOpis, QStringLiteral("no firm is open"));
    TableDictionary &slownik = TableDictionary::instance();
    if (!slownik.find(nazwaTabeli)) {
        QString why;
        if (!slownik.add(definicja(), &why))
            return blad(bladOpis, why);
    }
    const TableDefinition &d = *slownik.find(nazwaTabeli);
    const QString plik = firma->dbfPath(d);
    if (QFileInfo::exists(plik))
        return true;

    const SLOWNIK urzedy(nazwaTabeli);
    if (urzedy.wpisy().empty())
        return blad(bladOpis, QStringLiteral("%1: no tax-office code list found").arg(nazwaTabeli));
    QDir().mkpath(QFileInfo(plik).absolutePath());
    const QString tymczasowy = plik + QStringLiteral(".tmp");
    QFile::remove(tymczasowy);
    {
        dbf::DbfTable::Result r = dbf::DbfTable::create(tymczasowy, d.fields, d.memo);
        if (!r)
            return blad(bladOpis, r.error);
        dbf::DbfTable &t = *r.table;
        const int kod = t.fieldIndex(u"KOD");
        const int wartosc = t.fieldIndex(u"WARTOSC");
        for (const auto &[klucz, tekst] : urzedy.wpisy()) {
            if (!t.append() || !t.put(kod, Value(klucz)) ||
                !t.put(wartosc, Value(tekst.left(DlugoscNazwy)))) {
                const QString why = t.lastError();
                t.close();
                QFile::remove(tymczasowy);
                return blad(bladOpis, why);
            }
        }
        if (!t.flush() || !t.close()) {
            const QString why = t.lastError();
            QFile::remove(tymczasowy);
            return blad(bladOpis, why);
        }
    }
    if (!QFile::rename(tymczasowy, plik)) {
        QFile::remove(tymczasowy);
        // Another instance may have built it meanwhile.
        if (QFileInfo::exists(plik))
            return true;
        return blad(bladOpis, QStringLiteral("%1: cannot be written").arg(plik));
    }
    return true;
}

} // namespace kl::kodus
