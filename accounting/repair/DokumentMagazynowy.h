#pragma once

// What both warehouse repairs read of the current record and how they find a
// document's header and lines by its key.

#include "runtime/workarea/WorkArea.h"
#include "suite/functions/StrTrim.h"
#include "suite/functions/tables/FirmContext.h"

#include <QString>

namespace kl::wertola::magazyn {

inline const QString ZapytanieNaglowka =
    QStringLiteral("FROM OBROTYD WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}");
inline const QString ZapytaniePozycji =
    QStringLiteral("FROM OBROTYT WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}");

inline WorkArea *biezacy()
{
    FirmContext *f = FirmContext::current();
    return f ? f->areas().current() : nullptr;
}

// The field of the current record; none when the table has no such field.
inline Value pole(QStringView nazwa)
{
    const WorkArea *a = biezacy();
    const int pos = a ? a->fieldPos(nazwa) : 0;
    return pos > 0 ? a->get(pos) : Value();
}

inline Decimal liczba(QStringView nazwa)
{
    return pole(nazwa).number();
}

// The full number of a warehouse document: symbol, number, the month as two
// digits when it is not 0, and the year.
inline QString pelenNumer(const Value &rok, const Value &symbol, const Value &miesiac, const Value &numer)
{
    QString t = symbol.text().trimmed() + QLatin1Char(' ') + STRTRIM(numer.number()) + QLatin1Char('/');
    if (!miesiac.number().isZero())
        t += QStringLiteral("%1/").arg(miesiac.number().toInt64(), 2, 10, QLatin1Char('0'));
    return t + STRTRIM(rok.number());
}

// The key of a warehouse document: ROK, SYMBOL, MIESIAC, NUMER.
struct KluczDokumentu {
    Value rok, symbol, miesiac, numer;
    static KluczDokumentu biezacego()
    {
        return {pole(u"ROK"), pole(u"SYMBOL"), pole(u"MIESIAC"), pole(u"NUMER")};
    }
    // The parameters of ZapytanieNaglowka and ZapytaniePozycji.
    ValueList lista() const { return {rok, symbol, miesiac, numer}; }
    QString pelny() const { return pelenNumer(rok, symbol, miesiac, numer); }
    bool operator==(const KluczDokumentu &o) const
    {
        return rok.number() == o.rok.number() && symbol.text().trimmed() == o.symbol.text().trimmed() &&
               miesiac.number() == o.miesiac.number() && numer.number() == o.numer.number();
    }
};

} // namespace kl::wertola::magazyn
