/*
 * Checks the current accounting year's tables record by record and repairs what a rule can settle:
 * bad accounting months, missing identifiers, missing line dates and stored document values. A
 * walk makes each record current, and the check methods read and write fields of whatever record
 * is selected, so the selected work area is the state they share. Checks append to one list of
 * findings, and its being empty or not decides whether maintenance runs a second time and which
 * closing message appears. Lookups beyond the tables go through a replaceable set of functions,
 * and an empty one is skipped.
 */
#include "accounting/repair/NAPRAWIANIE.h"

#include "accounting/maintenance/BackDown.h"
#include "accounting/maintenance/Indeksowanie.h"
#include "accounting/repair/DokumentMagazynowy.h"
#include "accounting/repair/PRZYWRACANIESTANOWMAGAZYNOWYCH.h"
#include "accounting/shell/okno/Okno.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "basics/documents/lifecycle/IdentyfikatoryDokumentu.h"
#include "basics/rates/UstawieniaKursow.h"
#include "basics/warehouse/FunkcjeMagazynu.h"
#include "runtime/FunctionRegistry.h"
#include "runtime/net/Sygnal.h"
#include "runtime/workarea/FileNames.h"
#include "runtime/workarea/WorkArea.h"
#include "suite/company/Firma.h"
#include "suite/core/records/EnumeratorRekordow.h"
#include "suite/core/waiting/OKNOPOSTEPU.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/Rounding.h"
#include "suite/functions/StrTrim.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableFunctions.h"
#include "suite/functions/tables/Xql.h"
#include "suite/functions/zasoby/PULAZBIOROW.h"

#include <QFile>

namespace kl::wertola {

namespace {

const QString Poprawiono = QStringLiteral("Poprawiono");
const QString NiePoprawiono = QStringLiteral("Nie poprawiono");
const QString Usunieto = QStringLiteral("Usunięto");

using namespace magazyn;
using Klucz = KluczDokumentu;

// Writes to the current record of the selected work area, so callers lock that record first; with
// no area selected nothing is written.
void ustaw(QStringView nazwa, const Value &v)
{
    if (WorkArea *a = biezacy())
        a->put(nazwa, v);
}

QString tekstDaty(const Value &data)
{
    return Value(data.date()).toDisplay();
}

class Sprawdzanie {
public:
    std::vector<UstalenieNaprawy> ustalenia;
    // Shared by the progress window and every walk.
    std::shared_ptr<Sygnal> anuluj = std::make_shared<Sygnal>();

    void dodaj(const QString &stan, const QString &opis) { ustalenia.push_back({stan, opis}); }

    // Walks every record of the current year's table, each made current.
    template <typename Sprawdz> void przejdz(const QString &tabela, Sprawdz sprawdz)
    {
        EnumeratorRekordow e(tabela);
        e.sql = QStringLiteral("SELECT * FROM [") + tabela + QStringLiteral("] ORDER BY [ID]");
        e.odRoku = RokKsiegowy();
        e.doRoku = RokKsiegowy();
        e.ustawAnuluj(anuluj);
        if (e.Otworz())
            while (e.Nastepny())
                sprawdz();
        e.Zamknij();
    }

