/*
 * Works out, for the current row, its settlement value, its VAT and the amount paid, and compares
 * them to tell underpaid, overpaid and settled documents apart. The row may come from different
 * tables, so the code picks its source by which fields are present. Unless asked for the
 * document's currency, wartoscRozrachunku, vatRozrachunku and zaplacono convert to the home
 * currency, and they round to two places, which lets rozliczony compare with plain equality.
 * Callers must make the right row current first.
 */
#include "basics/rates/Kursy.h"
#include "basics/rates/Waluta.h"
#include "basics/settlements/FunkcjeRozliczenia.h"
#include "basics/settlements/FunkcjeRozliczenia_p.h"
#include "basics/vat/StawkiVAT.h"
#include "basics/warehouse/FunkcjeMagazynu.h"
#include "suite/company/Firma.h"
#include "suite/functions/Rounding.h"

namespace kl {

using namespace rozliczenia;

namespace {

// True for "RR " and "KRR". The blank test is needed because contains() would accept an empty
// symbol.
bool symbolRR()
{
    const QString symbol = tekst(u"SYMBOL");
    return !symbol.trimmed().isEmpty() && QStringLiteral("RR |KRR").contains(symbol);
}

Decimal przelicz(const Decimal &kwota)
{
    return Kursy::przelicz(kwota, liczba(u"KURS"), tekst(u"WALUTA"));
}

// The VAT of the row is settled by the firm with the tax office, not with
// the partner: reverse charge, import of services and intra-Community
// acquisitions, unless the firm keeps such VAT in settlements up to a date.
bool vatPozaRozrachunkiem(const QDate &dataVat)
{
    // The exemption is tested first: while it covers dataVat, VAT stays in the settlement whatever
    // the kind of transaction.
    const std::shared_ptr<Firma> firma = oFirma();
    if (firma && firma->vatPodlegaRozrachunkowi && niePozniej(dataVat, firma->vatPodlegaRozrachunkowiDoDnia))
        return false;
    if (!(FunkcjeMagazynu::odwrotneObciazenie() || FunkcjeMagazynu::importUslug() ||
          FunkcjeMagazynu::wewnatrzwspolnotoweNabycieTowarow() ||
          FunkcjeMagazynu::wewnatrzwspolnotoweNabycieSrodkaTransportu() ||
          FunkcjeMagazynu::wewnatrzwspolnotoweNabyciePaliwSilnikowych()))
        return false;
    // A row that has a REJESTR field counts only when it is filled in; a row without that field
    // counts as it is.
    return !ma(u"REJESTR") || !pusta(u"REJESTR");
}

} // namespace

// Picks the gross value from the first source the row offers: WARTOSC_F, a non-empty WARTOSC_R,
// KWOTA, then BRUTTO. The same branch picks the date on which the VAT rule is judged, which stays
// today's if the row has none.
Decimal FunkcjeRozliczenia::wartoscRozrachunku(bool wWalucie)
{
    QDate dataVat = QDate::currentDate();
    Decimal wartosc = 0;
    const bool maWalute = ma(u"WALUTA");
    if (ma(u"WARTOSC_F")) {
        wartosc = liczba(u"WARTOSC_F");
        dataVat = data(u"DATA_DOK");
        const bool rr = symbolRR();
        const Decimal fundusz = rr ? FunkcjeMagazynu::funduszPromocji() : Decimal(0);
        wartosc -= fundusz;
        if (!wWalucie && maWalute) {
            // The assignment below starts again from WARTOSC_F and so discards the fund deducted
            // above, which is why the fund is deducted once more after conversion. With 123 gross
            // and 100 net, 100 and 23 are converted separately and added.
            const Decimal netto = liczba(u"WARTOSC_D");
            wartosc = przelicz(netto) + przelicz(liczba(u"WARTOSC_F") - netto);
            // The fund is counted in the document's currency, so it is
            // converted with the document.
            if (rr)
                wartosc -= przelicz(fundusz);
        }
    } else if (ma(u"WARTOSC_R") && !pusta(u"WARTOSC_R")) {
        // This amount is final: it returns at once, without the VAT step at the end.
        wartosc = liczba(u"WARTOSC_R");
        if (!wWalucie && maWalute)
            wartosc = przelicz(wartosc);
        return ZAOKRAGLIJ(wartosc, 2);
    } else if (ma(u"KWOTA")) {
        wartosc = liczba(u"KWOTA");
        dataVat = data(u"DATA");
    } else {
        wartosc = liczba(u"BRUTTO");
        if (ma(u"DATA"))
            dataVat = data(u"DATA");
    }

    // Replaces the gross value with a net one, from the first source the row has. A BRUTTO of 123
    // with a VAT of 23 leaves 100; if no source fits, the gross value stays.
    if (vatPozaRozrachunkiem(dataVat)) {
        if (ma(u"WARTOSC_D")) {
            wartosc = liczba(u"WARTOSC_D");
            if (!wWalucie && maWalute)
                wartosc = przelicz(wartosc);
        } else if (ma(u"NETTO22")) {
            wartosc = StawkiVAT::FieldTotalNetto();
        } else if (ma(u"KWOTA")) {
            wartosc = liczba(u"KWOTA") - StawkiVAT::FieldTotalVat();
        } else if (ma(u"BRUTTO") && ma(u"VAT")) {
            wartosc = liczba(u"BRUTTO") - liczba(u"VAT");
        }
    }
    return ZAOKRAGLIJ(wartosc, 2);
}

Decimal FunkcjeRozliczenia::wartoscRozrachunkuWWalucie()
{
    return wartoscRozrachunku(true);
}

// The two branches start from opposite currencies. The WARTOSC_F and WARTOSC_D difference is in
// the document's currency and is converted for a home result, while the total from StawkiVAT is
// converted back when the document's currency is wanted.
Decimal FunkcjeRozliczenia::vatRozrachunku(bool wWalucie)
{
    Decimal vat = 0;
    QDate dataVat = QDate::currentDate();
    if (ma(u"WARTOSC_F")) {
        vat = liczba(u"WARTOSC_F") - liczba(u"WARTOSC_D");
        dataVat = data(u"DATA_DOK");
        if (ma(u"WALUTA") && !wWalucie && !Waluta::krajowa(tekst(u"WALUTA")))
            vat = przelicz(vat);
    } else {
        vat = StawkiVAT::FieldTotalVat();
        dataVat = data(u"DATA");
        if (wWalucie && !Waluta::krajowa(tekst(u"WALUTA")))
            vat = Kursy::przeliczOdwrotnie(vat, liczba(u"KURS"), tekst(u"WALUTA"));
    }
    if (vatPozaRozrachunkiem(dataVat))
        return 0;
    return ZAOKRAGLIJ(vat, 2);
}

// Without a day, the paid amount is the row's stored WARTOSC_Z. With a day, it is summed from the
// payment rows dated up to and including that day, in the home currency.
Decimal FunkcjeRozliczenia::zaplacono(bool wWalucie, const QDate &doDnia, int rok)
{
    if (doDnia.isNull()) {
        // A fully paid document returns the settlement value itself. Converting WARTOSC_Z
        // separately could differ by rounding or by the promotion fund, and rozliczony would then
        // see the document as open.
        if (ma(u"WARTOSC_F") && liczba(u"WARTOSC_Z") == liczba(u"WARTOSC_F"))
            return wartoscRozrachunku(wWalucie);
        Decimal kwota = liczba(u"WARTOSC_Z");
        if (!wWalucie && ma(u"WALUTA") && ma(u"KURS") && !pusta(u"KURS"))
            kwota = przelicz(kwota);
        return ZAOKRAGLIJ(kwota, 2);
    }

    // The document's fields are read before the loop, because inside it the current row is a
    // payment.
    const QString partner = tekst(u"NAZWA_SKR");
    const QString numer = tekst(u"NUMER_DOK");
    const QDate dataDokumentu = data(u"DATA");
    const int r = rokLubBiezacy(rok);
    Decimal suma = 0;
    kazdyWiersz(zapytanieZaplat(), klucz(r, partner, numer, dataDokumentu), [&] {
        const QDate dataZaplaty = data(u"DATA");
        if (dataZaplaty.isNull() || dataZaplaty > doDnia)
            return true;
        const Decimal kwota = liczba(u"KWOTA");
        if (Waluta::obca(tekst(u"WALUTA"))) {
            // A foreign payment without its own rate takes the document's, which kursDokumentu
            // gives as 1 if there is none. A payment of 100 at 4.25 adds 425.00.
            Decimal kurs = liczba(u"KURS");
            if (kurs.isZero())
                kurs = kursDokumentu(r, partner, numer, dataDokumentu);
            suma += ZAOKRAGLIJ(kwota * kurs, 2);
        } else {
            suma += kwota;
        }
        return true;
    });
    return ZAOKRAGLIJ(suma, 2);
}

Decimal FunkcjeRozliczenia::zaplaconoWWalucie()
{
    return zaplacono(true);
}

// Negative for an overpaid document: a value of 100 with 120 paid gives -20.
Decimal FunkcjeRozliczenia::doZaplaty()
{
    return wartoscRozrachunku() - zaplacono();
}

// Absolute values make the test work for negative corrections too: -50 with -20 paid compares 20 <
// 50 and is underpaid.
bool FunkcjeRozliczenia::niedoplata(const QDate &doDnia, int rok)
{
    return ZAOKRAGLIJ(zaplacono(false, doDnia, rok).abs(), 2) < ZAOKRAGLIJ(wartoscRozrachunku().abs(), 2);
}

bool FunkcjeRozliczenia::nadplata(const QDate &doDnia, int rok)
{
    return ZAOKRAGLIJ(zaplacono(false, doDnia, rok).abs(), 2) > ZAOKRAGLIJ(wartoscRozrachunku().abs(), 2);
}

// Compares with the sign, unlike niedoplata and nadplata. A value of 100 with -100 paid is
// unsettled here, yet neither underpaid nor overpaid.
bool FunkcjeRozliczenia::rozliczony(const QDate &doDnia, int rok)
{
    return wartoscRozrachunku() == zaplacono(false, doDnia, rok);
}

bool FunkcjeRozliczenia::nieRozliczony(const QDate &doDnia, int rok)
{
    return !rozliczony(doDnia, rok);
}

// A document may have several rows in WPISY and DZIENNIK; the outstanding amounts of all of them
// are added, so an overpaid row offsets an underpaid one.
Decimal FunkcjeRozliczenia::doZaplatyDokument(const QString &partner, const QString &numer, const QDate &data,
                                              int rok)
{
    PowrotDoObszaru obszar;
    return ZAOKRAGLIJ(sumaWierszy({&zapytanieWpisow(), &zapytanieDziennika()},
                                  klucz(rok, partner, numer, data), nullptr, [] { return doZaplaty(); }),
                      2);
}

QString FunkcjeRozliczenia::PrzedstawicielHandlowy(const QString &partner)
{
    // Three spaces are the answer when the query gives no partner row.
    QString wynik = QStringLiteral("   ");
    if (XQL(QStringLiteral("FROM KLIENT WHERE NAZWA_SKR={1}"), {Value(partner)})) {
        wynik = tekst(u"PRZED_HAND");
        XQLCLOSE();
    }
    return wynik;
}

} // namespace kl
