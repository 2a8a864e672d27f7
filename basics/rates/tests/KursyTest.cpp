/*
 * Checks Kursy itself: converting amounts and searching back, day by day, for a rate. Scripted
 * providers take the place of the services, so each test decides what a day answers and then reads
 * from their logs which days were asked for. A search may take a rate from the provider, store it
 * in KURS, fall back on a row already there, or end with a failure dialog; the tests cover these
 * paths together with the waiting window, the selected work area and locked or unusable tables.
 * Days are counted from a past Monday, because future ones are not downloaded.
 */
#include "basics/rates/Kursy.h"
#include "basics/rates/KursyEBC.h"
#include "basics/rates/KursyNBP.h"
#include "basics/rates/UstawieniaKursow.h"
#include "runtime/Conversions.h"
#include "suite/core/waiting/OknoOczekiwania.h"
#include "suite/functions/ScriptedDialogs.h"
#include "suite/functions/tables/TableDictionary.h"

#include "SrodowiskoKursow.h"

using namespace kl;
using namespace kl::test;

namespace {

// Answers of the central bank's kind, scripted per day: -1 for a day
// without an answer.
class NBPZeSkryptu : public KursyNBP {
public:
    // An array is a rate with its table and a bare number a rate alone; an undefined Value() plays
    // a failed download.
    std::map<QDate, Value> odpowiedzi;
    std::vector<std::pair<QString, QDate>> zapytania;
    // How many waiting windows were open at the time of each request.
    std::vector<int> otwarteOkna;
    // Kept only to compare which window was passed. A pointer may outlive its window, so it must
    // not be dereferenced after the search.
    std::vector<OknoOczekiwania *> okna;

    Value Pobierz(const QString &kod, const QDate &dzien, OknoOczekiwania *okno) override
    {
        // Logged before the answer is looked up, so days without one are counted too.
        zapytania.emplace_back(kod, dzien);
        otwarteOkna.push_back(OknoOczekiwania::otwarte());
        okna.push_back(okno);
        const auto it = odpowiedzi.find(dzien);
        return it == odpowiedzi.end() ? Value(-1) : it->second;
    }
};

class EBCZeSkryptu : public KursyEBC {
public:
    // One answer for every day; what the tests look at is which codes get as far as the provider.
    Value odpowiedz = Value(-1);
    std::vector<QString> kody;
    Value Pobierz(const QString &kod, const QDate &, OknoOczekiwania *) override
    {
        kody.push_back(kod);
        return odpowiedz;
    }
};

} // namespace

TEST(KursyPrzeliczTest, ConversionsWithConvertersAndEmptyRates)
{
    SrodowiskoKursow s;
    s.firma().dopisz(QStringLiteral("WALUTA"), {{{"WALUTA", Value("HUF")}, {"PRZELICZ", Value(100)}}});
    const QString pln = QStringLiteral("PLN"), eur = QStringLiteral("EUR"), huf = QStringLiteral("HUF");

    // The home currency is never converted; the reverse tests the rate only.
    EXPECT_EQ(Kursy::przelicz(100, D("4.5"), pln), Decimal(100));
    // The reverse divides even for PLN: 100 / 4.5 = 22.22. Only a rate of 0 leaves the amount as
    // it was, as the next two lines show.
    EXPECT_EQ(Kursy::przeliczOdwrotnie(100, D("4.5"), pln), D("22.22"));
    EXPECT_EQ(Kursy::przeliczOdwrotnie(250, 0, eur), Decimal(250));
    EXPECT_EQ(Kursy::przeliczOdwrotnieBezZaokraglenia(250, 0, eur), Decimal(250));
    // HUF is quoted per 100: 1000 * 1.2 / 100 = 12. The reverse below multiplies by the same 100:
    // 12 / 1.2 * 100 = 1000.
    EXPECT_EQ(Kursy::przeliczBezZaokraglenia(1000, D("1.2"), huf), Decimal(12));
    EXPECT_EQ(Kursy::przeliczBezZaokraglenia(D("10.01"), D("4.3333"), eur), D("43.376333"));
    EXPECT_EQ(Kursy::przelicz(D("10.01"), D("4.3333"), eur), D("43.38"));
    EXPECT_EQ(Kursy::przeliczOdwrotnie(12, D("1.2"), huf), Decimal(1000));
    // An exact half goes away from zero.
    EXPECT_EQ(Kursy::przelicz(D("0.5"), D("0.01"), eur), D("0.01"));
    EXPECT_EQ(Kursy::przelicz(D("-0.5"), D("0.01"), eur), D("-0.01"));

    // This setting gives the decimal places of prices: 1.23456 * 4.1 = 5.061696 becomes 5.0617
    // with 4 places and 5.06 with 2.
    UstawieniaKursow::ustawMagazynIMPP(4);
    EXPECT_EQ(Kursy::przeliczCene(D("1.23456"), D("4.1"), eur), D("5.0617"));
    EXPECT_EQ(Kursy::przeliczOdwrotnieCene(10, D("3"), eur), D("3.3333"));
    UstawieniaKursow::ustawMagazynIMPP(2);
    EXPECT_EQ(Kursy::przeliczCene(D("1.23456"), D("4.1"), eur), D("5.06"));
    EXPECT_EQ(Kursy::przeliczOdwrotnieCene(10, D("3"), eur), D("3.33"));
}

