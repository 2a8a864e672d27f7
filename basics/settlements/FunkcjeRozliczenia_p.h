#pragma once

#include "basics/documents/PowrotDoObszaru.h"
#include "basics/partners/WierszBiezacy.h"
#include "runtime/Decimal.h"
#include "runtime/Value.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/Xql.h"

#include <QDate>
#include <QString>

#include <initializer_list>

// What the settlement rules share: the fields of the current row and the
// queries by document key.
namespace kl::rozliczenia {

inline bool ma(QStringView pole)
{
    return wiersz::maPole(pole);
}
inline Value pole(QStringView nazwa)
{
    return wiersz::wartosc(nazwa);
}
inline Decimal liczba(QStringView nazwa)
{
    const Value v = wiersz::wartosc(nazwa);
    return v.isNumber() ? v.number() : Decimal(0);
}
inline QString tekst(QStringView nazwa)
{
    return wiersz::wartosc(nazwa).text();
}
inline QDate data(QStringView nazwa)
{
    const Value v = wiersz::wartosc(nazwa);
    return v.isDate() ? v.date() : QDate();
}
inline bool pusta(QStringView nazwa)
{
    return wiersz::pusta(wiersz::wartosc(nazwa));
}
inline int rokLubBiezacy(int rok)
{
    return rok != 0 ? rok : RokKsiegowy();
}
inline Value dataLubPusta(const QDate &d)
{
    return Value(d);
}

// Dates compare as stored dates do: the empty date before every other.
inline bool niePozniej(const QDate &a, const QDate &b)
{
    if (a.isNull())
        return true;
    return !b.isNull() && a <= b;
}
inline bool pozniej(const QDate &a, const QDate &b)
{
    return !niePozniej(a, b);
}

// The bound values of the key queries: {1} year, {2} partner, {3} number,
// {4} date.
inline ValueList klucz(int rok, const QString &partner, const QString &numer, const QDate &data)
{
    return {Value(rok), Value(partner), Value(numer), Value(data)};
}

inline const QString &zapytanieWpisow()
{
    static const QString q =
        QStringLiteral("FROM WPISY WHERE ROK={1} AND NAZWA_SKR={2} AND NUMER_DOK={3} AND DATA={4}");
    return q;
}
inline const QString &zapytanieDziennika()
{
    static const QString q =
        QStringLiteral("FROM DZIENNIK WHERE ROK={1} AND NAZWA_SKR={2} AND NUMER_DOK={3} AND DATA={4}");
    return q;
}
inline const QString &zapytanieZaplat()
{
    static const QString q =
        QStringLiteral("FROM ZAPLATK WHERE ROK={1} AND NAZWA_SKR={2} AND NUMER_DOK={3} AND DATA_DOK={4}");
    return q;
}

// Runs the query and calls f on each of its rows (the row current); f
// returning false ends the walk. The query is closed after it.
template <class F> bool kazdyWiersz(const QString &zapytanie, const ValueList &wartosci, F f)
{
    if (!XQL(zapytanie, wartosci))
        return false;
    while (XQLNEXT())
        if (!f())
            break;
    XQLCLOSE();
    return true;
}

// Calls f on each settlement row (ROZL_TYP given) of the document in the
// queries given, in their order, the row current.
template <class F>
void kazdyRozrachunek(std::initializer_list<const QString *> zapytania, const ValueList &k, F f)
{
    for (const QString *zapytanie : zapytania)
        kazdyWiersz(*zapytanie, k, [&] {
            if (!pusta(u"ROZL_TYP"))
                f();
            return true;
        });
}

// Adds f() of every settlement row of the document in the queries given;
// *waluta takes each such row's currency.
template <class F>
Decimal sumaWierszy(std::initializer_list<const QString *> zapytania, const ValueList &k, Value *waluta, F f)
{
    Decimal suma = 0;
    kazdyRozrachunek(zapytania, k, [&] {
        suma += f();
        if (waluta)
            *waluta = Value(tekst(u"WALUTA"));
    });
    return suma;
}

// The rate of the accounting document the payment belongs to, or 1.0 when
// it cannot be found or has none.
Decimal kursDokumentu(int rok, const QString &partner, const QString &numer, const QDate &data);

} // namespace kl::rozliczenia
