/*
 * Reads and writes the year's company row and counts the owner rows. Reading and saving share one
 * path: open FIRMA, move the area to the row of the context's year, then copy the fields through
 * one column map, so both directions cover the same columns. A firm context must be current first;
 * without one reading and saving fail and the count is 0. The table functions work on the current
 * area, so a table opened here is closed again before the call returns.
 */
#include "accounting/company/DaneFirmy.h"

#include "runtime/workarea/WorkArea.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableDictionary.h"
#include "suite/functions/tables/TableFunctions.h"
#include "suite/functions/tables/Xql.h"

#include <QFileInfo>

namespace kl::wertola {

namespace {

// The pointer to member lets one entry serve both ways: reading assigns through it and saving
// takes the value from it.
struct Kolumna {
    const char16_t *nazwa;
    QString DaneFirmy::*pole;
};

// FIRMA columns that are not listed, such as RYCZALT, are never put by a save. A new field needs
// an entry here and a column in the table definition.
const Kolumna kolumny[] = {
    {u"NAZWA", &DaneFirmy::nazwa},       {u"PELNA", &DaneFirmy::pelnaNazwa},
    {u"NIP", &DaneFirmy::nip},           {u"ULICA", &DaneFirmy::ulica},
    {u"NRDOMU", &DaneFirmy::nrDomu},     {u"NRLOKALU", &DaneFirmy::nrLokalu},
    {u"KOD", &DaneFirmy::kod},           {u"MIEJSCOWOS", &DaneFirmy::miejscowosc},
    {u"FORMA", &DaneFirmy::formaPrawna},
};

// The area returned is the one the open has just made current, so callers must be done with it
// before they call ZAMKNIJZBIOR.
WorkArea *otworzFirme(QString *blad)
{
    FirmContext *firma = FirmContext::current();
    if (!firma) {
        if (blad)
            *blad = QStringLiteral("Nie otwarto żadnej firmy.");
        return nullptr;
    }
    if (OTWORZZBIOR(QStringLiteral("FIRMA")) < 0) {
        if (blad)
            *blad = XQLERROR();
        return nullptr;
    }
    return firma->areas().current();
}

// The year's row; false on the phantom record when there is none.
bool naWierszuRoku(WorkArea &a)
{
    // Without a ROK column the first row matches whatever the year is. With one, year 2025 skips
    // the rows of 2023 and 2024.
    const bool zRokiem = a.fieldPos(u"ROK") > 0;
    const int rok = FirmContext::current()->year();
    for (a.goTop(); !a.eof(); a.skip()) {
        if (!zRokiem || a.get(u"ROK").number() == Decimal(rok))
            return true;
    }
    return false;
}

} // namespace

bool DaneFirmy::wczytaj(DaneFirmy &dane, QString *blad)
{
    // Cleared before anything can fail, so a false result leaves empty data and not the caller's
    // old values.
    dane = DaneFirmy{};
    // Reading makes no table: a year without one has empty data.
    FirmContext *firma = FirmContext::current();
    const TableDefinition *t = TableDictionary::instance().find(u"FIRMA");
    if (firma && t && !firma->isSqlTable(*t) && !QFileInfo(firma->dbfPath(*t)).isFile())
        return true;
    WorkArea *a = otworzFirme(blad);
    if (!a)
        return false;
    if (naWierszuRoku(*a)) {
        for (const Kolumna &k : kolumny) {
            if (a->fieldPos(k.nazwa) > 0)
                dane.*k.pole = a->get(k.nazwa).text().trimmed();
        }
    }
    ZAMKNIJZBIOR();
    return true;
}

bool DaneFirmy::zapisz(const DaneFirmy &dane, QString *blad)
{
    WorkArea *a = otworzFirme(blad);
    if (!a)
        return false;
    // The search leaves the area on the year's row, and that position is what RECLOCK locks. At
    // the end of the table a row is appended instead.
    bool ok = naWierszuRoku(*a) ? RECLOCK() : RECAPPEND();
    if (ok) {
        // An appended row needs its year, or the next search would not find it.
        if (a->fieldPos(u"ROK") > 0)
            ok = a->put(u"ROK", Value(Decimal(FirmContext::current()->year())));
        for (const Kolumna &k : kolumny) {
            if (ok && a->fieldPos(k.nazwa) > 0)
                ok = a->put(k.nazwa, Value((dane.*k.pole).trimmed()));
        }
        // The flush stands first so that it runs even after a failed put; either failure makes the
        // result false.
        ok = a->flush() && ok;
        RECUNLOCK();
    }
    // The reason is taken while the table is still open, the area's own error before the general
    // one.
    if (!ok && blad)
        *blad = a->lastError().isEmpty() ? XQLERROR() : a->lastError();
    ZAMKNIJZBIOR();
    return ok;
}

int DaneFirmy::iloscWspolnikow()
{
    FirmContext *firma = FirmContext::current();
    const TableDefinition *t = TableDictionary::instance().find(u"WSPOLNIK");
    // Counting makes no table: a year without one has no owners.
    if (!firma || !t || (!firma->isSqlTable(*t) && !QFileInfo(firma->dbfPath(*t)).isFile()))
        return 0;
    if (OTWORZZBIOR(QStringLiteral("WSPOLNIK")) < 0)
        return 0;
    WorkArea *a = FirmContext::current()->areas().current();
    int ilosc = 0;
    for (a->goTop(); !a->eof(); a->skip())
        ++ilosc;
    ZAMKNIJZBIOR();
    return ilosc;
}

} // namespace kl::wertola