TEST(KursyPrzeliczTest, RemarkText)
{
    SrodowiskoKursow s;
    s.firma().dopisz(QStringLiteral("WALUTA"), {{{"WALUTA", Value("HUF")}, {"PRZELICZ", Value(100)}}});
    // Without a table number the whole bracket is left out, the date with it. The code is trimmed
    // and the rate has four decimals.
    EXPECT_EQ(Kursy::zastosowanoKurs(D("4.2718"), QStringLiteral(" EUR "), QString(), QDate(2025, 1, 2)),
              QStringLiteral("Zastosowano kurs 1 EUR = 4.2718 PLN"));
    // The amount named is the currency's PRZELICZ, here 100, not a fixed 1.
    EXPECT_EQ(
        Kursy::zastosowanoKurs(D("1.06"), QStringLiteral("HUF"), QStringLiteral(" 001/A/NBP/2025 "),
                               QDate(2025, 1, 2)),
        QStringLiteral("Zastosowano kurs 100 HUF = 1.0600 PLN (Tabela 001/A/NBP/2025 z dnia 02.01.2025)"));
}

TEST(KursyPobierzTest, SwitchReadsTheFirmsSettingsAtEveryRead)
{
    SrodowiskoKursow s;
    EXPECT_TRUE(Kursy::AktualizujZInternetu());
    s.pobieranie(false);
    EXPECT_FALSE(Kursy::AktualizujZInternetu());
    // The file is written between two reads and nothing is reloaded, yet the next call already
    // follows it.
    SrodowiskoKursow::zapisz(s.firma().firm().rootFolder() + QStringLiteral("Ustawienia.ini"),
                             "[Aktualizacja]\nKursy=nie\n");
    EXPECT_TRUE(Kursy::AktualizujZInternetu());
    s.pobieranie(true);
    EXPECT_TRUE(Kursy::AktualizujZInternetu());
}

TEST(KursyPobierzTest, HomeAndEmptyCodesAskNobody)
{
    SrodowiskoKursow s;
    auto nbp = std::make_shared<NBPZeSkryptu>();
    const QDate d(2024, 3, 4);
    EXPECT_EQ(Kursy::pobierz(QStringLiteral("PLN"), d, nullptr, 30, nbp), (KursDnia{1, {}, d}));
    EXPECT_EQ(Kursy::pobierz(QStringLiteral("zł"), d, nullptr, 30, nbp), (KursDnia{1, {}, d}));
    // A blank code gives 0 and not 1: it is not taken for the home currency. The day stays as
    // passed, since no search is made.
    EXPECT_EQ(Kursy::pobierz(QStringLiteral("  "), d, nullptr, 30, nbp), (KursDnia{0, {}, d}));
    EXPECT_TRUE(nbp->zapytania.empty());
    // The default provider is the central bank's, and a left-out day is today.
    EXPECT_TRUE(dynamic_cast<KursyNBP *>(Kursy::oKursy().get()));
    EXPECT_EQ(Kursy::pobierz(QStringLiteral("PLN")).dzien, QDate::currentDate());
    EXPECT_EQ(Kursy::pobierz(QStringLiteral("PLN")).jakoTablica().size(), 3u);
}

