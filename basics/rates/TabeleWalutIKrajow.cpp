/*
 * Registers the layouts of two tables with the shared table dictionary, each under its own check,
 * so a name that is already defined keeps its layout and a repeated call adds nothing.
 */
#include "basics/rates/TabeleWalutIKrajow.h"

#include "suite/functions/tables/TableDictionary.h"

namespace kl {

void zadeklarujTabeleWalutIKrajow()
{
    TableDictionary &slownik = TableDictionary::instance();
    if (!slownik.find(u"WALUTA")) {
        TableDefinition waluta;
        waluta.name = QStringLiteral("WALUTA");
        // Six digits leave room for the largest converter a new row gets, 10000
        // (Waluta::wymaganyPrzelicznik).
        waluta.fields = {dbf::Field::text(QStringLiteral("WALUTA"), 3),
                         dbf::Field::number(QStringLiteral("PRZELICZ"), 6)};
        slownik.add(waluta);
    }
    if (!slownik.find(u"KRAJ")) {
        TableDefinition kraj;
        kraj.name = QStringLiteral("KRAJ");
        kraj.fields = {
            dbf::Field::text(QStringLiteral("ALPHA3"), 3), dbf::Field::text(QStringLiteral("KRAJ"), 2),
            dbf::Field::text(QStringLiteral("NAZWA"), 60), dbf::Field::text(QStringLiteral("EN"), 60)};
        slownik.add(kraj);
    }
}

} // namespace kl
