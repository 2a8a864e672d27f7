/*
 * Tests pobierzHTML: its cache, its handling of failures, its waiting window and its cancel. The
 * provider's Url runs on a worker thread and passes its arguments to a function that each test can
 * replace, while counters record how often it ran and how many windows were open. Results are then
 * checked in three places: the returned value, cHTML and aCache.
 */
#include "basics/rates/Kursy.h"
#include "basics/rates/WatekPobierania.h"
#include "runtime/Conversions.h"
#include "runtime/net/Sygnal.h"
#include "suite/core/waiting/OknoOczekiwania.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

using namespace kl;
using namespace std::chrono_literals;

namespace {

class DostawcaTestowy : public Kursy {
public:
    DostawcaTestowy() { cNazwa = QStringLiteral("testowych"); }

    // Both counters are atomic because the worker writes them and the test's thread reads them.
    // The -1 means Url has not run yet, since 0 would be a valid number of windows.
    std::atomic<int> wywolania{0};
    std::atomic<int> oknaWTrakcie{-1};
    // The default answer spells out its arguments, so a text starting with EUR returned for USD
    // proves that the cache answered. Without a parameter the last part is empty, as in
    // "X|2025-01-02|".
    std::function<Value(const QString &, const QDate &, const Value &)> url =
        [](const QString &kod, const QDate &d, const Value &p) {
            return Value(kod + QLatin1Char('|') + d.toString(Qt::ISODate) + QLatin1Char('|') + toText(p));
        };

    Value Url(const QString &kod, const QDate &dzien, const Value &parametr) override
    {
        ++wywolania;
        // Counted here because a window that pobierzHTML opens itself is gone again by the time
        // the call returns.
        oknaWTrakcie = OknoOczekiwania::otwarte();
        return url(kod, dzien, parametr);
    }
    Value Pobierz(const QString &, const QDate &, OknoOczekiwania *) override { return Value(-1); }
};

const QDate kDzien(2025, 1, 2);

} // namespace

TEST(PobierzHTMLTest, CacheKeepsDocumentsByDayAndParameter)
{
    auto d = std::make_shared<DostawcaTestowy>();
    // The cache does not exist until the first call creates it.
    EXPECT_FALSE(d->aCache);
    EXPECT_EQ(d->pobierzHTML(QStringLiteral("EUR"), kDzien, nullptr, Value("A")), Value("EUR|2025-01-02|A"));
    ASSERT_TRUE(d->aCache);
    // The code is no part of the key: a table file holds every code.
    OknoOczekiwania okno(QStringLiteral("bez zmian"));
    EXPECT_EQ(d->pobierzHTML(QStringLiteral("USD"), kDzien, &okno, Value("A")), Value("EUR|2025-01-02|A"));
    // An answer from the cache leaves the text of the given window alone.
    EXPECT_EQ(okno.opis(), QStringLiteral("bez zmian"));
    EXPECT_EQ(d->wywolania, 1);

    EXPECT_EQ(d->pobierzHTML(QStringLiteral("NIO"), kDzien, nullptr, Value("B")), Value("NIO|2025-01-02|B"));
    EXPECT_EQ(d->pobierzHTML(QStringLiteral("X"), kDzien), Value("X|2025-01-02|"));
    EXPECT_EQ(d->pobierzHTML(QStringLiteral("Y"), kDzien), Value("X|2025-01-02|"));
    // Downloaded were EUR with A, NIO with B and X without a parameter; USD and Y came from the
    // cache.
    EXPECT_EQ(d->wywolania, 3);

    // Without the cache: downloaded again, nothing added.
    EXPECT_EQ(d->pobierzHTML(QStringLiteral("USD"), kDzien, nullptr, Value("A"), false),
              Value("USD|2025-01-02|A"));
    EXPECT_EQ(d->wywolania, 4);
    EXPECT_EQ(d->aCache->size(), 3u);
}

TEST(PobierzHTMLTest, TheEleventhDocumentEmptiesTheCache)
{
    auto d = std::make_shared<DostawcaTestowy>();
    for (int i = 0; i < 10; ++i)
        d->pobierzHTML(QStringLiteral("EUR"), kDzien.addDays(i));
    ASSERT_EQ(d->aCache->size(), 10u);
    d->pobierzHTML(QStringLiteral("EUR"), kDzien.addDays(10));
    // A full cache is emptied as a whole, not by its oldest entry, so only the eleventh document
    // is left. The first day must then be downloaded again, which makes 10 + 1 + 1 = 12 calls.
    ASSERT_EQ(d->aCache->size(), 1u);
    EXPECT_EQ(d->aCache->front().dzien, kDzien.addDays(10));
    d->pobierzHTML(QStringLiteral("EUR"), kDzien);
    EXPECT_EQ(d->wywolania, 12);
}

