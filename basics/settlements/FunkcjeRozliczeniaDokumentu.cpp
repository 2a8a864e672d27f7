/*
 * Answers questions about a whole document, found by its key, by walking its rows in the
 * registers, the journal and the payments table. The key is built once by klucz() and given to
 * prepared queries; for each row found a small function runs while that row is current, and the
 * current-row methods of the class do the reading. Amounts owed come from settlement rows and
 * amounts paid from ZAPLATK; dataZaplaty compares the two, and opoznienie builds on its result.
 * The colour of a browser row and the due date calculation stand apart and take no document key.
 */
#include "basics/rates/Waluta.h"
#include "basics/settlements/FunkcjeRozliczenia.h"
#include "basics/settlements/FunkcjeRozliczenia_p.h"
#include "suite/core/options/OPCJERDZENIA.h"
#include "suite/functions/Rounding.h"

namespace kl {

using namespace rozliczenia;

namespace {

// The settlement value of the document's rows, rounded: of the registers and
// the journal, or of the journal alone (what has been booked); in home
// currency unless wWalucie. *waluta takes the rows' currency.
Decimal wartoscDokumentu(bool tylkoZaksiegowana, bool wWalucie, int rok, const QString &partner,
                         const QString &numer, const QDate &data, Value *waluta)
{
    // The queries select their own work areas, so this object must live until the function returns
    // to bring the caller's area back.
    PowrotDoObszaru obszar;
    // The key starts with the year, unlike the public methods, which take it last.
    const ValueList k = klucz(rok, partner, numer, data);
    // Takes no row argument: it works because it is called while the counted row is current in the
    // selected area.
    auto wartosc = [wWalucie] { return FunkcjeRozliczenia::wartoscRozrachunku(wWalucie); };
    const Decimal suma = tylkoZaksiegowana
                             ? sumaWierszy({&zapytanieDziennika()}, k, waluta, wartosc)
                             : sumaWierszy({&zapytanieWpisow(), &zapytanieDziennika()}, k, waluta, wartosc);
    return ZAOKRAGLIJ(suma, 2);
}

// The payments of the document in ZAPLATK, each counted as f() tells,
// summed and rounded; the caller's work area selected again after.
template <class F>
Decimal sumaZaplat(int rok, const QString &partner, const QString &numer, const QDate &data, F f)
{
    PowrotDoObszaru obszar;
    Decimal suma = 0;
    kazdyWiersz(zapytanieZaplat(), klucz(rok, partner, numer, data), [&] {
        suma += f();
        // True asks for the next row; false would end the walk, which walutaDokumentu makes use
        // of.
        return true;
    });
    return ZAOKRAGLIJ(suma, 2);
}

// Packs red into the lowest byte, then green and blue, and adds 16777216 on top, so that even
// black is not 0. For example rgb(217, 83, 79) = 217 + 21248 + 5177344 + 16777216 = 21976025.
qint64 rgb(int r, int g, int b)
{
    return qint64(r) + qint64(g) * 256 + qint64(b) * 65536 + 16777216;
}

} // namespace

Decimal FunkcjeRozliczenia::wartoscRozrachunkuDokumentu(const QString &partner, const QString &numer,
                                                        const QDate &data, int rok, Value *waluta)
{
    return wartoscDokumentu(false, false, rok, partner, numer, data, waluta);
}

Decimal FunkcjeRozliczenia::wartoscRozrachunkuDokumentuWWalucie(const QString &partner, const QString &numer,
                                                                const QDate &data, int rok)
{
    return wartoscDokumentu(false, true, rok, partner, numer, data, nullptr);
}

Decimal FunkcjeRozliczenia::wartoscRozrachunkuDokumentuTylkoZaksiegowana(const QString &partner,
                                                                         const QString &numer,
                                                                         const QDate &data, int rok,
                                                                         Value *waluta)
{
    return wartoscDokumentu(true, false, rok, partner, numer, data, waluta);
}

Decimal FunkcjeRozliczenia::wartoscRozrachunkuDokumentuTylkoZaksiegowanaWWalucie(const QString &partner,
                                                                                 const QString &numer,
                                                                                 const QDate &data, int rok)
{
    return wartoscDokumentu(true, true, rok, partner, numer, data, nullptr);
}

std::pair<Decimal, Decimal> FunkcjeRozliczenia::wartoscNettoBruttoDokumentuWWalucie(const QString &partner,
                                                                                    const QString &numer,
                                                                                    const QDate &data,
                                                                                    int rok)
{
    PowrotDoObszaru obszar;
    Decimal netto = 0;
    // The lambda returns the gross value for the sum and adds up the net value on the side, so
    // both come from one pass. This statement must finish before netto is read.
    const Decimal brutto = sumaWierszy({&zapytanieWpisow(), &zapytanieDziennika()},
                                       klucz(rok, partner, numer, data), nullptr, [&netto] {
                                           // A row worth 123.00 with 23.00 of VAT adds 100.00 to
                                           // the net sum. Where the VAT is settled with the tax
                                           // office vatRozrachunku gives 0, and net equals gross.
                                           const Decimal w = wartoscRozrachunkuWWalucie();
                                           netto += w - vatRozrachunku(true);
                                           return w;
                                       });
    return {netto, brutto};
}

QString FunkcjeRozliczenia::walutaDokumentu(const QString &partner, const QString &numer, const QDate &data,
                                            int rok)
{
    PowrotDoObszaru obszar;
    const ValueList k = klucz(rok, partner, numer, data);
    // Undefined means that no settlement row was met, which is not the same as an empty currency.
    // A journal row with a blank currency therefore stops the registers from being asked.
    Value waluta;
    auto szukaj = [&waluta] {
        // Rows with an empty ROZL_TYP are not settlement rows; they are passed over and the walk
        // goes on.
        if (pusta(u"ROZL_TYP"))
            return true;
        // Overwritten by each further settlement row, so the last one read decides.
        waluta = Value(tekst(u"WALUTA"));
        // A settlement row without a currency ends the search.
        return !alltrim(waluta.text()).isEmpty();
    };
    kazdyWiersz(zapytanieDziennika(), k, szukaj);
    if (waluta.isUndefined())
        kazdyWiersz(zapytanieWpisow(), k, szukaj);
    return waluta.isUndefined() ? QString() : waluta.text();
}

// Each foreign payment with a rate is converted and rounded before it is added, so the total
// matches the sum of the single converted amounts: 10.01 at a rate of 4.3215 counts as 43.26. A
// payment without a rate enters with its stored amount.
Decimal FunkcjeRozliczenia::zaplaconoZaDokument(const QString &partner, const QString &numer,
                                                const QDate &data, int rok)
{
    return sumaZaplat(rok, partner, numer, data, [] {
        Decimal kwota = liczba(u"KWOTA");
        if (Waluta::obca(tekst(u"WALUTA")) && !pusta(u"KURS"))
            kwota = ZAOKRAGLIJ(kwota * liczba(u"KURS"), 2);
        return kwota;
    });
}

Decimal FunkcjeRozliczenia::zaplaconoZaDokumentWWalucie(const QString &partner, const QString &numer,
                                                        const QDate &data, int rok)
{
    return sumaZaplat(rok, partner, numer, data, [] { return liczba(u"KWOTA"); });
}

// Gives a date only when the payments reach the booked value. For 1000.00 booked, 400.00 paid on 3
// May and 600.00 on 9 May give 9 May; with 599.99 as the second payment the result is empty.
QDate FunkcjeRozliczenia::dataZaplaty(const QString &partner, const QString &numer, const QDate &data,
                                      int rok)
{
    Value waluta;
    const Decimal wartosc = wartoscRozrachunkuDokumentuTylkoZaksiegowana(partner, numer, data, rok, &waluta);
    // A document with no journal row has left the currency undefined; walutaDokumentu also looks
    // in the registers.
    if (waluta.isUndefined())
        waluta = Value(walutaDokumentu(partner, numer, data, rok));
    const QString kod = waluta.text();

    QDate ostatnia;
    Decimal zaplacono = 0;
    Decimal zaplaconoWWalucie = 0;
    kazdyWiersz(zapytanieZaplat(), klucz(rok, partner, numer, data), [&] {
        // Qualified because the parameter named data hides the helper that reads a date field.
        const QDate d = rozliczenia::data(u"DATA");
        // Keeps the latest date whatever order the payments come in; an empty date never replaces
        // a real one.
        if (ostatnia.isNull() || (!d.isNull() && d > ostatnia))
            ostatnia = d;
        Decimal kwota = liczba(u"KWOTA");
        const QString walutaZaplaty = tekst(u"WALUTA");
        // Two totals are kept: this one takes only payments in the document's own currency, as
        // stored, while the other takes all of them in home currency.
        if (Waluta::taSama(walutaZaplaty, kod))
            zaplaconoWWalucie += kwota;
        if (Waluta::obca(walutaZaplaty) && !pusta(u"KURS"))
            kwota = ZAOKRAGLIJ(kwota * liczba(u"KURS"), 2);
        zaplacono += kwota;
        return true;
    });
    // The converted total is tested only for a home-currency document. The test in the document's
    // own currency below applies to every document.
    if (Waluta::krajowa(kod) && ZAOKRAGLIJ(zaplacono, 2) < ZAOKRAGLIJ(wartosc, 2))
        return {};
    if (ZAOKRAGLIJ(zaplaconoWWalucie, 2) <
        ZAOKRAGLIJ(wartoscRozrachunkuDokumentuTylkoZaksiegowanaWWalucie(partner, numer, data, rok), 2))
        return {};
    return ostatnia;
}

int FunkcjeRozliczenia::opoznienie(const QString &partner, const QString &numer, const QDate &data, int rok,
                                   const Value &)
{
    const ValueList k = klucz(rok, partner, numer, data);
    QDate termin;
    // Finds the latest due date among the settlement rows, so a document with several instalments
    // is late only after its last one.
    auto najpozniejszy = [&termin] {
        if (pusta(u"ROZL_TYP"))
            return true;
        const QDate d = rozliczenia::data(u"TERMIN_P");
        if (termin.isNull() || (!d.isNull() && d > termin))
            termin = d;
        return true;
    };
    kazdyWiersz(zapytanieDziennika(), k, najpozniejszy);
    // The registers are asked only when the journal gave no due date.
    if (termin.isNull())
        kazdyWiersz(zapytanieWpisow(), k, najpozniejszy);
    const QDate dzis = QDate::currentDate();
    // Nothing can be late yet, so the payments need not be read.
    if (termin.isNull() || termin >= dzis)
        return 0;
    const QDate zaplata = dataZaplaty(partner, numer, data, rok);
    // Counts to the day of full payment, or to today while something is unpaid. Due 10 March: paid
    // on 14 March gives 4, still open on 20 March gives 10, and paid on 8 March gives -2, which
    // the clamp raises to 0.
    const qint64 dni = termin.daysTo(zaplata.isNull() ? dzis : zaplata);
    return int(std::clamp<qint64>(dni, 0, 9999));
}

Decimal FunkcjeRozliczenia::wartoscRozrachunkuDokumentuMagazynowego(const Value &rok, const QString &symbol,
                                                                    const Value &miesiac, const Value &numer)
{
    PowrotDoObszaru obszar;
    Decimal wynik = 0;
    if (XQL(QStringLiteral("FROM OBROTYD WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}"),
            {rok, Value(symbol), miesiac, numer})) {
        // Must be read before XQLCLOSE, while the found row is still current. Only this first row
        // is used.
        wynik = wartoscRozrachunkuWWalucie();
        XQLCLOSE();
    }
    return wynik;
}

// Reads the selected area's current record, so the browser's row must be current when it is
// called. Underpayment is tested first; the due date then chooses the shade within each state.
Value FunkcjeRozliczenia::colorBlock()
{
    const bool przeterminowany = pozniej(QDate::currentDate(), data(u"TERMIN_P"));
    qint64 tlo = 0;
    if (niedoplata()) {
        if (przeterminowany) {
            const std::shared_ptr<OPCJERDZENIA> &opcje = Opcje();
            // Dark mode changes only the colour of overdue underpaid rows; when there is no
            // options object the light one is used.
            tlo = opcje && opcje->darkMode ? rgb(142, 38, 29) : rgb(217, 83, 79);
        } else {
            tlo = rgb(240, 173, 78);
        }
    } else if (nadplata()) {
        tlo = przeterminowany ? rgb(92, 184, 92) : rgb(51, 183, 122);
    } else {
        return {};
    }
    return Value::array({Value(), Value(tlo)});
}

// Works in two steps: a payment form is looked up and turned into a method and a number of days,
// and the function then calls itself with these. A form that is not in the table, or a method
// other than 0 and 1, leaves the date unchanged.
QDate FunkcjeRozliczenia::obliczTerminZaplaty(const QDate &data, const Value &forma, const Value &metoda,
                                              const Value &dni)
{
    if (metoda.isUndefined() && dni.isUndefined() && forma.isText()) {
        QDate wynik = data;
        if (XQL(QStringLiteral("FROM FZAPLATY WHERE NAZWA={1}"), {forma})) {
            // Both fields are copied out before the query is closed, because pole() reads the
            // current row.
            const Value m = pole(u"METODA");
            const Value t = pole(u"TERMIN");
            XQLCLOSE();
            // Passed on as numbers, so the second call skips the lookup and passes the isNumber
            // check; the recursion is one level deep.
            wynik = obliczTerminZaplaty(data, Value(), Value(m.number()), Value(t.number()));
        }
        return wynik;
    }
    if (!metoda.isNumber())
        return data;
    const qint64 ile = dni.number().toInt64();
    if (metoda.number() == Decimal(0))
        return data.addDays(ile);
    if (metoda.number() == Decimal(1)) {
        QDate d = data;
        // Counts Monday to Friday only and does not count the start day: Friday plus 3 gives
        // Wednesday. Public holidays are not considered, and with zero or negative days the date
        // stays as it is, even on a weekend.
        qint64 zostalo = ile;
        while (zostalo > 0) {
            d = d.addDays(1);
            if (d.dayOfWeek() != Qt::Saturday && d.dayOfWeek() != Qt::Sunday)
                --zostalo;
        }
        return d;
    }
    return data;
}

} // namespace kl
