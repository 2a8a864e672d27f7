/*
 * Finds the exchange rate of a currency for a day and converts amounts with a rate the caller
 * supplies. A search starts in pobierz; szukaj then reads table KURS, asks the provider's Pobierz,
 * stores a fetched rate and, when there is none, calls itself for the day before. Providers get
 * their documents through pobierzHTML, which runs their Url on a worker while the calling thread
 * keeps the waiting window alive. The flag m_anulowano links the two: pobierzHTML sets it on a
 * cancel, szukaj clears it before each request and reads it right after.
 */
#include "basics/rates/Kursy.h"

#include "basics/rates/KursyEBC.h"
#include "basics/rates/KursyNBP.h"
#include "basics/rates/SladKursow.h"
#include "basics/rates/TabelaKURS.h"
#include "basics/rates/UstawieniaKursow.h"
#include "basics/rates/Waluta.h"
#include "basics/rates/WatekPobierania.h"
#include "runtime/Conversions.h"
#include "runtime/net/Sygnal.h"
#include "suite/core/documents/Ustawienia.h"
#include "suite/core/waiting/OknoOczekiwania.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/Rounding.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableFunctions.h"
#include "suite/functions/tables/Xql.h"

#include <optional>

namespace kl {

namespace {

constexpr int kMaksWpisowCache = 10;

// Empty until initClass fills it. A static inside the function is built on first use, so no
// start-up order matters.
std::shared_ptr<Kursy> &domyslny()
{
    static std::shared_ptr<Kursy> o;
    return o;
}

WorkArea *biezacy()
{
    FirmContext *firma = FirmContext::current();
    return firma ? firma->areas().current() : nullptr;
}

} // namespace

Value KursDnia::jakoTablica() const
{
    return Value::array({Value(kurs), Value(tabela), Value(dzien)});
}

Kursy::~Kursy() = default;

QDateTime Kursy::teraz() const
{
    // Local time of this machine. The providers choose listings and end dates by it, whereas
    // szukaj compares with QDate::currentDate.
    return QDateTime::currentDateTime();
}

void Kursy::initClass()
{
    // Replaces an existing default too: the new provider starts with no cached documents, while
    // holders of the old one keep it alive.
    domyslny() = KursyNBP::utworz();
}

std::shared_ptr<Kursy> Kursy::oKursy()
{
    if (!domyslny())
        initClass();
    return domyslny();
}

bool Kursy::AktualizujZInternetu()
{
    // Only the exact text "Nie" turns downloads off; another spelling leaves them on.
    return Ustawienia::ini(QStringLiteral("Ustawienia"), true)
               .get(QStringLiteral("Aktualizacja"), QStringLiteral("Kursy")) != QLatin1String("Nie");
}

Decimal Kursy::przeliczBezZaokraglenia(const Decimal &kwota, const Decimal &kurs, const QString &waluta)
{
    if (Waluta::krajowa(waluta))
        return kwota;
    const Decimal iloczyn = kwota * kurs;
    // Six places beyond the product's own leave room for the division by the converter. With a
    // converter of 100, 250 units at 2.65 give 662.5, then 6.625. If the division has no result,
    // the undivided product is returned.
    const int miejsca = std::min(Decimal::MaxScale, iloczyn.scale() + 6);
    return iloczyn.divided(Waluta::przelicznik(waluta), miejsca).value_or(iloczyn).normalized();
}

Decimal Kursy::przeliczOdwrotnieBezZaokraglenia(const Decimal &kwota, const Decimal &kurs,
                                                const QString &waluta)
{
    // A zero rate cannot divide, so the amount comes back unchanged.
    if (kurs.isZero())
        return kwota;
    // The reverse order of the forward conversion: 6.625 / 2.65 = 2.5, times a converter of 100 =
    // 250.
    const Decimal iloraz = kwota.divided(kurs, 16).value_or(kwota);
    return (iloraz * Waluta::przelicznik(waluta)).normalized();
}

Decimal Kursy::przelicz(const Decimal &kwota, const Decimal &kurs, const QString &waluta)
{
    return ZAOKRAGLIJ(przeliczBezZaokraglenia(kwota, kurs, waluta), 2);
}

Decimal Kursy::przeliczCene(const Decimal &cena, const Decimal &kurs, const QString &waluta)
{
    // Prices keep the number of places set by MagazynIMPP, so a converted price times a quantity
    // can differ from the converted total.
    return ZAOKRAGLIJ(przeliczBezZaokraglenia(cena, kurs, waluta), UstawieniaKursow::MagazynIMPP());
}

Decimal Kursy::przeliczOdwrotnie(const Decimal &kwota, const Decimal &kurs, const QString &waluta)
{
    return ZAOKRAGLIJ(przeliczOdwrotnieBezZaokraglenia(kwota, kurs, waluta), 2);
}

Decimal Kursy::przeliczOdwrotnieCene(const Decimal &cena, const Decimal &kurs, const QString &waluta)
{
    return ZAOKRAGLIJ(przeliczOdwrotnieBezZaokraglenia(cena, kurs, waluta), UstawieniaKursow::MagazynIMPP());
}

QString Kursy::zastosowanoKurs(const Decimal &kurs, const QString &waluta, const QString &tabela,
                               const QDate &dzien)
{
    QString t = QStringLiteral("Zastosowano kurs ") + strTrim(Waluta::przelicznik(waluta)) +
                QLatin1Char(' ') + waluta.trimmed() + QStringLiteral(" = ") + strTrim(kurs, std::nullopt, 4) +
                QStringLiteral(" PLN");
    // The day is part of the table remark, so without a table number it is left out as well.
    if (!tabela.trimmed().isEmpty())
        t += QStringLiteral(" (Tabela ") + tabela.trimmed() + QStringLiteral(" z dnia ") + dtoc(dzien) +
             QLatin1Char(')');
    return t;
}

KursDnia Kursy::pobierz(const QString &kod, const QDate &dzien, OknoOczekiwania *okno, int dni,
                        std::shared_ptr<Kursy> dostawca)
{
    // The first day tried is also the start day, from which szukaj measures its seven-day limit.
    const QDate d = dzien.isNull() ? QDate::currentDate() : dzien;
    if (!dostawca)
        dostawca = oKursy();
    return szukaj(kod, d, d, okno, dni, dostawca);
}

KursDnia Kursy::szukaj(QString kod, const QDate &dzienProby, const QDate &dzienStartu, OknoOczekiwania *okno,
                       int dni, const std::shared_ptr<Kursy> &dostawca)
{
    FirmContext *firma = FirmContext::current();
    // Covers the reading and storing of KURS. It is released before the recursive call, or by an
    // early return, so the selections of successive days do not nest.
    std::optional<WorkAreas::Selection> wybor;
    if (firma)
        wybor.emplace(firma->areas());

    const bool nbp = dynamic_cast<KursyNBP *>(dostawca.get()) != nullptr;
    const bool ebc = dynamic_cast<KursyEBC *>(dostawca.get()) != nullptr;
    // ECB rates count units per euro, not złoty, so they must neither be read from KURS nor
    // written to it. Without a current firm there is no table to use.
    const bool tabela = !ebc && firma;
    const KursDnia pusty{Decimal(0), QString(), dzienProby};
    const KursDnia jednostkowy{Decimal(1), QString(), dzienProby};

    // One day is used up per call: with dni = 3 the day itself and the two before it are tried,
    // and the fourth call stops here.
    if (dni <= 0)
        return pusty;
    if (nbp) {
        if (kod.trimmed().isEmpty() || dzienProby.isNull())
            return pusty;
        if (Waluta::krajowa(kod))
            return jednostkowy;
    } else if (ebc) {
        if (dzienProby.isNull())
            return pusty;
        if (kod == QLatin1String("EUR"))
            return jednostkowy;
        // Against the euro the home currency has a real rate, so it is looked up as PLN instead of
        // giving 1.
        if (Waluta::krajowa(kod))
            kod = QStringLiteral("PLN");
    }
    // Offsets 0 to 7 pass, so at most eight days are tried however large dni is.
    if (dzienProby.daysTo(dzienStartu) > 7)
        return pusty;

    Decimal zapisany;
    QString zapisanaTabela;
    if (tabela) {
        zadeklarujTabeleKURS();
        // A stored rate does not save the download; it is the answer when downloads are off or the
        // service has no rate for the day.
        if (XQL(zapytanieKURS(), {Value(kod), Value(dzienProby)})) {
            zapisany = biezacy()->get(u"KURS").number();
            zapisanaTabela = biezacy()->get(u"TABELA").text().trimmed();
            XQLCLOSE();
        }
    }
    Decimal kurs = zapisany;
    QString tabelaDnia = zapisanaTabela;

    // The window is made once per search and passed down the days.
    std::unique_ptr<OknoOczekiwania> wlasne;
    // A future day is not requested, but a rate stored for it still counts. Otherwise the search
    // steps back: from three days ahead it reaches today on the fourth try, from eight days ahead
    // the limit stops it first.
    if (dzienProby <= QDate::currentDate()) {
        if (AktualizujZInternetu()) {
            if (!okno) {
                wlasne = std::make_unique<OknoOczekiwania>();
                okno = wlasne.get();
            }
            // The provider outlives the search, so a cancel from an earlier request must not end
            // this one.
            dostawca->m_anulowano = false;
            const Value odp = dostawca->Pobierz(kod, dzienProby, okno);
            // The user gave the search up: no earlier day is asked for, and
            // no stored rate stands in for the one not fetched.
            if (dostawca->m_anulowano)
                return pusty;
            if (odp.isUndefined()) {
                // A window made in this call goes before the dialog opens; one passed in belongs
                // to the caller.
                wlasne.reset();
                NIEPOWODZENIE(QStringLiteral("Nie można pobrać kursu walut ") + kod.trimmed() +
                              QStringLiteral(" z dnia ") + dtoc(dzienProby));
                return pusty;
            }
            if (odp.isArray()) {
                kurs = odp.size() > 0 ? odp.items()[0].number() : Decimal(0);
                tabelaDnia = odp.size() > 1 ? toText(odp.items()[1]) : QString();
            } else {
                kurs = odp.number();
                tabelaDnia.clear();
            }
            if (tabela) {
                // Both -1 and 0 mean no rate. Neither is written to KURS, and a stored rate for
                // the same day takes their place.
                if (kurs != Decimal(-1) && !kurs.isZero())
                    zapiszKurs(kod, dzienProby, tabelaDnia, kurs);
                else if (!zapisany.isZero()) {
                    kurs = zapisany;
                    tabelaDnia = zapisanaTabela;
                }
            }
        }
    } else {
        SladKursow::trace(QStringLiteral("Nie można pobrać kursu z przyszłości ") + dtoc(dzienProby));
    }
    wybor.reset();

    KursDnia wynik{kurs, tabelaDnia, dzienProby};
    // The result carries the day that had the rate, not the day asked for: a search from Sunday 5
    // January that succeeds on Friday returns 3 January. A window made here stays open until the
    // earlier days are done.
    if (kurs.isZero() || kurs == Decimal(-1))
        wynik = szukaj(kod, dzienProby.addDays(-1), dzienStartu, okno, dni - 1, dostawca);
    return wynik;
}

Value Kursy::pobierzHTML(const QString &kod, const QDate &dzien, OknoOczekiwania *okno, const Value &parametr,
                         bool cache)
{
    if (cache && !aCache)
        aCache.emplace();
    if (cache) {
        const QString p = toText(parametr);
        // The key is the day and the parameter, without the code. That fits a document listing a
        // whole table, where two currencies share one entry; a provider whose document holds a
        // single currency must pass cache as false.
        for (const WpisCache &w : *aCache)
            if (w.dzien == dzien && toText(w.parametr) == p)
                return Value(w.tekst);
    }

    auto pobieranie = WatekPobierania::utworz();
    oAnuluj = pobieranie->sygnal();
    const QString opis = QStringLiteral("Trwa pobieranie tabeli kursów ") + cNazwa +
                         QStringLiteral(" na dzień ") + dtoc(dzien);
    std::unique_ptr<OknoOczekiwania> wlasne;
    if (!okno) {
        wlasne = std::make_unique<OknoOczekiwania>(opis, oAnuluj);
        okno = wlasne.get();
    } else {
        okno->ustawOpis(opis);
        // A window reused for a further day must cancel this download, not the previous one.
        okno->ustawAnuluj(oAnuluj);
    }
    cHTML = Value(QString());

    // The worker holds the provider, and its own download, however long it runs.
    std::shared_ptr<Kursy> ja = shared_from_this();
    pobieranie->start(
        [ja, kod, dzien, parametr](WatekPobierania &w) { ja->pobierzHTMLWatek(kod, dzien, parametr, w); });
    // Its own signal: a download started from an event handled meanwhile
    // replaces oAnuluj, not what this one waits for.
    const std::shared_ptr<Sygnal> sygnal = pobieranie->sygnal();
    // Short waits with a refresh between them keep the window painted and its cancel usable; one
    // long wait would freeze it.
    while (!sygnal->wait(10))
        okno->odswiez();

    // Cancelled before the worker was done: its answer, whenever it comes, stays with it.
    const std::optional<Value> odp = pobieranie->odpowiedz();
    cHTML = odp ? *odp : Value(QString());
    if (!odp)
        m_anulowano = true;

    // Failures and empty answers are not kept, so a later call asks the service again.
    if (cache && cHTML.isText() && !cHTML.text().isEmpty()) {
        // A full cache is emptied whole: the eleventh document becomes its only entry.
        if (int(aCache->size()) >= kMaksWpisowCache)
            aCache->clear();
        aCache->push_back({dzien, parametr, cHTML.text()});
    }
    wlasne.reset();
    return cHTML;
}

// Runs on the worker and leaves cHTML, aCache and m_anulowano alone; those are changed by the
// waiting thread.
void Kursy::pobierzHTMLWatek(const QString &kod, const QDate &dzien, const Value &parametr,
                             WatekPobierania &pobieranie)
{
    pobieranie.dostarcz(Url(kod, dzien, parametr));
}

} // namespace kl
