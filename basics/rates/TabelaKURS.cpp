#include "basics/rates/TabelaKURS.h"

#include "suite/functions/tables/TableDictionary.h"

namespace kl {

void zadeklarujTabeleKURS()
{
    TableDictionary &slownik = TableDictionary::instance();
    if (slownik.find(u"KURS"))
        return;
    TableDefinition kurs;
    kurs.name = QStringLiteral("KURS");
    // WALUTA holds a code as callers pass it, blanks included; TABELA a
    // central-bank table number such as "001/A/NBP/2025"; KURS rates of
    // currencies quoted per 10000 units need six decimals.
    kurs.fields = {dbf::Field::text(QStringLiteral("WALUTA"), 10), dbf::Field::date(QStringLiteral("DATA")),
                   dbf::Field::text(QStringLiteral("TABELA"), 20),
                   dbf::Field::number(QStringLiteral("KURS"), 16, 6)};
    slownik.add(kurs);
}

} // namespace kl
