/*
 * Answers questions about ledger accounts of the current bookkeeping year. Most methods look the
 * account up in KONTA, read the found row through a callback and close the query; odpowiada
 * instead tests the row that is already current. The yes/no properties also go through a cache,
 * one per property, which the caller can clear for a single account. At the end the methods are
 * published to stored texts as a class object.
 */
#include "basics/documents/KontoKsiegowe.h"

#include "basics/documents/FunkcjeKsiegowe.h"
#include "basics/partners/WierszBiezacy.h"
#include "basics/tax/Ryczalt.h"
#include "runtime/Conversions.h"
#include "suite/functions/Cache.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/Xql.h"

#include "basics/documents/KlasaRegul.h"
#include <functional>
#include <memory>
#include <mutex>

namespace kl {

namespace {

// An undefined account means the one in KONTO of the current row. It has to be read before the
// account query runs, because the callbacks then read from the query's row.
Value kontoLubWiersza(const Value &konto)
{
    return konto.isUndefined() ? wiersz::wartosc(u"KONTO") : konto;
}

// Runs the account query; on a found row reads it with the callable and
// closes the result.
bool zKonta(const Value &konto, const std::function<void()> &czytaj)
{
    if (!XQL(QStringLiteral("FROM KONTA WHERE ROK={1} AND KONTO={2}"), {Value(RokKsiegowy()), konto}))
        return false;
    // The callback must copy what it needs, since the row is available only until XQLCLOSE.
    czytaj();
    XQLCLOSE();
    return true;
}

// One flag cache per method, made on first use.
Cache &pamiec(std::unique_ptr<Cache> &wskaznik)
{
    // One mutex serves the three pointers and guards only their creation, not later use of the
    // cache.
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    if (!wskaznik)
        wskaznik = std::make_unique<Cache>(60);
    return *wskaznik;
}

std::unique_ptr<Cache> gNajemPrywatny;
std::unique_ptr<Cache> gNajem;
std::unique_ptr<Cache> gLitera;

// Shared path of the cached properties: build the key, then clear, answer from the cache, or query
// and store. The empty optional is returned only after clearing.
std::optional<bool> flaga(std::unique_ptr<Cache> &cache, const Value &konto, const QString &litera,
                          bool wyczysc, const std::function<bool()> &zWiersza)
{
    Cache &c = pamiec(cache);
    const Value k = kontoLubWiersza(konto);
    // Year 2024, account 12 and letter "a" give "20240012a:" followed by KatalogKorzenia, so equal
    // account numbers under different roots do not share an entry.
    const QString klucz =
        strZero(RokKsiegowy(), 4) + strZero(k.number(), 4) + litera + QLatin1Char(':') + KatalogKorzenia();
    if (wyczysc) {
        c.removeItem(klucz);
        return std::nullopt;
    }
    // Testing for a logical tells a remembered false from a missing entry.
    if (const Value zapamietana = c.getItem(klucz); zapamietana.isLogical())
        return zapamietana.logical();
    // An account that is not found leaves this false, and that answer is cached too.
    bool wynik = false;
    zKonta(k, [&] { wynik = zWiersza(); });
    c.setItem(klucz, Value(wynik));
    return wynik;
}

} // namespace

// Answers false when the account does not exist, otherwise STRUKTURA as the row holds it.
Value KontoKsiegowe::struktura(const Value &konto)
{
    Value wynik(false);
    zKonta(kontoLubWiersza(konto), [&] { wynik = wiersz::wartosc(u"STRUKTURA"); });
    return wynik;
}

QString KontoKsiegowe::nazwa(const Value &konto)
{
    QString wynik;
    zKonta(kontoLubWiersza(konto), [&] { wynik = wiersz::tekst(u"NAZWA"); });
    return wynik;
}

// Tests the current row without running a query, so the caller must already stand on an account. A
// negative argument switches its condition off; the remaining ones must all hold.
bool KontoKsiegowe::odpowiada(const Decimal &kolumna, const Decimal &rejestr, const Decimal &typDokumentu)
{
    if (!Ryczalt() && !kolumna.isNegative()) {
        const Decimal ksiega = wiersz::wartosc(u"KSIEGA").number();
        // Column 0 asks for accounts whose KSIEGA is zero. Otherwise KSIEGA, a database column, is
        // first translated to the book's numbering: in book kind 2, KSIEGA 13 matches kolumna 12.
        if (kolumna.isZero() ? !ksiega.isZero() : kolumna != Decimal(FunkcjeKsiegowe::kolumnaKsiazki(ksiega)))
            return false;
    }
    if (!rejestr.isNegative() && rejestr != wiersz::wartosc(u"REJESTR").number())
        return false;
    if (!typDokumentu.isNegative() && typDokumentu != wiersz::wartosc(u"TYP_FAKT").number())
        return false;
    return true;
}

std::optional<bool> KontoKsiegowe::najemPrywatny(const Value &konto, bool wyczysc)
{
    return flaga(gNajemPrywatny, konto, QString(), wyczysc,
                 [] { return wiersz::wartosc(u"NAJEM_PRYW").logical(); });
}

// True when NAJEM_TYP is filled in, whatever its value.
std::optional<bool> KontoKsiegowe::najem(const Value &konto, bool wyczysc)
{
    return flaga(gNajem, konto, QString(), wyczysc,
                 [] { return !wiersz::pusta(wiersz::wartosc(u"NAJEM_TYP")); });
}

std::optional<bool> KontoKsiegowe::przychodyOKtorychMowaWArt24Ust1Pkt1Lit(const Value &konto,
                                                                          const QString &litera, bool wyczysc)
{
    // A null letter means "a". The letter is part of the cache key, so answers for different
    // letters stay apart.
    const QString l = litera.isNull() ? QStringLiteral("a") : litera;
    return flaga(gLitera, konto, l, wyczysc, [&l] {
        // The property is read from the account's name: both sides are put in upper case, and the
        // name may hold the phrase anywhere.
        const QString fraza = (QStringLiteral("art. 24 ust. 1 pkt 1 lit. ") + l).toUpper();
        return wiersz::tekst(u"NAZWA").toUpper().contains(fraza);
    });
}

namespace {

Value moze(const std::optional<bool> &b)
{
    return b ? Value(*b) : Value();
}

// Anything but a number becomes -1, which odpowiada takes as "do not check this"; a stored text
// can therefore leave conditions out.
Decimal dowolny(const Value &v)
{
    return v.isNumber() ? v.number() : Decimal(-1);
}

// Makes the class function known at load time; the object and its methods follow on the first
// call.
const bool zarejestrowana = klasaRegul::zarejestruj(QStringLiteral("KONTOKSIEGOWE"),
                                                    [](const ValueList &) { return KONTOKSIEGOWE(); });

} // namespace

Value KONTOKSIEGOWE()
{
    using klasaRegul::argument;
    using L = const ValueList &;
    return klasaRegul::obiekt(
        QStringLiteral("KontoKsiegowe"),
        {{"struktura", [](L a) { return KontoKsiegowe::struktura(argument(a, 0)); }},
         {"nazwa", [](L a) { return Value(KontoKsiegowe::nazwa(argument(a, 0))); }},
         {"odpowiada",
          [](L a) {
              return Value(KontoKsiegowe::odpowiada(dowolny(argument(a, 0)), dowolny(argument(a, 1)),
                                                    dowolny(argument(a, 2))));
          }},
         {"najemPrywatny",
          [](L a) { return moze(KontoKsiegowe::najemPrywatny(argument(a, 0), argument(a, 1).logical())); }},
         {"najem", [](L a) { return moze(KontoKsiegowe::najem(argument(a, 0), argument(a, 1).logical())); }},
         {"przychodyOKtorychMowaWArt24Ust1Pkt1Lit", [](L a) {
              // The letter comes second and the clearing flag third, whereas najem and
              // najemPrywatny take the flag second.
              const Value l = argument(a, 1);
              return moze(KontoKsiegowe::przychodyOKtorychMowaWArt24Ust1Pkt1Lit(
                  argument(a, 0), l.isText() ? l.text() : QStringLiteral("a"), argument(a, 2).logical()));
          }}});
}

} // namespace kl
