/*
 * Keeps the payments in ZAPLATK and the paid amounts (WARTOSC_Z) of the document rows in step.
 * Recording a row appends a payment for it and removing one takes the amount back out.
 * aktualizujZaplacono works the other way: it gathers a document's payments into a pool and deals
 * it out over the rows of DZIENNIK and WPISY. The last method repeats that for every numbered
 * document of the available years. A document is identified by year, partner, number and date, and
 * work on another year goes through a temporary firm context that must be replaced before it is
 * destroyed.
 */
#include "basics/documents/DokumentKsiegowy.h"
#include "basics/rates/Kursy.h"
#include "basics/rates/Waluta.h"
#include "basics/settlements/FunkcjeRozliczenia.h"
#include "basics/settlements/FunkcjeRozliczenia_p.h"
#include "basics/years/DaneRoczne.h"
#include "runtime/workarea/FileNames.h"
#include "runtime/workarea/WorkArea.h"
#include "suite/core/Diagnostyka.h"
#include "suite/core/waiting/OknoOczekiwania.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/Rounding.h"
#include "suite/functions/tables/DictionaryFunctions.h"
#include "suite/functions/tables/TableFunctions.h"

#include <memory>

namespace kl {

using namespace rozliczenia;

// Never returns 0: a document that is not found, or has no rate, gives 1, so multiplying by the
// result keeps the amount.
Decimal rozliczenia::kursDokumentu(int rok, const QString &partner, const QString &numer, const QDate &data)
{
    Decimal kurs = 0;
    if (XQLDOKUMENTKSIEGOWY(rok, partner, numer, data)) {
        kurs = liczba(u"KURS");
        XQLCLOSE();
    }
    return kurs.isZero() ? Decimal(1) : kurs;
}

namespace {

// The pool of a document's payments in the document's own currency, the one
// its rows keep WARTOSC_Z in: a payment in another currency goes through
// the home currency at its own rate (or the document's) and back at the
// document's rate.
Decimal pulaZaplat(const ValueList &k, const QString &walutaDokumentu, const Decimal &kursDokumentu)
{
    Decimal pula = 0;
    kazdyWiersz(zapytanieZaplat(), k, [&] {
        const Decimal kwota = liczba(u"KWOTA");
        const QString waluta = tekst(u"WALUTA");
        // A payment in the document's own currency is added as it stands, so no conversion can
        // round it.
        if (Waluta::taSama(waluta, walutaDokumentu)) {
            pula += kwota;
            return true;
        }
        // For a document in another currency, a foreign payment of 100 at 3.80 first becomes
        // 380.00 in the home currency and only then goes back at the document's rate. For a
        // home-currency document it stops at 380.00.
        Decimal wZlotych = kwota;
        if (Waluta::obca(waluta)) {
            Decimal kurs = liczba(u"KURS");
            if (kurs.isZero())
                kurs = kursDokumentu;
            wZlotych = ZAOKRAGLIJ(kwota * kurs, 2);
        }
        pula += Waluta::krajowa(walutaDokumentu)
                    ? wZlotych
                    : Kursy::przeliczOdwrotnie(wZlotych, kursDokumentu, walutaDokumentu);
        return true;
    });
    return pula;
}

// The firm as of another year: KatalogDanych and every table are that
// year's while it is current.
std::unique_ptr<FirmContext> rocznikFirmy(const FirmContext &firma, int rok)
{
    // All settings but the year are copied. The caller owns the context, and has to set the
    // previous one as current again before letting this one go.
    FirmContext::Settings ustawienia = firma.settings();
    ustawienia.year = rok;
    return std::make_unique<FirmContext>(ustawienia);
}

// Writes only under a record lock; without the lock the row stays as it was and the result is
// false.
bool zapiszZaplacono(const Decimal &kwota)
{
    if (!FORCERECLOCK())
        return false;
    wiersz::ustaw(u"WARTOSC_Z", Value(kwota));
    RECUNLOCK();
    return true;
}

} // namespace

// Appends a payment equal to the current row's WARTOSC_Z. Everything needed is read into locals
// first, since opening the payments table changes the current row. A zero amount writes nothing.
void FunkcjeRozliczenia::wprowadzZaplateDoDokumentu(int rok)
{
    PowrotDoObszaru obszar;
    const int r = rokLubBiezacy(rok);
    const Decimal kwota = liczba(u"WARTOSC_Z");
    const QDate dataDokumentu = data(u"DATA");
    const Value forma = pole(u"FORMA_P");
    const QString partner = tekst(u"NAZWA_SKR");
    const QString numer = tekst(u"NUMER_DOK");
    const QString waluta = tekst(u"WALUTA");
    if (kwota.isZero())
        return;

    const bool naSerwerze = XDLISSQLTABLE(QStringLiteral("ZAPLATK"));
    // On the server a row takes the year of the firm context it is appended
    // through: a document of another year is paid through that year's.
    FirmContext *firma = FirmContext::current();
    std::unique_ptr<FirmContext> rocznik;
    if (naSerwerze && firma && r != firma->year()) {
        rocznik = rocznikFirmy(*firma, r);
        FirmContext::setCurrent(rocznik.get());
    }
    // Off the server each year has its own folder, so a payment for 2023 goes to 2023/zaplatk.dbf
    // under the root.
    const QString tabela = naSerwerze ? QStringLiteral("ZAPLATK")
                                      : findFile(KatalogKorzenia() + QString::number(r) + QLatin1Char('/'),
                                                 QStringLiteral("zaplatk.dbf"));
    // If the table does not open, nothing is written, but the code still goes on to restore the
    // firm context.
    if (OTWORZZBIOR(tabela) > 0) {
        RECAPPEND();
        // The DBF table of a year folder needs no year, unless its rows carry one.
        if (naSerwerze || ma(u"ROK"))
            wiersz::ustaw(u"ROK", Value(r));
        wiersz::ustaw(u"NAZWA_SKR", Value(partner));
        wiersz::ustaw(u"NUMER_DOK", Value(numer));
        wiersz::ustaw(u"DATA_DOK", Value(dataDokumentu));
        // The payment gets the document's own date. usunZaplateDoDokumentu recognises it by that
        // date together with the amount, so the two methods must agree on this.
        wiersz::ustaw(u"DATA", Value(dataDokumentu));
        wiersz::ustaw(u"KWOTA", Value(kwota));
        wiersz::ustaw(u"WALUTA", Value(waluta));
        wiersz::ustaw(u"FORMA_P", forma);
        RECUNLOCK();
        ZAMKNIJZBIOR();
    }
    // Must come before the end of the function, where rocznik is destroyed; otherwise the current
    // context would point to a deleted object.
    if (rocznik)
        FirmContext::setCurrent(firma);
}

// Takes the current row's WARTOSC_Z back out of the document's payments. A payment with exactly
// that amount and the document's date is preferred; failing that, other payments are deleted or
// reduced until the amount is used up.
void FunkcjeRozliczenia::usunZaplateDoDokumentu(int rok)
{
    PowrotDoObszaru obszar;
    const int r = rokLubBiezacy(rok);
    Decimal doUsuniecia = liczba(u"WARTOSC_Z");
    const QDate dataDokumentu = data(u"DATA");
    const QString partner = tekst(u"NAZWA_SKR");
    const QString numer = tekst(u"NUMER_DOK");
    const ValueList k = klucz(r, partner, numer, dataDokumentu);

    // First the payment that recording the row wrote.
    kazdyWiersz(zapytanieZaplat(), k, [&] {
        if (liczba(u"KWOTA") == doUsuniecia && data(u"DATA") == dataDokumentu) {
            XQLDELETERECORD(QStringLiteral("ZAPLATK"));
            // Brings the amount to zero, which skips the second stage; returning false ends the
            // walk, so just one matching payment is deleted.
            doUsuniecia -= doUsuniecia;
            return false;
        }
        return true;
    });

    if (!doUsuniecia.isZero()) {
        bool powtorz = true;
        // Each pass changes one payment at most and then runs the query afresh, so no result set
        // is read on after a change. The counter limits this to 25 passes, and a query that fails
        // to open uses one up too.
        int licznik = 25;
        while (powtorz && licznik-- > 0) {
            if (!XQL(zapytanieZaplat(), k))
                continue;
            powtorz = false;
            while (XQLNEXT()) {
                const Decimal kwota = liczba(u"KWOTA");
                if (kwota.isZero())
                    continue;
                // To remove 150 from payments of 100 and 80, the first pass deletes the 100 and
                // leaves 50, and the second lowers the 80 to 30.
                if (kwota <= doUsuniecia) {
                    XQLDELETERECORD(QStringLiteral("ZAPLATK"));
                    doUsuniecia -= kwota;
                    if (!doUsuniecia.isZero())
                        powtorz = true;
                } else {
                    FORCERECLOCK();
                    wiersz::ustaw(u"KWOTA", Value(kwota - doUsuniecia));
                    RECUNLOCK();
                    doUsuniecia = 0;
                }
                break;
            }
            XQLCLOSE();
        }
    }

    // Payments did not cover the whole amount, so the rows' paid amounts are rebuilt from the
    // payments that remain.
    if (!doUsuniecia.isZero()) {
        if (DIAGNOSTYKA().wlaczona())
            DIAGNOSTYKA().trace(QStringLiteral("Nie można usunąć zapłat za dokument pozostało ") +
                                doUsuniecia.toString());
        aktualizujZaplacono(partner, numer, dataDokumentu, r);
    }
}

// Deals the pool out row by row, DZIENNIK before WPISY. A pool of 200 over rows of 100 and 80
// fills both and leaves 20, which then goes on top of one row. Rows reached after the pool runs
// out are set to 0, which clears old amounts.
void FunkcjeRozliczenia::aktualizujZaplacono(const QString &partner, const QString &numer, const QDate &data,
                                             int rok)
{
    const ValueList k = klucz(rok, partner, numer, data);
    const QString waluta = walutaDokumentu(partner, numer, data, rok);
    const Decimal kurs = Waluta::krajowa(waluta) ? Decimal(1) : kursDokumentu(rok, partner, numer, data);
    Decimal pula = pulaZaplat(k, waluta, kurs);

    kazdyRozrachunek({&zapytanieDziennika(), &zapytanieWpisow()}, k,
                     [&pula] { pula = aktualizujZaplaconoDlaDokumentu(pula); });

    // Gives the surplus to the first row with a non-empty ROZL_TYP. nadplataDlaDokumentu returns
    // zero, so the next call stops the walk; WPISY is tried only if no DZIENNIK row took it.
    auto nadplata = [&pula] {
        if (pula.isZero())
            return false;
        if (!pusta(u"ROZL_TYP"))
            pula = nadplataDlaDokumentu(pula);
        return true;
    };
    if (!pula.isZero())
        kazdyWiersz(zapytanieDziennika(), k, nadplata);
    if (!pula.isZero())
        kazdyWiersz(zapytanieWpisow(), k, nadplata);
}

Decimal FunkcjeRozliczenia::aktualizujZaplaconoDlaDokumentu(const Decimal &pula)
{
    Decimal udzial = pula;
    // The row keeps its paid amount in its own currency, as the pool is.
    const Decimal wartosc = wartoscRozrachunku(true);
    // The share is capped at the row's value. A negative correction therefore takes its full value
    // and enlarges the pool: from 100, a row of -50 leaves 150, which then covers a row of 150.
    if (udzial > wartosc)
        udzial = wartosc;
    // Rows that already hold the right amount are neither locked nor written.
    if (liczba(u"WARTOSC_Z") != udzial)
        zapiszZaplacono(udzial);
    return pula - udzial;
}

// Adds to the amount already dealt to the row, so it must follow the first distribution and not
// replace it. The zero returned tells the caller that the pool is used up.
Decimal FunkcjeRozliczenia::nadplataDlaDokumentu(const Decimal &pula)
{
    zapiszZaplacono(liczba(u"WARTOSC_Z") + pula);
    return Decimal(0);
}

// Rebuilds the paid amounts of every numbered document, year by year, after the user confirms.
// Years are taken in the reverse of the order dostepneLata gives them.
void FunkcjeRozliczenia::aktualizujZaplaconoWszystkichDokumentow()
{
    const std::vector<Decimal> lata = DaneRoczne::dostepneLata();
    const QString para = QStringLiteral("\r\n\r\n");
    if (!PYTANIE(
            QStringLiteral("Zostaną zaktualizowane zapłaty dla wszystkich dokumentów zaksięgowanych i "
                           "wprowadzonych do księgowania na podstawie wprowadzonych zapłat. Ta zmiana jest "
                           "nieodwracalna i powinna być wykonywana tylko i wyłącznie w przypadku, gdy "
                           "istnieją duże niezgodności w informacji o zapłaconych dokumentach.") +
            para + QStringLiteral("Zalecamy wykonanie kopii bezpieczeństwa.") + para +
            QStringLiteral("Czy jesteś pewien, że chcesz kontynuować?")))
        return;

    OknoOczekiwania okno(QStringLiteral("Trwa aktualizowanie wartości zapłaconych dokumentów..."));
    FirmContext *firma = FirmContext::current();
    if (firma) {
        for (auto it = lata.rbegin(); it != lata.rend(); ++it) {
            const int rok = int(it->toInt64());
            // KatalogDanych follows the firm's year: the year's own firm
            // context points every table of the pass at that year's folder.
            const std::unique_ptr<FirmContext> rocznik = rocznikFirmy(*firma, rok);
            FirmContext::setCurrent(rocznik.get());
            for (const QString &tabela : {QStringLiteral("DZIENNIK"), QStringLiteral("WPISY")}) {
                const int obszar = OTWORZZBIOR(tabela);
                if (obszar <= 0)
                    continue;
                WorkArea *a = rocznik->areas().area(obszar);
                a->goTop();
                while (!a->eof()) {
                    // aktualizujZaplacono runs queries of its own and may leave another area
                    // current, so this table is selected again before its fields are read and once
                    // more before moving on.
                    rocznik->areas().select(obszar);
                    if (!alltrim(tekst(u"NUMER_DOK")).isEmpty())
                        aktualizujZaplacono(tekst(u"NAZWA_SKR"), tekst(u"NUMER_DOK"), data(u"DATA"), rok);
                    rocznik->areas().select(obszar);
                    a->skip(1);
                }
                ZAMKNIJZBIOR();
            }
            // The original context returns before rocznik goes out of scope at the end of this
            // pass.
            FirmContext::setCurrent(firma);
        }
    }
    okno.destroy();
    POWIADOMIENIE(
        QStringLiteral("Zakończono aktualizowanie wartości zapłaconych w dokumentach na podstawie zapłat"));
}

} // namespace kl
