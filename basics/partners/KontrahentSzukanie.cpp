/*
 * Turns the current KLIENT row into an address record and finds a partner's short name by ILN, tax
 * number, e-mail or full name. The search goes from exact queries to a scan of the table: the
 * first hit ends it, and undefined comes back when nothing matches. The scan serves what the
 * queries leave out, full names and tax numbers written with different dashes.
 */
#include "basics/partners/Kontrahent.h"

#include "suite/core/waiting/OknoOczekiwania.h"
#include "basics/partners/WierszBiezacy.h"
#include "basics/rates/KodKraju.h"
#include "runtime/workarea/WorkArea.h"
#include "suite/functions/TextFunctions.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableFunctions.h"
#include "suite/functions/tables/Xql.h"

namespace kl {

std::shared_ptr<KontrahentAdres> Kontrahent::odczytaj()
{
    auto a = std::make_shared<KontrahentAdres>();
    auto z = [](const char16_t *pole) { return wiersz::tekst(QStringView(pole)); };
    auto glowne = [&] {
        a->nazwa = z(u"NAZWA_PEL");
        a->adres = z(u"ADRES");
        a->kraj = z(u"KRAJ");
        a->kod = z(u"KOD");
        a->miejscowosc = z(u"MIASTO");
    };
    const bool jestDaneAdr = wiersz::maPole(u"DANE_ADR");
    const QString daneAdr = wiersz::tekst(u"DANE_ADR");
    // contains is a substring test, so an empty DANE_ADR takes the main data along with N and X. A
    // single blank is not in NX, matches neither K nor O, and so reaches the KORESPOND test
    // further down.
    if (!jestDaneAdr || QStringLiteral("NX").contains(daneAdr)) {
        glowne();
    } else if (daneAdr == QLatin1String("K")) {
        a->nazwa = z(u"K_NAZWA");
        a->adres = z(u"K_ADRES");
        a->kraj = z(u"K_KRAJ");
        a->kod = z(u"K_KOD");
        a->miejscowosc = z(u"K_MIASTO");
    } else if (daneAdr == QLatin1String("O")) {
        a->nazwa = z(u"O_NAZWA");
        a->adres = z(u"O_ADRES");
        a->kraj = z(u"O_KRAJ");
        a->kod = z(u"O_KOD");
        a->miejscowosc = z(u"O_MIASTO");
    } else if (wiersz::wartosc(u"KORESPOND").logical()) {
        // The older marker carries no country.
        a->nazwa = z(u"K_NAZWA");
        a->adres = z(u"K_ADRES");
        a->kod = z(u"K_KOD");
        a->miejscowosc = z(u"K_MIASTO");
    } else {
        glowne();
    }
    for (QString *p : {&a->nazwa, &a->adres, &a->kod, &a->miejscowosc, &a->kraj})
        *p = alltrim(*p);
    return a;
}

namespace {

// The first row's short name of a query that finds one.
bool zapytaj(const QString &zapytanie, const QString &wartosc, Value *wynik)
{
    // A miss leaves wynik untouched and closes nothing; on a hit the name is read before XQLCLOSE
    // ends the query.
    if (!XQL(zapytanie, {Value(wartosc)}))
        return false;
    *wynik = wiersz::wartosc(u"NAZWA_SKR");
    XQLCLOSE();
    return true;
}

QString bezKresek(QString s)
{
    return s.remove(QLatin1Char('-'));
}

} // namespace

Value Kontrahent::znajdz(const Value &nipArg, const Value &nazwaPelnaArg, const Value &emailArg,
                         const Value &ilnArg)
{
    FirmContext *f = FirmContext::current();
    if (!f)
        return {};
    WorkAreas::Selection przywroc(f->areas());
    OknoOczekiwania okno(QStringLiteral("Trwa wyszukiwanie kontrahenta"));
    QString nip = nipArg.text();
    const QString nazwaPelna = nazwaPelnaArg.text();
    const QString email = emailArg.text();
    const QString iln = ilnArg.text();
    const QString zapytanieNip = QStringLiteral("FROM KLIENT WHERE NIP={1}");
    auto pusty = [](const QString &t) { return alltrim(t).isEmpty(); };
    Value wynik;

    if (!pusty(iln) && zapytaj(QStringLiteral("FROM KLIENT WHERE ILN={1}"), iln, &wynik))
        return wynik;
    if (!pusty(nip)) {
        if (zapytaj(zapytanieNip, nip, &wynik))
            return wynik;
        // The prefix stays cut for the rest of the search.
        for (const QString &kodKraju : KodKraju::pobierz()) {
            // With PL among the codes, PL123-45 is tried whole first, then as 123-45 once the
            // prefix is cut. Dashes stay in both queries and are ignored only by the scan.
            if (!STARTSWITH(nip, kodKraju))
                continue;
            nip = nip.mid(kodKraju.size());
            if (zapytaj(zapytanieNip, nip, &wynik))
                return wynik;
        }
    }
    if (!pusty(email) && zapytaj(QStringLiteral("FROM KLIENT WHERE EMAIL={1}"), email, &wynik))
        return wynik;

    // A KLIENT that cannot be opened leaves nothing to scan.
    if (OTWORZZBIOR(QStringLiteral("KLIENT")) > 0) {
        WorkArea *a = wiersz::obszar();
        const QString nazwa = alltrim(nazwaPelna);
        const QString klucz = bezKresek(alltrim(nip));
        for (a->goTop(); !a->eof(); a->skip()) {
            // Either test ends the scan, so an earlier row with the same full name wins over a
            // later one with the same tax number.
            if (!pusty(nazwaPelna) && alltrim(a->get(u"NAZWA_PEL").text()) == nazwa) {
                wynik = a->get(u"NAZWA_SKR");
                break;
            }
            // Cutting the prefix can leave nothing, and an empty klucz would equal every row
            // without a tax number.
            if (!pusty(nip)) {
                const QString nipWiersza = alltrim(a->get(u"NIP").text());
                const QString kodWiersza = alltrim(a->get(u"NIP_KOD").text());
                // The prefixed form serves a prefix that was not cut above: with klucz XY123 a row
                // holding XY and 12-3 matches, and with klucz 123 the same row matches by its
                // number alone.
                if (bezKresek(kodWiersza + nipWiersza) == klucz || bezKresek(nipWiersza) == klucz) {
                    wynik = a->get(u"NAZWA_SKR");
                    break;
                }
            }
        }
        ZAMKNIJZBIOR();
    }
    return wynik;
}

} // namespace kl
