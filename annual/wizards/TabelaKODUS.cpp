/*
 * Builds the KODUS table from the code dictionary of the same name, one record per entry, with the
 * key in KOD and the text in WARTOSC. The dictionary is opened only when the table's file is
 * missing.
 */
#include "annual/wizards/TabelaKODUS.h"

#include "annual/wizards/TabelaProgramu.h"
#include "runtime/Value.h"
#include "runtime/dbf/DbfTable.h"
#include "suite/core/documents/SLOWNIK.h"
#include "suite/functions/tables/TableDictionary.h"

#include <QFileInfo>

namespace kl::kodus {

namespace {

const QString nazwaTabeli = QStringLiteral("KODUS");
// The longest official name is well below this.
constexpr int DlugoscNazwy = 120;

bool blad(QString *cel, const QString &tekst)
{
    // The target may be null, when the caller wants no message.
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
    const QString plik = tabeleprogramu::plik(definicja(), bladOpis);
    if (plik.isEmpty())
        return false;
    // The shared builder tests this too, but here it spares loading the dictionary.
    if (QFileInfo::exists(plik))
        return true;
    const SLOWNIK urzedy(nazwaTabeli);
    // Stopping here matters: an empty table, once made, would count as existing and never be
    // filled.
    if (urzedy.wpisy().empty())
        return blad(bladOpis, QStringLiteral("%1: no tax-office code list found").arg(nazwaTabeli));
    return tabeleprogramu::zapewnij(
        definicja(),
        [&urzedy](dbf::DbfTable &t, QString *why) {
            const int kod = t.fieldIndex(u"KOD");
            const int wartosc = t.fieldIndex(u"WARTOSC");
            for (const auto &[klucz, tekst] : urzedy.wpisy()) {
                // The name is cut to the field width, so one of 130 characters would keep its
                // first 120.
                if (!t.append() || !t.put(kod, Value(klucz)) ||
                    !t.put(wartosc, Value(tekst.left(DlugoscNazwy)))) {
                    *why = t.lastError();
                    return false;
                }
            }
            return true;
        },
        bladOpis);
}

} // namespace kl::kodus