TEST(KursyPobierzTest, DownloadsOffUseTheStoredRowsOfTheWeekBefore)
{
    SrodowiskoKursow s;
    s.pobieranie(false);
    auto nbp = std::make_shared<NBPZeSkryptu>();
    const QDate poniedzialek = minionyPoniedzialek();
    const QDate piatek = poniedzialek.addDays(-3);
    // The row lies three days before the Monday asked for, within reach of the search, and the
    // result carries the row's own day.
    s.dopiszKurs(QStringLiteral("EUR"), piatek, QStringLiteral("050/A/NBP/2024"), D("4.3210"));

    EXPECT_EQ(Kursy::pobierz(QStringLiteral("EUR"), poniedzialek, nullptr, 30, nbp),
              (KursDnia{D("4.321"), QStringLiteral("050/A/NBP/2024"), piatek}));
    // Codes are stored as passed: another spelling is another code.
    EXPECT_EQ(Kursy::pobierz(QStringLiteral("eur"), poniedzialek, nullptr, 30, nbp),
              (KursDnia{0, {}, poniedzialek.addDays(-8)}));
    // The limit counts the days tried: with 2 these are the Monday and the Sunday, and the result
    // names the Saturday.
    EXPECT_EQ(Kursy::pobierz(QStringLiteral("USD"), poniedzialek, nullptr, 2, nbp),
              (KursDnia{0, {}, poniedzialek.addDays(-2)}));
    EXPECT_TRUE(nbp->zapytania.empty());
    EXPECT_EQ(OknoOczekiwania::otwarte(), 0);
}

TEST(KursyPobierzTest, FutureDaysAreNeverDownloaded)
{
    SrodowiskoKursow s;
    DIAGNOSTYKA().wlacz(true);
    auto nbp = std::make_shared<NBPZeSkryptu>();
    // Ten days ahead keeps all eight days of the search, from +10 down to +3, in the future.
    const QDate start = QDate::currentDate().addDays(10);
    EXPECT_EQ(Kursy::pobierz(QStringLiteral("USD"), start, nullptr, 30, nbp),
              (KursDnia{0, {}, start.addDays(-8)}));
    EXPECT_TRUE(nbp->zapytania.empty());
    const QStringList linie = DIAGNOSTYKA().linie();
    ASSERT_EQ(linie.size(), 8);
    EXPECT_EQ(linie.front(), QStringLiteral("Nie można pobrać kursu z przyszłości ") + dtoc(start));
    EXPECT_EQ(linie.back(),
              QStringLiteral("Nie można pobrać kursu z przyszłości ") + dtoc(start.addDays(-7)));

    const QDate jutro = QDate::currentDate().addDays(1);
    // Only the download is refused for a future day; a stored rate is still used.
    s.dopiszKurs(QStringLiteral("USD"), jutro, QString(), D("3.9"));
    EXPECT_EQ(Kursy::pobierz(QStringLiteral("USD"), jutro, nullptr, 30, nbp),
              (KursDnia{D("3.9"), {}, jutro}));
    EXPECT_TRUE(nbp->zapytania.empty());
}