    // The checks are independent, so one document can yield up to three findings. An empty
    // rejestry means the number of registers is unknown and switches the register check off.
    void dokumentKsiegowy(const std::optional<int> &rejestry)
    {
        const QString numer = pole(u"NUMER_DOK").text().trimmed();
        const QString data = tekstDaty(pole(u"DATA"));
        const Decimal miesKs = liczba(u"MIES_KS");
        // Months 1 to 12 are kept; a 0 or a 13 is replaced by the accounting month now set. That
        // month need not be the document's real one, hence the request in the finding to check the
        // document.
        if (miesKs < Decimal(1) || miesKs > Decimal(12)) {
            FORCERECLOCK();
            ustaw(u"MIES_KS", MiesiacKsiegowy());
            RECUNLOCK();
            dodaj(Poprawiono, QStringLiteral("Nieprawidłowy miesiąc księgowania w dokumencie ") + numer +
                                  QStringLiteral(" z dnia ") + data + QStringLiteral(". Sprawdź dokument."));
        }
        const Decimal miesVat = liczba(u"MIES_VAT");
        if (miesVat < Decimal(1) || miesVat > Decimal(12)) {
            FORCERECLOCK();
            ustaw(u"MIES_VAT", MiesiacKsiegowy());
            RECUNLOCK();
            dodaj(Poprawiono, QStringLiteral("Nieprawidłowy miesiąc zaliczenia do VAT w dokumencie ") +
                                  numer + QStringLiteral(" z dnia ") + data +
                                  QStringLiteral(". Sprawdź dokument."));
        }
        // Register 0 is accepted along with 1 up to the count: with 5 registers, 6 and -1 are
        // reported. No right number can be derived, so the field is left alone.
        const Decimal rejestr = liczba(u"REJESTR");
        if (rejestry && (rejestr > Decimal(*rejestry) || rejestr < Decimal(0)))
            dodaj(NiePoprawiono, QStringLiteral("Nieprawidłowy rejestr VAT w dokumencie ") + numer +
                                     QStringLiteral(" z dnia ") + data);
        // A missing identifier is filled in without a finding, so a run that does nothing else
        // still ends with the notice that there are no errors.
        if (pole(u"UID").text().trimmed().isEmpty()) {
            FORCERECLOCK();
            ustaw(u"UID", FunkcjeKsiegoweIdentyfikatory::newUID());
            RECUNLOCK();
        }
    }

    // The precision is shared state that ustawieniaRoku changes, so the same amount can round
    // differently once another year's settings are loaded.
    Decimal zaokraglona(const Decimal &d) const { return ZAOKRAGLIJ(d, UstawieniaKursow::MagazynIMPP()); }

    // A line with positive ILOSC_RZ opens a product and the negative lines after it are what it
    // was made from, so the result depends on the order of the lines. For a product with CENA_RZ
    // 50 followed by -2 at 10 and -3 at 10, the computed value is 20 + 30 = 50 and nothing is
    // reported.
    void wartoscProdukcji(const Klucz &k)
    {
        Decimal deklarowana = 0, wyliczona = 0;
        QString magazyn, towar;
        // Captures by reference and reports the product held at the moment of the call, so it has
        // to run before the variables are overwritten for the next one.
        const auto zapisz = [&] {
            dodaj(NiePoprawiono, QStringLiteral("Dokument ") + k.pelny() +
                                     QStringLiteral(" zawiera błędnie obliczoną wartość produkcji towaru ") +
                                     magazyn.trimmed() + QLatin1Char(' ') + towar.trimmed() +
                                     QLatin1Char(' ') + STRTRIM(deklarowana) +
                                     QStringLiteral(" powinno być ") + STRTRIM(wyliczona));
        };
        if (!XQL(ZapytaniePozycji, k.lista()))
            return;
        while (XQLNEXT()) {
            const Decimal ilosc = liczba(u"ILOSC_RZ");
            if (ilosc > Decimal(0)) {
                // A product is judged when the next one begins. On the first product both sums are
                // still 0, so nothing is reported.
                if (zaokraglona(deklarowana) != zaokraglona(wyliczona))
                    zapisz();
                magazyn = pole(u"MAGAZYN").text();
                towar = pole(u"INDEX").text();
                deklarowana = zaokraglona(liczba(u"CENA_RZ"));
                wyliczona = 0;
            } else if (ilosc < Decimal(0)) {
                // The quantity is negative, so subtracting raises the sum: 10 * -2 is -20 and
                // takes it from 0 to 20.
                wyliczona -= zaokraglona(liczba(u"CENA_RZ") * ilosc);
            }
        }
        XQLCLOSE();
        // The last product has no successor to trigger its comparison, so it is judged after the
        // loop; here a difference of up to 0.01 is accepted.
        if ((zaokraglona(deklarowana) - zaokraglona(wyliczona)).abs() > Decimal::fromParts(1, 2))
            zapisz();
    }