TEST(PobierzHTMLTest, EmptyAndFailedAnswersAreNotCached)
{
    auto d = std::make_shared<DostawcaTestowy>();
    d->url = [](const QString &kod, const QDate &, const Value &) {
        // An undefined value stands for a failed download, an empty text for an answer with
        // nothing in it. Both are passed on to the caller as they are.
        return kod == QLatin1String("ZLE") ? Value() : Value(QString());
    };
    EXPECT_EQ(d->pobierzHTML(QStringLiteral("EUR"), kDzien), Value(QString()));
    EXPECT_EQ(d->pobierzHTML(QStringLiteral("EUR"), kDzien), Value(QString()));
    EXPECT_TRUE(d->pobierzHTML(QStringLiteral("ZLE"), kDzien).isUndefined());
    EXPECT_TRUE(d->cHTML.isUndefined());
    EXPECT_EQ(d->wywolania, 3);
    EXPECT_TRUE(d->aCache->empty());

    // A work that throws is a failed download, not a dead program.
    d->url = [](const QString &, const QDate &, const Value &) -> Value { throw std::runtime_error("x"); };
    EXPECT_TRUE(d->pobierzHTML(QStringLiteral("EUR"), kDzien).isUndefined());
}

TEST(PobierzHTMLTest, WindowsGivenAreReusedAndOwnOnesClosed)
{
    auto d = std::make_shared<DostawcaTestowy>();
    // Windows are counted against this starting number, so others already open do not matter.
    const int przed = OknoOczekiwania::otwarte();
    d->pobierzHTML(QStringLiteral("EUR"), kDzien);
    EXPECT_EQ(d->oknaWTrakcie, przed + 1);
    EXPECT_EQ(OknoOczekiwania::otwarte(), przed);

    auto stary = std::make_shared<Sygnal>();
    OknoOczekiwania okno(QString(), stary);
    d->pobierzHTML(QStringLiteral("EUR"), kDzien.addDays(1), &okno);
    // The one extra window is okno itself; a second one would make it przed + 2.
    EXPECT_EQ(d->oknaWTrakcie, przed + 1);
    EXPECT_FALSE(okno.zamkniete());
    EXPECT_EQ(okno.opis(),
              QStringLiteral("Trwa pobieranie tabeli kursów testowych na dzień ") + dtoc(kDzien.addDays(1)));
    // Its cancel now reaches this download's signal.
    ASSERT_TRUE(d->oAnuluj);
    // The window was built with stary, and the download put its own signal in its place.
    // Cancelling must therefore leave stary unset.
    EXPECT_NE(d->oAnuluj, stary);
    okno.anuluj();
    EXPECT_FALSE(stary->ustawiony());
    EXPECT_TRUE(d->oAnuluj->ustawiony());
}

TEST(PobierzHTMLTest, CancelReturnsAtOnceAndTheLateAnswerGoesNowhere)
{
    // Workers of earlier downloads may still be winding down.
    ASSERT_TRUE(WatekPobierania::czekajNaWszystkie(5s));
    auto d = std::make_shared<DostawcaTestowy>();
    auto zwolnij = std::make_shared<Sygnal>();
    // The signal is captured by value, so the worker holds a share of it for as long as it runs.
    d->url = [zwolnij](const QString &kod, const QDate &, const Value &) {
        if (kod == QLatin1String("WOLNY")) {
            zwolnij->wait(1000);
            return Value("pozny");
        }
        return Value("drugi");
    };
    OknoOczekiwania okno;
    std::thread uzytkownik([&okno] {
        std::this_thread::sleep_for(100ms);
        okno.anuluj();
    });
    // This is an EXPECT because join() below must be reached: destroying a thread that is still
    // joinable ends the program.
    EXPECT_EQ(d->pobierzHTML(QStringLiteral("WOLNY"), kDzien, &okno), Value(QString()));
    uzytkownik.join();
    // The worker is still at it: the wait ended by the cancel alone.
    EXPECT_EQ(WatekPobierania::dzialajace(), 1);

    // Now the worker returns "pozny", which must reach neither cHTML nor the cache.
    zwolnij->signal();
    ASSERT_TRUE(WatekPobierania::czekajNaWszystkie(5s));
    EXPECT_EQ(d->cHTML, Value(QString()));
    EXPECT_TRUE(d->aCache->empty());
    // The same window, although cancelled before, serves a new download to its end.
    EXPECT_EQ(d->pobierzHTML(QStringLiteral("EUR"), kDzien, &okno), Value("drugi"));
    ASSERT_EQ(d->aCache->size(), 1u);
    EXPECT_EQ(d->aCache->front().tekst, QStringLiteral("drugi"));
}
