#include "basics/rates/TabelaKURS.h"

#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableDictionary.h"
#include "suite/functions/tables/TableFunctions.h"
#include "suite/functions/tables/Xql.h"

namespace kl {

namespace {

WorkArea *biezacy()
{
    FirmContext *firma = FirmContext::current();
    return firma ? firma->areas().current() : nullptr;
}

void zapiszWBiezacym(const QString &tabela, const Decimal &kurs)
{
    WorkArea *a = biezacy();
    a->put(u"TABELA", Value(tabela));
    a->put(u"KURS", Value(kurs));
}

// Two programs that both missed the row append one each. Whoever looks
// again keeps the row of the lowest number (record number, or ID on the
// server) and deletes the others: the owner of a later row that sees the
// earlier one deletes its own; the owner of the earlier row, when the later
// one became visible first, deletes that one. Either way one row is left
// without a lock spanning the look-up and the append.
void zostawPierwszy(const QString &kod, const QDate &dzien, const QString &tabela, const Decimal &kurs,
                    qint64 wlasny)
{
    if (!XQL(zapytanieKURS(), {Value(kod), Value(dzien)}))
        return;
    const qint64 pierwszy = biezacy()->recNo();
    while (XQLNEXT()) {
        if (biezacy()->recNo() == pierwszy)
            continue;
        // Its writer may still hold it while it fills the row in.
        if (FORCERECLOCK()) {
            USUNREKORD();
            RECUNLOCK();
        }
    }
    // The rate this program fetched goes to the row that stays.
    if (pierwszy != wlasny && XQLDBGOTO(pierwszy) && RECLOCK()) {
        zapiszWBiezacym(tabela, kurs);
        RECUNLOCK();
    }
    XQLCLOSE();
}

} // namespace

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

const QString &zapytanieKURS()
{
    static const QString q = QStringLiteral("FROM KURS WHERE WALUTA={1} AND DATA={2}");
    return q;
}

void zapiszKurs(const QString &kod, const QDate &dzien, const QString &tabela, const Decimal &kurs)
{
    if (XQL(zapytanieKURS(), {Value(kod), Value(dzien)})) {
        if (RECLOCK()) {
            zapiszWBiezacym(tabela, kurs);
            RECUNLOCK();
        }
        XQLCLOSE();
        return;
    }
    if (OTWORZZBIOR(QStringLiteral("KURS")) < 0)
        return;
    qint64 wlasny = 0;
    if (RECAPPEND()) {
        WorkArea *a = biezacy();
        wlasny = a->recNo();
        a->put(u"WALUTA", Value(kod));
        a->put(u"DATA", Value(dzien));
        zapiszWBiezacym(tabela, kurs);
        RECUNLOCK();
    }
    ZAMKNIJZBIOR();
    if (wlasny > 0)
        zostawPierwszy(kod, dzien, tabela, kurs, wlasny);
}

} // namespace kl