    void ustawieniaRoku(const Value &rok)
    {
        const int r = int(rok.number().toInt64());
        // Consecutive headers of one year reuse the settings already loaded, which spares opening
        // the company file for each of them.
        if (r == m_rokUstawien)
            return;
        FirmContext *f = FirmContext::current();
        const int wybrany = f->areas().selected();
        const QString plik =
            findFile(KatalogKorzenia() + QString::number(r) + QLatin1Char('/'), QStringLiteral("firma.dbf"));
        // Without a readable file the settings in force stay. The year is remembered all the same,
        // so the next header of that year does not try again.
        if (QFile::exists(plik) && OTWORZZBIOR(plik) > 0) {
            // A CENA_IMPP of 2 gives a precision of 4.
            UstawieniaKursow::ustawMagazynIMPP(int(liczba(u"CENA_IMPP").toInt64()) + 2);
            publiczne().WVat = pole(u"WVAT").logical();
            if (auto firma = oFirma())
                firma->vatowiec = publiczne().WVat;
            ZAMKNIJZBIOR();
        }
        // The caller goes on to read the header's own fields, so the area selected on entry has to
        // be selected again.
        f->areas().select(wybrany);
        m_rokUstawien = r;
    }

    // Recomputes only headers with gross prices or with a WARTOSC_F of 0; the others keep their
    // stored values. A correction made here adds no finding.
    void wartoscDokumentu(const Klucz &k)
    {
        const UslugiNaprawy &u = uslugiNaprawy();
        const bool brutto = pole(u"CENA_BRT").logical();
        if (!u.wartoscDokumentu || !(brutto || liczba(u"WARTOSC_F").isZero()))
            return;
        const auto wartosc = u.wartoscDokumentu(k.rok, k.symbol, k.miesiac, k.numer, brutto);
        // Equal values end here, which avoids a lock and a write on documents that are already
        // right.
        if (!wartosc || (wartosc->first == liczba(u"WARTOSC_D") && wartosc->second == liczba(u"WARTOSC_F")))
            return;
        // The header is fetched again by its key and written through that query. One lock covers
        // both fields, so net and gross change together.
        if (XQL(ZapytanieNaglowka, k.lista())) {
            FORCERECLOCK();
            ustaw(u"WARTOSC_D", wartosc->first);
            ustaw(u"WARTOSC_F", wartosc->second);
            RECUNLOCK();
            XQLCLOSE();
        }
    }

    void naglowek()
    {
        const Klucz k = Klucz::biezacego();
        const UslugiNaprawy &u = uslugiNaprawy();
        // A header of another year is not tested, because the finding speaks of a document missing
        // in the accounting year.
        if (liczba(u"STAN") == Decimal(1) && k.rok.number() == Decimal(RokKsiegowy()) &&
            u.dokumentKsiegowyIstnieje && !u.dokumentKsiegowyIstnieje())
            dodaj(NiePoprawiono, QStringLiteral("Dokument ") + k.pelny() +
                                     QStringLiteral(" jest oznaczony jako zaksięgowany, ale nie znaleziono "
                                                    "dokumentu ") +
                                     pole(u"FAKTURA").text().trimmed() + QStringLiteral(" w roku ") +
                                     STRTRIM(RokKsiegowy()));
        // Symbols are compared at their stored width of three characters, so the trailing space is
        // part of the value.
        if (k.symbol.text() == QStringLiteral("PR "))
            wartoscProdukcji(k);

        // The cases exclude each other and their order matters: a header with an all-zero key or
        // with symbol "20 " goes without a question, while one that merely lacks lines is deleted
        // only if the user agrees. Only headers that pass all three tests have their value
        // recomputed.
        if (k.numer.number().isZero() && k.miesiac.number().isZero() && k.rok.number().isZero()) {
            dodaj(Usunieto, QStringLiteral("Błędny dokument 0/0"));
            USUNREKORD();
        } else if (k.symbol.text() == QStringLiteral("20 ")) {
            dodaj(Usunieto, QStringLiteral("Błędny dokument ") + FunkcjeMagazynu::numerDokumentu());
            USUNREKORD();
        } else if (!XQLEXISTS(ZapytaniePozycji, k.lista())) {
            if (PYTANIE(QStringLiteral("Dokument ") + k.pelny() +
                        QStringLiteral(" jest najprawdopodobniej uszkodzony. Czy chcesz zatem go usunąć?"))) {
                dodaj(Usunieto, QStringLiteral("Dokument ") + k.pelny() +
                                    QStringLiteral(" nie posiadał żadnych pozycji"));
                USUNREKORD();
            } else {
                dodaj(NiePoprawiono, QStringLiteral("Dokument ") + FunkcjeMagazynu::numerDokumentu() +
                                         QStringLiteral(" nie posiadał żadnych pozycji"));
            }
        } else {
            // The precision and VAT setting of the document's own year are put in force before its
            // value is computed.
            ustawieniaRoku(k.rok);
            wartoscDokumentu(k);
        }
    }

