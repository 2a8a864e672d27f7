/*
 * Builds a payment schedule in memory, either of receivables or of payables, from the rows of
 * DZIENNIK and WPISY and, when no reference date is given, from the warehouse documents of
 * OBROTYD. przygotujTerminarz makes each source record the current row in turn, asks whether it
 * belongs on the schedule, turns it into a row of 24 positions and hands that to
 * dodajDoTerminarza, which merges rows of the same document. usunZerowe then drops what balances
 * out. The tests and row builders take no record as an argument: they read the current row, so
 * they must run while the enumerator or query stands on it.
 */
#include "basics/documents/FunkcjeKsiegowe.h"
#include "basics/settlements/FunkcjeRozliczenia.h"
#include "basics/settlements/FunkcjeRozliczenia_p.h"
#include "suite/company/Firma.h"
#include "suite/core/Diagnostyka.h"
#include "suite/core/records/EnumeratorRekordow.h"
#include "suite/functions/tables/DictionaryFunctions.h"
#include "suite/functions/tables/TableDictionary.h"

namespace kl {

using namespace rozliczenia;

namespace {

// The cut-off for showing an overpaid document on the opposite schedule. It is parsed once into a
// function-local static, so the returned reference stays valid for the whole run.
const QDate &granica2018()
{
    static const QDate d = QDate::fromString(QStringLiteral("20180101"), QStringLiteral("yyyyMMdd"));
    return d;
}

// Tells whether the firm's T_ROZL_TYP setting holds nothing, which decides between the two rules
// in the uwzglednij methods. Missing settings count as empty. What "empty" means depends on the
// stored type: false, a blank text, a null date or a zero number. A text "0" is therefore not
// empty, while a numeric 0 is.
bool pustyTypRozliczen()
{
    const std::shared_ptr<UstawieniaFirmy> u = oUstawieniaFirmy();
    if (!u)
        return true;
    const QVariant &t = u->T_ROZL_TYP;
    if (!t.isValid() || t.isNull())
        return true;
    switch (t.typeId()) {
    case QMetaType::Bool:
        return !t.toBool();
    case QMetaType::QString:
        return t.toString().trimmed().isEmpty();
    case QMetaType::QDate:
        return t.toDate().isNull();
    default:
        return t.canConvert<double>() ? t.toDouble() == 0.0 : t.toString().trimmed().isEmpty();
    }
}

bool pomijajNiewymagalne()
{
    const std::shared_ptr<UstawieniaFirmy> u = oUstawieniaFirmy();
    return u && u->TNKPUT;
}

// Extra years to look back, on top of the five that przygotujTerminarz takes by itself; 0 when the
// setting or the settings object is absent.
int dodatkoweLata()
{
    const std::shared_ptr<UstawieniaFirmy> u = oUstawieniaFirmy();
    return u && u->TNLLPP ? *u->TNLLPP : 0;
}

// In the tests below 1 stands for a receivable and 2 for a payable. The query on DZIENNIK and
// WPISY already leaves out rows with 0.
int rozlTyp()
{
    return int(liczba(u"ROZL_TYP").toInt64());
}

// The dictionary's own spelling of a table, the only one that goes into an
// SQL text; empty for a name the dictionary does not know.
QString nazwaZeSlownika(const QString &tabela)
{
    const TableDefinition *t = TableDictionary::instance().find(tabela);
    return t ? t->name : QString();
}

// Positions 3 to 9 of a schedule row: the partner as the current row names it.
void dopiszPartnera(FunkcjeRozliczenia::WierszTerminarza &w)
{
    for (QStringView nazwa : {u"NAZWA_SKR", u"NAZWA_PEL", u"ADRES", u"KOD", u"MIASTO", u"NIP_KOD", u"NIP"})
        w.push_back(pole(nazwa));
}

// Builds a row from the current DZIENNIK or WPISY record. Of the amounts, only the paid one
// depends on dataOdniesienia: with a null date it comes from the record's own WARTOSC_Z, otherwise
// from the payments made up to that day. The last three positions are counters of source rows,
// with a single 1 among them, so merging rows adds up how many came from WPISY, DZIENNIK and the
// warehouse.
FunkcjeRozliczenia::WierszTerminarza wierszDokumentu(const QString &tabela, int rok,
                                                     const QDate &dataOdniesienia, bool dziennikNaSerwerze,
                                                     bool zWpisow)
{
    FunkcjeRozliczenia::WierszTerminarza w{Value(rok), pole(u"NUMER_DOK")};
    dopiszPartnera(w);
    // Positions 10 to 24.
    w.insert(w.end(),
             {
                 pole(u"DATA"),
                 Value(FunkcjeRozliczenia::wartoscRozrachunku()),
                 Value(FunkcjeRozliczenia::vatRozrachunku()),
                 pole(u"FORMA_P"),
                 pole(u"TERMIN_P"),
                 Value(FunkcjeRozliczenia::zaplacono(false, dataOdniesienia, rok)),
                 Value(dziennikNaSerwerze ? QString() : FunkcjeKsiegowe::UWAGI({}, {}, {}, {}, {}, tabela)),
                 pole(u"NOTATKI"),
                 pole(u"TYP_FAKT"),
                 pole(u"ROZL_TYP"),
                 pole(u"WALUTA"),
                 Value(FunkcjeRozliczenia::wartoscRozrachunkuWWalucie()),
                 Value(zWpisow ? 1 : 0),
                 Value(zWpisow ? 0 : 1),
                 Value(0),
             });
    return w;
}

// The warehouse counterpart of wierszDokumentu. FAKTURA, DATA_FAKT, ZAPLATA, TERMIN and OPIS go
// where the other builder puts NUMER_DOK, DATA, FORMA_P, TERMIN_P and NOTATKI. The positions must
// stay aligned, because dodajDoTerminarza compares and sums both kinds of row by position. A
// missing invoice date gives the year 0.
FunkcjeRozliczenia::WierszTerminarza wierszMagazynowy(bool naleznosci)
{
    const QDate dataFaktury = data(u"DATA_FAKT");
    FunkcjeRozliczenia::WierszTerminarza w{Value(dataFaktury.isNull() ? 0 : dataFaktury.year()),
                                           pole(u"FAKTURA")};
    dopiszPartnera(w);
    // Positions 10 to 24.
    w.insert(w.end(), {
                          Value(dataFaktury),
                          Value(FunkcjeRozliczenia::wartoscRozrachunku()),
                          Value(FunkcjeRozliczenia::vatRozrachunku()),
                          pole(u"ZAPLATA"),
                          pole(u"TERMIN"),
                          Value(FunkcjeRozliczenia::zaplacono()),
                          Value(QString()),
                          pole(u"OPIS"),
                          pole(u"TYP_FAKT"),
                          Value(naleznosci ? 1 : 2),
                          pole(u"WALUTA"),
                          Value(FunkcjeRozliczenia::wartoscRozrachunkuWWalucie()),
                          Value(0),
                          Value(0),
                          Value(1),
                      });
    return w;
}

Value suma(const Value &a, const Value &b)
{
    return Value(a.number() + b.number());
}

} // namespace

// With a settlement type set, a payable is taken whenever its value and paid amount differ, in
// either direction. With an empty type, only underpaid payables are taken, together with overpaid
// receivables dated after the 2018 cut-off: a receivable of 100 paid with 120 appears here, as the
// surplus is owed to the partner.
bool FunkcjeRozliczenia::uwzglednijWTerminarzuZobowiazan(const QDate &dataOdniesienia, int rok)
{
    const int typ = rozlTyp();
    if (!pustyTypRozliczen())
        return typ == 2 && nieRozliczony(dataOdniesienia, rok);
    return (typ == 2 && niedoplata(dataOdniesienia, rok)) ||
           (typ == 1 && pozniej(data(u"DATA"), granica2018()) && nadplata(dataOdniesienia, rok));
}

// The mirror image of the payables test, with types 1 and 2 swapped. The reference date comes as a
// Value so that an undefined one can be told apart from a date: undefined means "compare due dates
// with today", while the payment tests then get a null date and use the current paid amount.
bool FunkcjeRozliczenia::uwzglednijWTerminarzuNaleznosci(const Value &dataOdniesienia, int rok,
                                                         const QString &typ)
{
    const int rodzaj = rozlTyp();
    const QDate odniesienie = dataOdniesienia.isDate() ? dataOdniesienia.date() : QDate();
    // Receivables not yet due are hidden only on the "Faktura" schedule and only when the firm's
    // setting asks for it. With a reference date of 10 May, a document due on 20 May is left out
    // even if nothing has been paid.
    if (typ == QLatin1String("Faktura") && rodzaj == 1 && pomijajNiewymagalne()) {
        const QDate porownanie = dataOdniesienia.isUndefined() ? QDate::currentDate() : odniesienie;
        if (pozniej(data(u"TERMIN_P"), porownanie))
            return false;
    }
    if (!pustyTypRozliczen())
        return rodzaj == 1 && nieRozliczony(odniesienie, rok);
    return (rodzaj == 1 && niedoplata(odniesienie, rok)) ||
           (rodzaj == 2 && pozniej(data(u"DATA"), granica2018()) && nadplata(odniesienie, rok));
}

// Adds a row, or merges it into the first one with the same key. Rows of 100 paid 0 and 23 paid 10
// with equal keys become one row of 123 paid 10. Indexes are not checked, so each row must have
// all its positions filled before it gets here.
void FunkcjeRozliczenia::dodajDoTerminarza(Terminarz &terminarz, const WierszTerminarza &wiersz)
{
    // Positions are counted from 1, hence the p - 1 below. The key covers the year, number,
    // partner details, document date, payment form and due date, so the same document with a
    // different partner address stays a separate row. Positions in neither list keep the values of
    // the row that came first.
    static constexpr int klucze[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14};
    static constexpr int sumowane[] = {P_WARTOSC, P_VAT, P_ZAPLACONO, P_WPISOW, P_DZIENNIKA, P_MAGAZYNOWYCH};
    for (WierszTerminarza &istniejacy : terminarz) {
        bool rowny = true;
        for (int p : klucze)
            if (!(istniejacy[size_t(p - 1)] == wiersz[size_t(p - 1)])) {
                rowny = false;
                break;
            }
        if (!rowny)
            continue;
        for (int p : sumowane)
            istniejacy[size_t(p - 1)] = suma(istniejacy[size_t(p - 1)], wiersz[size_t(p - 1)]);
        return;
    }
    terminarz.push_back(wiersz);
}

// Drops rows whose value equals the paid amount. It must run after merging, because rows that are
// open one by one may cancel out together: 100 and -100, both unpaid, merge into value 0 and paid
// 0, and the row goes.
void FunkcjeRozliczenia::usunZerowe(Terminarz &terminarz)
{
    for (size_t i = 0; i < terminarz.size();) {
        const WierszTerminarza &w = terminarz[i];
        if (w[P_WARTOSC - 1].number() == w[P_ZAPLACONO - 1].number()) {
            // The trace has to come before the erase, since w refers to the element being removed.
            if (DIAGNOSTYKA().wlaczona())
                DIAGNOSTYKA().trace(QStringLiteral("Usuwam zerowy dokument ") +
                                    alltrim(w[P_NUMER - 1].text()) + QLatin1Char(' ') +
                                    alltrim(w[P_NAZWA_PEL - 1].text()));
            // The next row moves into index i, so i is not advanced here; advancing it would skip
            // that row.
            terminarz.erase(terminarz.begin() + qsizetype(i));
            continue;
        }
        ++i;
    }
}

FunkcjeRozliczenia::Terminarz
FunkcjeRozliczenia::przygotujTerminarzZobowiazanWPamieci(const QString &partner, const QDate &dataOdniesienia)
{
    return przygotujTerminarz(false, partner, dataOdniesienia, QString());
}

FunkcjeRozliczenia::Terminarz
FunkcjeRozliczenia::przygotujTerminarzNaleznosciWPamieci(const QString &partner, const QDate &dataOdniesienia,
                                                         const QString &typ)
{
    return przygotujTerminarz(true, partner, dataOdniesienia, typ);
}

// The common body of both schedules. Records are added table by table, so a document found in
// several places ends up in one row as long as its key fields agree.
FunkcjeRozliczenia::Terminarz FunkcjeRozliczenia::przygotujTerminarz(bool naleznosci, const QString &partner,
                                                                     const QDate &dataOdniesienia,
                                                                     const QString &typ)
{
    PowrotDoObszaru obszar;
    Terminarz terminarz;
    const bool dziennikNaSerwerze = XDLISSQLTABLE(QStringLiteral("DZIENNIK"));
    // The year range is inclusive at both ends. A reference date in 2024 with one extra year gives
    // 2024 - 1 - 5 = 2018, so the years 2018 to 2024 are read; without a date the current year is
    // the upper end.
    const int gornyRok = dataOdniesienia.isNull() ? QDate::currentDate().year() : dataOdniesienia.year();
    const int dolnyRok = gornyRok - dodatkoweLata() - 5;
    const bool zPartnerem = !partner.isEmpty();

    for (const QString &nazwa : {QStringLiteral("DZIENNIK"), QStringLiteral("WPISY")}) {
        const QString tabela = nazwaZeSlownika(nazwa);
        if (tabela.isEmpty())
            continue;
        EnumeratorRekordow enumerator(tabela, zPartnerem ? 2 : 0);
        // A first sieve, with the exact tests left to the uwzglednij methods. Rows with nothing
        // paid pass even when WARTOSC_R is also 0, because wartoscRozrachunku then takes the value
        // from other fields.
        const QString warunek = QStringLiteral("ROZL_TYP!=0 AND (WARTOSC_R != WARTOSC_Z OR WARTOSC_Z = 0)");
        if (zPartnerem) {
            // The table name cannot be a parameter, so it is joined into the text, which is why it
            // must come from nazwaZeSlownika. The partner and years go in as numbered parameters;
            // the order of parametry must follow the numbers.
            enumerator.sql = QStringLiteral("SELECT * FROM [") + tabela +
                             QStringLiteral("] WHERE NAZWA_SKR={1} AND ") + warunek +
                             QStringLiteral(" AND ROK>={2} AND ROK<={3} ORDER BY [ID]");
            enumerator.parametry = {Value(partner), Value(dolnyRok), Value(gornyRok)};
            enumerator.seek = Value(partner);
        } else {
            enumerator.sql = QStringLiteral("SELECT * FROM [") + tabela + QStringLiteral("] WHERE ") +
                             warunek + QStringLiteral(" AND ROK>={1} AND ROK<={2} ORDER BY [ID]");
            enumerator.parametry = {Value(dolnyRok), Value(gornyRok)};
        }
        enumerator.odRoku = dolnyRok;
        enumerator.doRoku = gornyRok;
        enumerator.Otworz();
        while (enumerator.Nastepny()) {
            // The partner is compared again as an exact string, so the result does not depend on
            // how the enumerator finds or compares rows.
            if (zPartnerem && tekst(u"NAZWA_SKR") != partner)
                continue;
            if (!dataOdniesienia.isNull() && !niePozniej(data(u"DATA"), dataOdniesienia))
                continue;
            // A schedule without a reference date compares due dates with
            // today, as a caller passing none would.
            const Value odniesienie = dataOdniesienia.isNull() ? Value() : Value(dataOdniesienia);
            // The year of the record, not that of the reference date, is passed on, because
            // payments are looked up by the document's year.
            const bool bierz = naleznosci
                                   ? uwzglednijWTerminarzuNaleznosci(odniesienie, enumerator.Rok(), typ)
                                   : uwzglednijWTerminarzuZobowiazan(dataOdniesienia, enumerator.Rok());
            if (bierz)
                dodajDoTerminarza(terminarz,
                                  wierszDokumentu(tabela, enumerator.Rok(), dataOdniesienia,
                                                  dziennikNaSerwerze, nazwa == QLatin1String("WPISY")));
        }
        enumerator.Zamknij();
    }
    usunZerowe(terminarz);

    // Warehouse documents join only a schedule without a reference date: their tests and row
    // builder ask for the paid amount without passing a day.
    if (dataOdniesienia.isNull()) {
        const QString symbole = naleznosci ? QStringLiteral("WZ |WZ+|KWZ |FA |FA+|KFA|PA |KPA")
                                           : QStringLiteral("PZ |KPZ |RR |KRR");
        // Judges the current OBROTYD row for both reading paths below. The enumerator path sets no
        // SQL condition, so every condition has to be repeated here, though the query has already
        // applied some of them.
        auto bierz = [&] {
            if (zPartnerem && tekst(u"NAZWA_SKR") != partner)
                return;
            const QString symbol = tekst(u"SYMBOL");
            // An empty symbol is turned away first, because contains() finds an empty string in
            // any list.
            if (symbol.isEmpty() || !symbole.contains(symbol) || !liczba(u"STAN").isZero() ||
                pusta(u"FAKTURA") || !nieRozliczony())
                return;
            if (naleznosci && typ == QLatin1String("Faktura") && pomijajNiewymagalne() &&
                pozniej(data(u"TERMIN"), QDate::currentDate()))
                return;
            dodajDoTerminarza(terminarz, wierszMagazynowy(naleznosci));
        };
        const QString obrotyd = nazwaZeSlownika(QStringLiteral("OBROTYD"));
        if (!obrotyd.isEmpty() && XDLISSQLTABLE(obrotyd)) {
            const QString wSymbolach =
                naleznosci ? QStringLiteral("SYMBOL IN ('WZ ', 'WZ+', 'KWZ', 'FA ', 'FA+', 'KFA', "
                                            "'PA ', 'KPA')")
                           : QStringLiteral("SYMBOL IN ('PZ ','KPZ', 'RR ', 'KRR')");
            // Equal WARTOSC_Z and WARTOSC_F can be dropped in the query already: zaplacono then
            // returns the settlement value itself, so bierz would find the document settled
            // anyway.
            const QString reszta = QStringLiteral(" AND FAKTURA!='' AND STAN=0 AND WARTOSC_Z!=WARTOSC_F");
            QString zapytanie = QStringLiteral("#SELECT * FROM ") + obrotyd + QStringLiteral(" WHERE ");
            ValueList wartosci;
            if (zPartnerem) {
                zapytanie += QStringLiteral("NAZWA_SKR={1} AND ") + wSymbolach + reszta +
                             QStringLiteral(" AND ROK>={2} AND ROK<={3} ORDER BY [ID]");
                wartosci = {Value(partner), Value(dolnyRok), Value(gornyRok)};
            } else {
                zapytanie += wSymbolach + reszta + QStringLiteral(" AND ROK>={1} AND ROK<={2} ORDER BY [ID]");
                wartosci = {Value(dolnyRok), Value(gornyRok)};
            }
            if (XQL(zapytanie, wartosci)) {
                while (XQLNEXT())
                    bierz();
                // A second pass is needed because warehouse rows were added, or merged into ledger
                // rows, after the first one.
                usunZerowe(terminarz);
                XQLCLOSE();
            }
        } else if (!obrotyd.isEmpty()) {
            // When OBROTYD is not an SQL table, the records are walked within the same years, and
            // bierz alone decides on symbol, partner and state.
            EnumeratorRekordow enumerator(obrotyd, zPartnerem ? 10 : 0);
            if (zPartnerem)
                enumerator.seek = Value(partner);
            enumerator.odRoku = dolnyRok;
            enumerator.doRoku = gornyRok;
            enumerator.Otworz();
            while (enumerator.Nastepny())
                bierz();
            usunZerowe(terminarz);
            enumerator.Zamknij();
        }
    }
    return terminarz;
}

} // namespace kl
