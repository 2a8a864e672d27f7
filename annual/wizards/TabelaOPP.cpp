#include "annual/wizards/TabelaOPP.h"

#include "annual/wizards/TabelaProgramu.h"
#include "runtime/dbf/DbfTable.h"
#include "suite/functions/tables/TableDictionary.h"

namespace kl::opp {

namespace {

const QString nazwaTabeli = QStringLiteral("OPP");

} // namespace

const TableDefinition &definicja()
{
    static const TableDefinition d = [] {
        TableDefinition t;
        t.name = nazwaTabeli;
        t.fields = {dbf::Field::text(QStringLiteral("NR_KRS"), 10),
                    dbf::Field::text(QStringLiteral("NAZWA"), 200)};
        t.yearTable = true;
        t.onSql = false;
        return t;
    }();
    return d;
}

bool zapewnij(QString *bladOpis)
{
    return tabeleprogramu::zapewnij(
        definicja(), [](dbf::DbfTable &, QString *) { return true; }, bladOpis);
}

} // namespace kl::opp
