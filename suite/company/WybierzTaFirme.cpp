#include "suite/company/WybierzTaFirme.h"

#include "suite/company/Firma.h"

#include "runtime/Value.h"
#include "runtime/workarea/WorkArea.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableDictionary.h"
#include "suite/functions/tables/TableFunctions.h"

#include <QFileInfo>

namespace kl {

namespace {

// Opens a table by its dictionary name, or else its DBF file in the folder
// where the firm keeps it; the area is current then. Null when neither is
// there.
WorkArea *otworz(FirmContext &firma, const QString &nazwa, const QString &folder)
{
    int obszar = -1;
    // Reading the firm makes no table: one not there yet is left to be made
    // where the firm's data are written.
    if (const TableDefinition *t = TableDictionary::instance().find(nazwa)) {
        if (firma.isSqlTable(*t) || QFileInfo(firma.dbfPath(*t)).isFile())
            obszar = OTWORZZBIOR(nazwa);
    } else {
        const QString plik = folder + nazwa + QStringLiteral(".dbf");
        if (QFileInfo(plik).isFile())
            obszar = OTWORZZBIOR(plik);
    }
    return obszar > 0 ? firma.areas().current() : nullptr;
}

// The row of the accounting year where the table keeps one per year (ROK),
// else its first row. False when it has none.
bool wierszRoku(WorkArea &a, int rok)
{
    const bool zRokiem = a.fieldPos(u"ROK") > 0;
    for (a.goTop(); !a.eof(); a.skip()) {
        if (!zRokiem || a.get(u"ROK").number() == Decimal(rok))
            return true;
    }
    return false;
}

bool logiczna(const WorkArea &a, QStringView pole)
{
    return a.fieldPos(pole) > 0 && a.get(pole).isLogical() && a.get(pole).logical();
}

QVariant jakoQVariant(const Value &v)
{
    switch (v.kind()) {
    case Value::Kind::Logical:
        return v.logical();
    case Value::Kind::Number:
        return !v.number().isZero();
    case Value::Kind::Text:
        return v.text().trimmed().isEmpty() ? QVariant() : QVariant(v.text().trimmed());
    default:
        return {};
    }
}

// Twelve month flags kept as a text of twelve letters.
FlagiMiesiecy flagi(const WorkArea &a, QStringView pole)
{
    FlagiMiesiecy f;
    if (a.fieldPos(pole) <= 0)
        return f;
    const QString t = a.get(pole).text();
    for (int m = 0; m < 12 && m < t.size(); ++m)
        f[size_t(m)] = t.at(m).toUpper();
    return f;
}

QDate data(const WorkArea &a, QStringView pole)
{
    return a.fieldPos(pole) > 0 ? a.get(pole).date() : QDate();
}

// What the rules read of the settings, from the USTAW columns of their
// names where the table has them.
void ustawieniaRegul(const WorkArea &a, UstawieniaFirmy &u)
{
    if (a.fieldPos(u"DW_PREFIKS") > 0)
        u.DW_PREFIKS = int(a.get(u"DW_PREFIKS").number().toInt64());
    if (a.fieldPos(u"KSEF") > 0)
        u.KSEF = jakoQVariant(a.get(u"KSEF"));
    u.KSEF_DATA = data(a, u"KSEF_DATA");
    u.ZAMK_DATA = data(a, u"ZAMK_DATA");
    if (a.fieldPos(u"PKPIR_UKW") > 0)
        u.PKPIR_UKW = jakoQVariant(a.get(u"PKPIR_UKW"));
    if (a.fieldPos(u"T_ROZL_TYP") > 0)
        u.T_ROZL_TYP = jakoQVariant(a.get(u"T_ROZL_TYP"));
    if (a.fieldPos(u"TNLLPP") > 0)
        u.TNLLPP = int(a.get(u"TNLLPP").number().toInt64());
    u.TNKPUT = logiczna(a, u"TNKPUT");
}

} // namespace

bool WybierzTaFirme()
{
    FirmContext *firma = FirmContext::current();
    if (!firma)
        return false;
    WorkAreas::Selection przywroc(firma->areas());

    auto f = std::make_shared<Firma>();
    if (WorkArea *a = otworz(*firma, QStringLiteral("FIRMA"), firma->yearFolder())) {
        if (wierszRoku(*a, firma->year())) {
            f->ryczalt = logiczna(*a, u"RYCZALT");
            f->kartaPodatkowa = logiczna(*a, u"KARTA_POD");
            // The tax book is kept when no other form of taxation is chosen.
            f->pkpir = !f->ryczalt && !f->kartaPodatkowa && !logiczna(*a, u"BEZ_F_OPD");
            if (a->fieldPos(u"NIP") > 0 && a->get(u"NIP").isText())
                f->NIP = a->get(u"NIP").text();
            f->zawieszenie = flagi(*a, u"ZAWIESZONA");
        }
        ZAMKNIJZBIOR();
    }

    auto u = std::make_shared<UstawieniaFirmy>();
    if (WorkArea *a = otworz(*firma, QStringLiteral("USTAW"), firma->singleTablesFolder())) {
        if (wierszRoku(*a, firma->year())) {
            if (a->fieldPos(u"PNIDAKJN") > 0)
                u->PNIDAKJN = jakoQVariant(a->get(u"PNIDAKJN"));
            if (a->fieldPos(u"REJVBRT") > 0)
                u->REJVBRT = int(a->get(u"REJVBRT").number().toInt64());
            for (const auto &[pole, cel] :
                 {std::pair{u"KSEF_SRO", &u->KSEF_SRO}, std::pair{u"KSEFTKN", &u->KSEFTKN}})
                if (a->fieldPos(pole) > 0 && a->get(pole).isText())
                    *cel = a->get(pole).text().trimmed();
            ustawieniaRegul(*a, *u);
        }
        ZAMKNIJZBIOR();
    }

    setOFirma(std::move(f));
    setOUstawieniaFirmy(std::move(u));
    return true;
}

} // namespace kl
