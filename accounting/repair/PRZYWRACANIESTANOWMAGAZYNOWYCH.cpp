/*
 * Rebuilds the quantity and weighted price on the goods cards by replaying each good's warehouse
 * lines of the accounting year in date order. For each card flagged as a good, a running quantity
 * and value start at zero, every line changes them according to its document symbol, and the end
 * state is written to the card. Issue lines get their weighted price on the way, and that stored
 * price is what leaves the running value. Fields are read and written on the selected work area,
 * which alternates between lines and cards, so the card area must be selected again before a card
 * is written or skipped.
 */
#include "accounting/repair/PRZYWRACANIESTANOWMAGAZYNOWYCH.h"

#include "accounting/repair/DokumentMagazynowy.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "runtime/workarea/WorkArea.h"
#include "suite/core/Diagnostyka.h"
#include "suite/core/network/SEKCJASIECIOWA.h"
#include "suite/core/records/EnumeratorRekordow.h"
#include "suite/core/users/KONTROLAUZYTKOWNIKOW.h"
#include "suite/core/waiting/OKNOPOSTEPU.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/Rounding.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableFunctions.h"
#include "suite/functions/tables/Xql.h"

#include <array>
#include <optional>
#include <stdexcept>

namespace kl::wertola {

namespace {

using namespace magazyn;

const QString NazwaOpcji = QStringLiteral("Przywracanie stanów magazynowych na podstawie dokumentów");

// Carries a failed field write out of zapisz to the handler in
// PRZYWRACANIESTANOWMAGAZYNOWYCHREPLACE, where its text goes to the trace while the user sees a
// message naming the good.
struct BladZapisu : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void zapisz(QStringView nazwa, const Value &v)
{
    WorkArea *a = biezacy();
    if (!a || !a->put(nazwa, v))
        throw BladZapisu((QStringLiteral("nie zapisano ") + nazwa.toString() + QStringLiteral(": ") +
                          (a ? a->lastError() : QString()))
                             .toStdString());
}

// Gives 0 for a zero quantity or a failed division, so callers need no test of their own; 10 / 3
// gives 3.3333.
Decimal iloraz(const Decimal &wartosc, const Decimal &ilosc)
{
    return ilosc.isZero() ? Decimal(0) : wartosc.divided(ilosc, 4).value_or(Decimal(0));
}

// Turns a discount in percent into the factor left to pay: 15 gives 0.85.
Decimal procent(const Decimal &p)
{
    return Decimal(1) - p * Decimal::fromParts(1, 2);
}

// The weighted price of the line of the corrected document that stands where
// the current issue-correction line stands among its good's lines; none when
// the document or the line is not found. The correction line is current
// again afterwards.
std::optional<Value> cenaKorygowanejPozycji()
{
    FirmContext *f = FirmContext::current();
    WorkArea *pozycje = biezacy();
    if (!f || !pozycje)
        return std::nullopt;
    const qint64 rekord = pozycje->recNo();
    KluczDokumentu klucz = KluczDokumentu::biezacego();
    qint64 p = 0;
    // Steps back while the lines belong to the same document, counting the current line as well,
    // so p is at least 1: the third such line gives p = 3. The test for the start of the table is
    // needed because there is no earlier line whose key could end the loop.
    for (;;) {
        if (!(KluczDokumentu::biezacego() == klucz))
            break;
        ++p;
        pozycje->skip(-1);
        if (pozycje->bof())
            break;
    }
    // The count moved the record pointer, and both the enclosing walk and the price write need the
    // correction line current.
    pozycje->goTo(rekord);
    const int wybrany = f->areas().selected();

    if (XQL(ZapytanieNaglowka, klucz.lista())) {
        klucz = {pole(u"KROK"), pole(u"KSYMBOL"), pole(u"KMIESIAC"), pole(u"KNUMER")};
        XQLCLOSE();
    }
    std::optional<Value> cena;
    if (XQL(ZapytaniePozycji, klucz.lista())) {
        WorkArea *a = biezacy();
        if (p > 1)
            a->skip(p - 1);
        // If the corrected document has fewer lines, the walk runs past its end and no price is
        // returned.
        if (!a->eof() && KluczDokumentu::biezacego() == klucz)
            cena = pole(u"CENA_WAZ");
        XQLCLOSE();
    }
    f->areas().select(wybrany);
    return cena;
}

// The running stock of one good while its lines are replayed.
struct Stan {
    Decimal ilosc;
    Decimal wartosc;
};

// Applies the current line to the running stock. A symbol found in none of the lists changes
// nothing.
void przeliczPozycje(Stan &s, const QString &magazyn, const QString &index)
{
    // Padding to three characters lets a symbol match a whole entry of the lists, in which shorter
    // symbols carry a trailing space.
    const QString symbol = pole(u"SYMBOL").text().leftJustified(3, QLatin1Char(' '));
    const auto w = [&](const char *lista) { return QString::fromLatin1(lista).contains(symbol); };
    const Decimal ilosc = liczba(u"ILOSC");
    if (w("PZ |PW |MM+|RR |BO ")) {
        // 10 pieces at 5 with a 10 percent discount add 10 * 5 * 0.9 = 45 to the value and 10 to
        // the quantity.
        s.wartosc += ilosc * liczba(u"CENA") * procent(liczba(u"RABAT"));
        s.ilosc += ilosc;
    } else if (w("PR ")) {
        s.wartosc += ilosc * liczba(u"CENA");
        s.ilosc += ilosc;
    } else if (w("WZ |RW |MM-")) {
        // With 10 pieces worth 45 in stock the price is 4.5. An empty stock has value 0, thanks to
        // the reset at the end of this function, so its price is 0.
        const Decimal cena = s.ilosc.isZero() ? s.wartosc : iloraz(s.wartosc, s.ilosc);
        PRZYWRACANIESTANOWMAGAZYNOWYCHREPLACE(magazyn, index, cena);
        // CENA_WAZ is read back after the write, so the value falls by the price the line really
        // holds: issuing 4 at 4.5 leaves 6 pieces worth 27.
        s.wartosc -= ilosc * liczba(u"CENA_WAZ");
        s.ilosc -= ilosc;
    } else if (w("KWZ")) {
        // When no corrected line is found, the line keeps its stored CENA_WAZ and the stock is
        // changed with that.
        if (const std::optional<Value> cena = cenaKorygowanejPozycji())
            PRZYWRACANIESTANOWMAGAZYNOWYCHREPLACE(magazyn, index, cena->number());
        if (!ilosc.isZero()) {
            s.wartosc -= ilosc * liczba(u"CENA_WAZ");
            s.ilosc -= ilosc;
        }
    } else if (w("KPZ|KRR")) {
        const Decimal rabat = procent(liczba(u"RABAT_RZ"));
        if (!ilosc.isZero()) {
            s.wartosc += ilosc * liczba(u"CENA") * rabat;
            s.ilosc += ilosc;
        } else {
            // A correction without quantity changes the value alone: with CENA_RZ 6, CENA 5,
            // ILOSC_RZ 10 and no discount the value grows by 10.
            s.wartosc += (liczba(u"CENA_RZ") - liczba(u"CENA")) * rabat * liczba(u"ILOSC_RZ");
        }
    } else if (w("FW |FP |KFW|KWP")) {
        // These documents do not move the running stock; their lines just get a weighted price of
        // 0.
        PRZYWRACANIESTANOWMAGAZYNOWYCHREPLACE(magazyn, index, Decimal(0));
    }
    // A quantity that rounds to 0 at 4 decimals, such as 0.00004, clears the value too. Otherwise
    // a rounding remainder would be carried into the price of the next receipt.
    if (s.ilosc.rounded(4).isZero())
        s = {};
}

// The goods key of the lines' goods order: the warehouse padded to 3
// characters, then the goods index padded to 30.
QString kluczPozycjiTowaru(const QString &magazyn, const QString &index)
{
    // Longer texts are cut as well as short ones padded, so the index part starts at the fourth
    // character.
    return magazyn.leftJustified(3, QLatin1Char(' '), true) + index.leftJustified(30, QLatin1Char(' '), true);
}

bool tenSamTowar(const QString &magazyn, const QString &index)
{
    return pole(u"MAGAZYN").text().trimmed() == magazyn.trimmed() &&
           pole(u"INDEX").text().trimmed() == index.trimmed();
}

// A good without lines in the accounting year ends with quantity and value 0, and its card is then
// set to that.
Stan przeliczTowar(const QString &magazyn, const QString &index)
{
    Stan s;
    EnumeratorRekordow pozycje(QStringLiteral("OBROTYT"), 2);
    // Lines of one day keep their order of entry, as the goods order of the
    // local table keeps them, so that the lines of one correction document
    // pair with the corrected document's lines alike on both storages.
    pozycje.sql = XQLPARSE(QStringLiteral("SELECT * FROM OBROTYT WHERE MAGAZYN={1} AND [INDEX]={2} ORDER BY "
                                          "DATA_DOK ASC, [ID] ASC"),
                           {magazyn, index});
    pozycje.seek = kluczPozycjiTowaru(magazyn, index);
    pozycje.odRoku = RokKsiegowy();
    pozycje.doRoku = RokKsiegowy();
    if (pozycje.Otworz()) {
        while (pozycje.Nastepny()) {
            // A local table without the goods order is walked whole.
            if (tenSamTowar(magazyn, index))
                przeliczPozycje(s, magazyn, index);
        }
    }
    pozycje.Zamknij();
    return s;
}

} // namespace

void PRZYWRACANIESTANOWMAGAZYNOWYCHREPLACE(const QString &magazyn, const QString &index,
                                           const Decimal &wartosc, const Value &ilosc)
{
    FORCERECLOCK();
    // The exception is caught here so that the record is unlocked after a failed write and the
    // rebuild goes on with the next record. STAN is written first, so a failure on CENA_WAZ leaves
    // the new quantity with the old price.
    try {
        if (ilosc.isNumber()) {
            zapisz(u"STAN", ilosc);
            zapisz(u"CENA_WAZ", iloraz(wartosc, ilosc.number()));
        } else {
            zapisz(u"CENA_WAZ", wartosc);
        }
    } catch (const std::exception &e) {
        NIEPOWODZENIE(
            QStringLiteral("Wystąpił problem w trakcie aktualizowania stanu dla pozycji ") +
            magazyn.trimmed() + QLatin1Char(' ') + index.trimmed() +
            QStringLiteral(". Wartość stanów magazynowych lub ceny ważonej może być nieprawidłowa."));
        DIAGNOSTYKA().trace(QStringLiteral("raportujBlad: ") + QString::fromUtf8(e.what()));
    }
    RECUNLOCK();
}

bool PRZYWRACANIESTANOWMAGAZYNOWYCH()
{
    const bool siec = publiczne().wersjaSieciowa;
    if (siec &&
        !KONTROLAUZYTKOWNIKOW::dostep(QStringLiteral("Otworzenie okna \"") + NazwaOpcji + QLatin1Char('"'))) {
        NIEPOWODZENIE(QStringLiteral("Nie posiadasz wystarczających uprawnień aby skorzystać z opcji:") +
                      QLatin1Char('\r') + NazwaOpcji);
        return false;
    }
    // The question comes before the network section is entered, so the section is not held while
    // the user makes up his mind.
    if (!PYTANIE(QStringLiteral(
                     "Zamierzasz przywrócić stany magazynowe na podstawie wystawionych dokumentów "
                     "magazynowych. Przed kontynuowaniem zalecane jest wykonanie kopii bezpieczeństwa. Z "
                     "opcji tej zalecane jest korzystać jedynie w przypadku uszkodzenia kartoteki "
                     "towarów.") +
                 QStringLiteral("\r\n") +
                 QStringLiteral("Czy jesteś pewien, że chcesz teraz przywrócić stany magazynowe?")))
        return false;
    if (siec && !SEKCJASIECIOWA::wejdz(NazwaOpcji, true))
        return false;

    FirmContext *f = FirmContext::current();
    const int towary = f ? OTWORZZBIOR(QStringLiteral("TOWAR")) : -1;
    if (towary > 0) {
        WorkArea *karta = f->areas().area(towary);
        OKNOPOSTEPU postep(int(karta->lastRec()), NazwaOpcji);
        for (karta->goTop(); !karta->eof();) {
            // Cards without this flag keep their stock and price, though they still count as a
            // progress step.
            if (pole(u"TOWAR").logical()) {
                // The good's key is read before the replay, which selects the lines' table.
                const QString magazyn = pole(u"MAGAZYN").text();
                const QString index = pole(u"INDEX").text();
                const Stan s = przeliczTowar(magazyn, index);
                // Without this the card's totals would be written to whatever area the replay left
                // selected. The state of 6 pieces worth 27 becomes STAN 6 and CENA_WAZ 4.5.
                f->areas().select(towary);
                PRZYWRACANIESTANOWMAGAZYNOWYCHREPLACE(magazyn, index, s.wartosc, s.ilosc);
            }
            f->areas().select(towary);
            karta->skip();
            postep.zrob();
        }
        ZAMKNIJZBIOR();
        postep.destroy();
    }
    // No return lies between entering the section and this point, so the name is released on the
    // normal way out.
    if (siec)
        SEKCJASIECIOWA::opusc(NazwaOpcji);
    POWIADOMIENIE(
        QStringLiteral("Zmiany zostały dokonane. Sprawdź poprawność stanów magazynowych. Ceny ważone "
                       "mogą odbiegać od wyznaczanych cen ważonych ze względu na kolejność wprowadzania "
                       "dokumentów."));
    return true;
}

} // namespace kl::wertola