TEST(KursyPobierzTest, DownloadedRatesAreStoredAndReplaceStoredOnes)
{
    SrodowiskoKursow s;
    ScriptedDialogs dialogi;
    auto nbp = std::make_shared<NBPZeSkryptu>();
    const QDate pon = minionyPoniedzialek();
    s.dopiszKurs(QStringLiteral("USD"), pon, QStringLiteral("stara"), D("3.5"));
    s.dopiszKurs(QStringLiteral("USD"), pon.addDays(-1), QString(), D("3.4"));
    // The three shapes tried here: a rate with its table, a bare rate, and a 0, which counts as no
    // rate.
    nbp->odpowiedzi[pon] = Value::array({Value(D("3.9876")), Value("045/A/NBP/2024")});
    nbp->odpowiedzi[pon.addDays(-7)] = Value(D("3.1"));
    nbp->odpowiedzi[pon.addDays(-8)] = Value(0);

    // A good rate overwrites TABELA and KURS of the day's row.
    EXPECT_EQ(Kursy::pobierz(QStringLiteral("USD"), pon, nullptr, 30, nbp),
              (KursDnia{D("3.9876"), QStringLiteral("045/A/NBP/2024"), pon}));
    // The service has nothing for Sunday: the stored row stands, unchanged.
    EXPECT_EQ(Kursy::pobierz(QStringLiteral("USD"), pon.addDays(-1), nullptr, 30, nbp),
              (KursDnia{D("3.4"), {}, pon.addDays(-1)}));
    // Six days of -1, then a bare number: a new row, with no table.
    EXPECT_EQ(Kursy::pobierz(QStringLiteral("USD"), pon.addDays(-2), nullptr, 30, nbp),
              (KursDnia{D("3.1"), {}, pon.addDays(-7)}));
    // Rates of 0 and -1 are never written.
    EXPECT_EQ(Kursy::pobierz(QStringLiteral("USD"), pon.addDays(-8), nullptr, 1, nbp),
              (KursDnia{0, {}, pon.addDays(-9)}));

    using W = SrodowiskoKursow::Wiersz;
    EXPECT_EQ(s.kursy(),
              (std::vector<W>{{QStringLiteral("USD"), pon, QStringLiteral("045/A/NBP/2024"), D("3.9876")},
                              {QStringLiteral("USD"), pon.addDays(-1), QString(), D("3.4")},
                              {QStringLiteral("USD"), pon.addDays(-7), QString(), D("3.1")}}));
    EXPECT_TRUE(dialogi.shown().empty());
    // Every day tried was asked for, each once, under one window per search.
    EXPECT_EQ(nbp->zapytania.size(), 1u + 1u + 6u + 1u);
    for (int n : nbp->otwarteOkna)
        EXPECT_EQ(n, 1);
    // Entries 2 to 7 belong to the third search: its first and last day got the same window.
    EXPECT_EQ(nbp->okna[2], nbp->okna[7]);
    EXPECT_EQ(OknoOczekiwania::otwarte(), 0);
}

TEST(KursyPobierzTest, FailedDownloadEndsTheSearchWithTheDialog)
{
    SrodowiskoKursow s;
    ScriptedDialogs dialogi;
    auto nbp = std::make_shared<NBPZeSkryptu>();
    const QDate pon = minionyPoniedzialek();
    nbp->odpowiedzi[pon.addDays(-2)] = Value();
    // A good rate one day further back, which must stay out of reach: the failure on the day after
    // it ends the search.
    nbp->odpowiedzi[pon.addDays(-3)] = Value(D("4"));

    OknoOczekiwania okno;
    // The space after the code is passed on to the provider but does not show in the dialog.
    EXPECT_EQ(Kursy::pobierz(QStringLiteral("CHF "), pon, &okno, 30, nbp),
              (KursDnia{0, {}, pon.addDays(-2)}));
    EXPECT_EQ(
        dialogi.texts(DialogKind::Failure),
        QStringList{QStringLiteral("Nie można pobrać kursu walut CHF z dnia ") + dtoc(pon.addDays(-2))});
    // The Monday and the Sunday answer -1 and the Saturday fails; the Friday is not asked for.
    EXPECT_EQ(nbp->zapytania.size(), 3u);
    EXPECT_EQ(nbp->zapytania.back().first, QStringLiteral("CHF "));
    // The caller's window is the one used, and it stays open.
    EXPECT_EQ(nbp->okna.front(), &okno);
    EXPECT_FALSE(okno.zamkniete());
    EXPECT_TRUE(s.kursy().empty());
}

TEST(KursyPobierzTest, SearchGivesTheCallersWorkAreaBack)
{
    SrodowiskoKursow s;
    auto nbp = std::make_shared<NBPZeSkryptu>();
    const QDate pon = minionyPoniedzialek();
    nbp->odpowiedzi[pon] = Value(D("4.5"));
    s.dopiszKurs(QStringLiteral("GBP"), pon.addDays(-1), QString(), D("5"));
    // A table other than KURS is selected, so a search that left its own area selected would show
    // below.
    const int walutaArea = OTWORZZBIOR(QStringLiteral("WALUTA"));
    ASSERT_GT(walutaArea, 0);
    // The two searches use KURS in different ways: this one writes a downloaded rate, the next
    // reads a stored row.
    Kursy::pobierz(QStringLiteral("GBP"), pon, nullptr, 30, nbp);
    Kursy::pobierz(QStringLiteral("GBP"), pon.addDays(-1), nullptr, 30, nbp);
    EXPECT_EQ(s.firma().firm().areas().selected(), walutaArea);
    ZAMKNIJZBIOR();
}

