#include "basics/rates/Waluta.h"

#include "basics/rates/TabeleWalutIKrajow.h"
#include "suite/functions/Cache.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableFunctions.h"
#include "suite/functions/tables/Xql.h"

#include <memory>

namespace kl {

namespace {

const QString kZapytanie = QStringLiteral("FROM WALUTA WHERE WALUTA={1}");
const QString kZa10000 = QStringLiteral("VND|IDR");
const QString kZa100 =
    QStringLiteral("HUF|JPY|ISK|CLP|INR|KRW|AFN|MGA|VES|CRC|MKD|DZD|IQD|GYD|BIF|XOF|XAF|XPF|DJF|"
                   "GNF|KMF|CDF|RWF|LBP|SSP|PYG|LAK|MWK|MMK|ALL|SLL|NGN|COP|IRR|YER|KHR|LKR|NPR|"
                   "UZS|KES|SOS|TZS|UGX|BDT|KZT|MNT|VUV");

// The class-wide caches of converters and of codes known to have a row:
// none until first needed, dropped by resetCache.
struct Pamiec {
    std::unique_ptr<Cache> oCache;
    std::unique_ptr<Cache> oMasterCache;
};

Pamiec &pamiec()
{
    static Pamiec p;
    return p;
}

Cache &utworzona(std::unique_ptr<Cache> &cache)
{
    if (!cache)
        cache = std::make_unique<Cache>(60);
    return *cache;
}

// Whole codes of a list: a piece of a code, or one spanning a separator, is
// none of them.
bool naLiscie(const QString &kod, const QString &lista)
{
    return !kod.isEmpty() && lista.split(QLatin1Char('|')).contains(kod);
}

QString kodZBiezacegoWiersza()
{
    FirmContext *firma = FirmContext::current();
    WorkArea *obszar = firma ? firma->areas().current() : nullptr;
    if (!obszar || obszar->fieldPos(u"WALUTA") < 0)
        return {};
    return obszar->get(u"WALUTA").text();
}

} // namespace

bool Waluta::krajowa()
{
    return krajowa(kodZBiezacegoWiersza());
}

bool Waluta::krajowa(const QString &kod)
{
    const QString k = kod.trimmed().toUpper();
    // "Zł" stays on the list for an upper-casing that leaves "ł" as it is.
    return k.isEmpty() || k == QLatin1String("PLN") || k == QStringLiteral("ZŁ") || k == QStringLiteral("Zł");
}

bool Waluta::obca()
{
    return !krajowa();
}

bool Waluta::obca(const QString &kod)
{
    return !krajowa(kod);
}

Decimal Waluta::przelicznik(const QString &kod)
{
    if (krajowa(kod))
        return 1;
    Cache &cache = utworzona(pamiec().oCache);
    const Value zapamietany = cache.getItem(kod);
    if (zapamietany.isNumber())
        return zapamietany.number();
    zadeklarujTabeleWalutIKrajow();
    Decimal przelicz = 1;
    if (XQL(kZapytanie, {Value(kod)})) {
        const Decimal zapisany = FirmContext::current()->areas().current()->get(u"PRZELICZ").number();
        // A stored 0 or less would divide by nothing: it reads as 1.
        if (zapisany > Decimal(1))
            przelicz = zapisany;
        XQLCLOSE();
    }
    cache.setItem(kod, Value(przelicz));
    return przelicz;
}

bool Waluta::taSama(const QString &a, const QString &b)
{
    return (krajowa(a) && krajowa(b)) || a == b;
}

void Waluta::resetCache()
{
    pamiec().oCache.reset();
    pamiec().oMasterCache.reset();
}

int Waluta::wymaganyPrzelicznik(const QString &kod)
{
    if (naLiscie(kod, kZa10000))
        return 10000;
    if (naLiscie(kod, kZa100))
        return 100;
    return 1;
}

void Waluta::musiIstniec(const QString &kod)
{
    if (krajowa(kod))
        return;
    Cache &cache = utworzona(pamiec().oMasterCache);
    if (!cache.getItem(kod).isUndefined())
        return;
    zadeklarujTabeleWalutIKrajow();
    if (XQL(kZapytanie, {Value(kod)})) {
        XQLCLOSE();
    } else {
        FirmContext *firma = FirmContext::current();
        if (!firma)
            return;
        WorkAreas::Selection wybor(firma->areas());
        // Without its own table nothing is appended, and the code is tried
        // again on the next call.
        if (OTWORZZBIOR(QStringLiteral("WALUTA")) < 0)
            return;
        WorkArea *waluta = firma->areas().current();
        const bool dopisany = RECAPPEND() && waluta->put(u"WALUTA", Value(kod)) &&
                              waluta->put(u"PRZELICZ", Value(wymaganyPrzelicznik(kod)));
        RECUNLOCK();
        ZAMKNIJZBIOR();
        if (!dopisany)
            return;
    }
    cache.setItem(kod, Value(kod));
}

} // namespace kl
