/*
 * Turns a column name into a block that is evaluated later, once per displayed row, against
 * whatever record is current at that moment. Columns that must be blank in some states are lambdas
 * over the helpers below, which first check that there is a row to read. The remaining ones are
 * expression texts handed to BLOKPOLA, and some of these reach FunkcjeRozliczenia by its
 * registered name.
 */
#include "basics/settlements/BlokPolaR.h"

#include "basics/settlements/FunkcjeRozliczenia.h"
#include "basics/settlements/FunkcjeRozliczenia_p.h"
#include "runtime/workarea/WorkArea.h"
#include "suite/functions/BlokPola.h"

namespace kl {

using namespace rozliczenia;

namespace {

// No selected work area counts as the end too, so the column helpers need no separate null check.
bool naKoncu()
{
    const WorkArea *a = wiersz::obszar();
    return !a || a->eof();
}

// Compares record numbers, not positions in a sorted view. The columns ending in _S stay blank on
// this record.
bool ostatni()
{
    WorkArea *a = wiersz::obszar();
    return a && a->recNo() == a->lastRec();
}

QString opoznienie(bool zS)
{
    if (naKoncu() || (zS && ostatni()))
        return {};
    return alltrim(pole(u"OPOZNIENIE").toDisplay());
}

// Days past the due date, for underpaid rows only: due 10 March and seen on 15 March gives "5". An
// empty due date is ruled out explicitly, since daysTo() would return 0 for it and the column
// would show "0".
QString zwloka(bool zS)
{
    if (naKoncu() || (zS && ostatni()) || !FunkcjeRozliczenia::niedoplata())
        return {};
    const QDate termin = data(u"TERMIN_P");
    const QDate dzis = QDate::currentDate();
    if (!pozniej(dzis, termin) || termin.isNull())
        return {};
    return QString::number(termin.daysTo(dzis));
}

// The counterpart of zwloka for a due date not yet past: due 20 March and seen on 15 March gives
// "5".
QString czasDoZaplaty(bool zS)
{
    if (naKoncu() || (zS && ostatni()) || !FunkcjeRozliczenia::nieRozliczony())
        return {};
    const QDate termin = data(u"TERMIN_P");
    const QDate dzis = QDate::currentDate();
    if (!niePozniej(dzis, termin))
        return {};
    return QString::number(dzis.daysTo(termin));
}

Value blok(QString nazwa, std::function<Value()> f)
{
    return Value::block([f = std::move(f)](const ValueList &) { return f(); }, std::move(nazwa));
}

} // namespace

Value BlokPolaR(const QString &nazwa, const Value &drugi)
{
    // The expression columns name the class: it must be registered first.
    FunkcjeRozliczenia::klasa();
    if (nazwa == QLatin1String("OPOZNIENIE"))
        return blok(nazwa, [] { return Value(opoznienie(false)); });
    if (nazwa == QLatin1String("OPOZNIENIE_S"))
        return blok(nazwa, [] { return Value(opoznienie(true)); });
    if (nazwa == QLatin1String("BRUTTO"))
        return BLOKPOLA(QStringLiteral("FunkcjeRozliczenia():wartoscRozrachunku()"), drugi);
    if (nazwa == QLatin1String("VAT"))
        return BLOKPOLA(QStringLiteral("FunkcjeRozliczenia():vatRozrachunku()"), drugi);
    if (nazwa == QLatin1String("WARTOSC_Z"))
        return BLOKPOLA(QStringLiteral("FunkcjeRozliczenia():zaplacono()"), drugi);
    if (nazwa == QLatin1String("DO_ZAPLATY"))
        return blok(nazwa, [] {
            // A settled row yields an undefined value, not a zero amount.
            if (naKoncu() || FunkcjeRozliczenia::rozliczony())
                return Value();
            return Value(FunkcjeRozliczenia::doZaplaty());
        });
    if (nazwa == QLatin1String("ZWLOKA"))
        return blok(nazwa, [] { return Value(zwloka(false)); });
    if (nazwa == QLatin1String("CZAS_DO_Z"))
        return blok(nazwa, [] { return Value(czasDoZaplaty(false)); });
    if (nazwa == QLatin1String("ZWLOKA_S"))
        return blok(nazwa, [] { return Value(zwloka(true)); });
    if (nazwa == QLatin1String("CZAS_DO_Z_S"))
        return blok(nazwa, [] { return Value(czasDoZaplaty(true)); });
    // Negates niedoplata() instead of asking rozliczony(), so an overpaid row counts as settled
    // here.
    if (nazwa == QLatin1String("ROZLICZONY"))
        return BLOKPOLA(QStringLiteral(".NOT. FunkcjeRozliczenia():niedoplata()"), drugi);
    return BLOKPOLA(nazwa, drugi);
}

Value BLOKPOLAR(const QString &nazwa, const Value &drugi)
{
    return BlokPolaR(nazwa, drugi);
}

} // namespace kl