    void pozycja()
    {
        const Klucz k = Klucz::biezacego();
        if (k.symbol.text() == QStringLiteral("20 ")) {
            USUNREKORD();
            dodaj(Usunieto, QStringLiteral("Błędna pozycja dokumentu ") + k.pelny());
            return;
        }
        if (!pole(u"DATA_DOK").date().isNull())
            return;
        QDate data;
        if (XQL(ZapytanieNaglowka, k.lista())) {
            data = pole(u"DATA_DOK").date();
            XQLCLOSE();
        }
        // A line whose header is missing or undated stays as it is, and so does one whose lock is
        // not obtained; neither adds a finding.
        if (data.isNull() || !RECLOCK())
            return;
        ustaw(u"DATA_DOK", data);
        RECUNLOCK();
        dodaj(Poprawiono, QStringLiteral("Brakująca data dokumentu w pozycji dokumentu ") + k.pelny());
    }

    void towar()
    {
        const UslugiNaprawy &u = uslugiNaprawy();
        if (!pole(u"TOWAR").logical() || !u.stanZDokumentow)
            return;
        const QString magazyn = pole(u"MAGAZYN").text();
        const QString index = pole(u"INDEX").text();
        const Value stan = u.stanZDokumentow(magazyn, index);
        // An answer that is not a number means the stock could not be determined and counts as no
        // fault. A real difference is only reported with both figures; STAN is not changed here.
        if (!stan.isNumber() || stan.number() == liczba(u"STAN"))
            return;
        dodaj(NiePoprawiono, QStringLiteral("Dla towaru ") + magazyn.trimmed() + QLatin1Char(' ') +
                                 index.trimmed() + QStringLiteral(" stan magazynowy ") +
                                 STRTRIM(liczba(u"STAN")) +
                                 QStringLiteral(" jest inny niż aktualny stan wynikający z dokumentów ") +
                                 STRTRIM(stan.number()));
    }

private:
    // The year whose settings were last looked up; 0 stands for none yet.
    int m_rokUstawien = 0;
};

// An empty result means that no function answered, which callers tell apart from a function that
// returned an empty value.
std::optional<Value> zRejestru(const QString &nazwa, const ValueList &argumenty = {})
{
    return FunctionRegistry::instance().call(nazwa, argumenty);
}

// wartoscDokumentu and drukuj get no default, so whoever uses them has to test them before the
// call.
UslugiNaprawy domyslneUslugi()
{
    UslugiNaprawy u;
    // Creating the object is the whole run; nothing further is called on it.
    u.konserwacja = [] { Indeksowanie przebieg; };
    u.dokumentKsiegowyIstnieje = [] {
        const std::optional<Value> v = zRejestru(QStringLiteral("WYSZUKAJDOKUMENTKSIEGOWY"), {true});
        // With no function registered the document counts as found, so its absence is not reported
        // for every booked header.
        return !v || v->logical();
    };
    u.stanZDokumentow = [](const QString &magazyn, const QString &index) {
        return zRejestru(QStringLiteral("RAPORTOBROTOWSKROCONY"), {magazyn, index, Value(), true})
            .value_or(Value());
    };
    u.wybierzTaFirme = [] {
        // The installed function is looked up at each call, so one installed after these defaults
        // were built is still used.
        if (const std::function<void()> &wybierz = BackDown::WYBIERZTAFIRME())
            wybierz();
        else
            zRejestru(QStringLiteral("WYBIERZTAFIRME"));
    };
    u.liczbaRejestrow = []() -> std::optional<int> {
        const std::optional<Value> v = zRejestru(QStringLiteral("POLEREJESTRU:liczbaRejestrow"));
        if (!v || !v->isNumber())
            return std::nullopt;
        return int(v->number().toInt64());
    };
    return u;
}

} // namespace

UslugiNaprawy &uslugiNaprawy()
{
    // Built on first use and handed out by reference, so a function assigned by the program holds
    // for every later caller.
    static UslugiNaprawy u = domyslneUslugi();
    return u;
}

std::vector<UstalenieNaprawy> SprawdzanieBazyDanych()
{
    FirmContext *f = FirmContext::current();
    if (!f)
        return {};
    const int wybrany = f->areas().selected();
    Sprawdzanie s;
    // Five steps: the two accounting tables, then headers, lines and goods cards.
    OKNOPOSTEPU postep(5, QStringLiteral("Trwa sprawdzanie bazy danych"));
    postep.ustawAnuluj(s.anuluj);
    const UslugiNaprawy &u = uslugiNaprawy();
    // Asked once before the walks, so all documents are measured against the same count.
    const std::optional<int> rejestry = u.liczbaRejestrow ? u.liczbaRejestrow() : std::nullopt;
    for (const QString &tabela : {QStringLiteral("WPISY"), QStringLiteral("DZIENNIK")}) {
        s.przejdz(tabela, [&] { s.dokumentKsiegowy(rejestry); });
        postep.zrob();
    }
    s.przejdz(QStringLiteral("OBROTYD"), [&] { s.naglowek(); });
    postep.zrob();
    s.przejdz(QStringLiteral("OBROTYT"), [&] { s.pozycja(); });
    postep.zrob();
    s.przejdz(QStringLiteral("TOWAR"), [&] { s.towar(); });
    postep.zrob();
    // The checks select other areas, so the caller's selection is put back.
    f->areas().select(wybrany);
    postep.destroy();
    // A member of a local object is not moved implicitly on return; without std::move the whole
    // list would be copied.
    return std::move(s.ustalenia);
}

void NAPRAWIANIE()
{
    Okno *okno = publiczne().GOkno;
    // Open windows have to be closed first; a refusal ends the command before anything has been
    // touched.
    if (okno && okno->IloscOkien() > 0) {
        if (!PYTANIE(QStringLiteral(
                "Przed rozpoczęciem naprawiania bazy danych należy zamknąć wszystkie okna. Czy "
                "chcesz to zrobić teraz?")))
            return;
        okno->ZamknijOkna();
    }
    UslugiNaprawy &u = uslugiNaprawy();
    if (u.konserwacja)
        u.konserwacja();
    PULAZBIOROW::zamknijWszystkie();
    const std::vector<UstalenieNaprawy> ustalenia = SprawdzanieBazyDanych();
    // Any finding, even one that was not corrected, brings a second maintenance run, which comes
    // before the summary is shown.
    if (!ustalenia.empty()) {
        if (u.konserwacja)
            u.konserwacja();
        PodsumowanieNaprawy(ustalenia);
    } else {
        POWIADOMIENIE(QStringLiteral("Baza danych nie zawiera żadnych błędów."));
    }
    // The company is reloaded on both paths, with or without findings, as the last step.
    if (u.wybierzTaFirme)
        u.wybierzTaFirme();
}

void zarejestrujNaprawy()
{
    FunctionRegistry::instance().add(QStringLiteral("NAPRAWIANIE"), [](const ValueList &) {
        NAPRAWIANIE();
        return Value();
    });
    FunctionRegistry::instance().add(QStringLiteral("PRZYWRACANIESTANOWMAGAZYNOWYCH"), [](const ValueList &) {
        return Value(PRZYWRACANIESTANOWMAGAZYNOWYCH());
    });
}

namespace {
// The comma expression registers the commands while this constant is being initialised, so no
// explicit call is needed.
[[maybe_unused]] const bool zarejestrowane = (zarejestrujNaprawy(), true);
} // namespace

} // namespace kl::wertola
