/*
 * Decides by tax year which organisation list is opened, and makes the year's own table, without
 * records, when its file is missing.
 */
#include "annual/wizards/TabelaOPP.h"

#include "annual/profile/YearProfile.h"
#include "annual/shell/startup/ZmienneProgramu.h"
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

bool tabelaRoku()
{
    // So 2018 and 2022 give true, while 2019, 2020 and 2021 give false.
    const int rok = profil().rok();
    return rok < 2019 || rok > 2021;
}

QString tabelaListy()
{
    if (tabelaRoku())
        return nazwaTabeli;
    const QString katalog = zmienneProgramu().KatalogRdzenia;
    if (katalog.isEmpty())
        return {};
    // A slash is added only when absent: "dane" and "dane/" both give "dane/OPP/OPP".
    return katalog + (katalog.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) +
           QStringLiteral("OPP/OPP");
}

bool zapewnij(QString *bladOpis)
{
    // The filling step adds nothing and reports success, which leaves a table with fields only.
    return tabeleprogramu::zapewnij(
        definicja(), [](dbf::DbfTable &, QString *) { return true; }, bladOpis);
}

} // namespace kl::opp