TEST(KursyPobierzTest, EcbKindKnowsTheEuroAndNeverTouchesKurs)
{
    SrodowiskoKursow s;
    auto ebc = std::make_shared<EBCZeSkryptu>();
    const QDate pon = minionyPoniedzialek();
    s.dopiszKurs(QStringLiteral("PLN"), pon, QString(), D("4.3"));

    EXPECT_EQ(Kursy::pobierz(QStringLiteral("EUR"), pon, nullptr, 30, ebc), (KursDnia{1, {}, pon}));
    EXPECT_TRUE(ebc->kody.empty());
    ebc->odpowiedz = Value::array({Value(D("1.0345")), Value(QString())});
    // The euro is known as 1 only when written EUR; eur goes to the provider like any other code.
    EXPECT_EQ(Kursy::pobierz(QStringLiteral("eur"), pon, nullptr, 30, ebc), (KursDnia{D("1.0345"), {}, pon}));
    // An empty code is asked for as PLN, as the log below shows.
    EXPECT_EQ(Kursy::pobierz(QString(), pon, nullptr, 30, ebc).kurs, D("1.0345"));
    EXPECT_EQ(ebc->kody, (std::vector<QString>{QStringLiteral("eur"), QStringLiteral("PLN")}));

    // A stored row of the code is not a fallback for this provider.
    ebc->odpowiedz = Value(-1);
    // The PLN row of that very Monday would give 4.3; the result of 0 shows it was not read.
    EXPECT_EQ(Kursy::pobierz(QStringLiteral("PLN"), pon, nullptr, 30, ebc),
              (KursDnia{0, {}, pon.addDays(-8)}));
    // Still the one row added above: the rates of 1.0345 were not stored.
    EXPECT_EQ(s.kursy().size(), 1u);
}

TEST(KursyPobierzTest, LockedRowsAndMissingTablesLoseNothing)
{
    SrodowiskoKursow s;
    auto nbp = std::make_shared<NBPZeSkryptu>();
    const QDate pon = minionyPoniedzialek();
    s.dopiszKurs(QStringLiteral("USD"), pon, QStringLiteral("stara"), D("3.5"));
    nbp->odpowiedzi[pon] = Value::array({Value(D("3.9")), Value("nowa")});

    // Another program holds the row: it stays as it was, and the rate is still given.
    FirmContext inny(s.firma().firm().settings());
    FirmContext::setCurrent(&inny);
    ASSERT_TRUE(XQL(QStringLiteral("FROM KURS WHERE WALUTA={1}"), {Value("USD")}));
    ASSERT_TRUE(RECLOCK());
    FirmContext::setCurrent(&s.firma().firm());
    // The row cannot be overwritten while locked, but the caller still gets the downloaded rate
    // and its table.
    EXPECT_EQ(Kursy::pobierz(QStringLiteral("USD"), pon, nullptr, 30, nbp),
              (KursDnia{D("3.9"), QStringLiteral("nowa"), pon}));
    EXPECT_EQ(s.kursy().front().kurs, D("3.5"));
    // The lock must be released in the context that took it.
    FirmContext::setCurrent(&inny);
    RECUNLOCK();
    XQLCLOSE();
    FirmContext::setCurrent(&s.firma().firm());

    // KURS cannot be opened (a folder stands in its place): nothing is
    // appended, to it or to the table selected.
    const QString plik = s.firma().firm().dbfPath(*TableDictionary::instance().find(u"KURS"));
    // Open files are let go first, so that the table can be removed and a folder put in its place.
    s.firma().firm().pool().release();
    ASSERT_TRUE(QFile::remove(plik));
    ASSERT_TRUE(QDir().mkdir(plik));
    // WALUTA is selected and has no rows: a row appended to the wrong table would make its lastRec
    // 1.
    ASSERT_GT(OTWORZZBIOR(QStringLiteral("WALUTA")), 0);
    nbp->odpowiedzi[pon.addDays(-1)] = Value(D("4.1"));
    // The rate is given even though it could not be stored.
    EXPECT_EQ(Kursy::pobierz(QStringLiteral("EUR"), pon.addDays(-1), nullptr, 30, nbp).kurs, D("4.1"));
    WorkArea *waluta = s.firma().firm().areas().current();
    ASSERT_TRUE(waluta);
    EXPECT_EQ(waluta->lastRec(), 0);
    ZAMKNIJZBIOR();
}
