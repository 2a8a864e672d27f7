/*
 * Declares the layout of the STVAT table in the shared table dictionary. It only registers the
 * definition; creating or updating the table itself is a separate step for the caller.
 */
#include "basics/vat/TabelaStVat.h"

#include "suite/functions/tables/TableDictionary.h"

namespace kl {

void zadeklarujTabeleStVat()
{
    TableDictionary &slownik = TableDictionary::instance();
    // Makes repeated calls harmless and leaves an earlier declaration as it is, even if its fields
    // differ.
    if (slownik.find(u"STVAT"))
        return;
    TableDefinition t;
    t.name = QStringLiteral("STVAT");
    t.fields = {
        dbf::Field::number(QStringLiteral("ID"), 10),      dbf::Field::date(QStringLiteral("DATA")),
        dbf::Field::number(QStringLiteral("PTU_A"), 6, 2), dbf::Field::number(QStringLiteral("PTU_B"), 6, 2),
        dbf::Field::number(QStringLiteral("PTU_C"), 6, 2), dbf::Field::number(QStringLiteral("PTU_D"), 6, 2),
        dbf::Field::number(QStringLiteral("PTU_E"), 6, 2), dbf::Field::logical(QStringLiteral("OKRES_P")),
        dbf::Field::text(QStringLiteral("PTU_A_N"), 30),   dbf::Field::text(QStringLiteral("PTU_B_N"), 30),
        dbf::Field::text(QStringLiteral("PTU_C_N"), 30),   dbf::Field::text(QStringLiteral("PTU_D_N"), 30)};
    slownik.add(t);
}

} // namespace kl
