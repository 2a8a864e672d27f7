// A download the user cancels ends the search for a rate: no earlier day is
// asked for, no stored rate is given in its place, and no failure is shown.

#include "basics/rates/KursyNBP.h"
#include "basics/rates/WatekPobierania.h"
#include "suite/core/waiting/OknoOczekiwania.h"
#include "suite/functions/ScriptedDialogs.h"
#include "testsupport/LocalHttpServer.h"

#include "SrodowiskoKursow.h"

#include <QFile>

#include <thread>

using namespace kl;
using namespace kl::test;
using namespace std::chrono_literals;

namespace {

std::string odpowiedzEUR()
{
    QFile f(QStringLiteral(KL_SOURCE_DIR "/basics/rates/tests/fixtures/nbp/eur-2025-01-02.json"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll().toStdString();
}

std::string sciezka(const QDate &d)
{
    return "/api/exchangerates/rates/a/eur/" + d.toString(Qt::ISODate).toStdString();
}

} // namespace

namespace kl {
static void PrintTo(const KursDnia &k, std::ostream *os)
{
    *os << "{" << k.kurs.toString().toStdString() << ", \"" << k.tabela.toStdString() << "\", "
        << k.dzien.toString(Qt::ISODate).toStdString() << "}";
}
} // namespace kl

TEST(AnulowaniePobierania, CancelEndsTheSearchOnTheDayBeingFetched)
{
    const QDate sobota(2025, 1, 4);
    struct Przypadek {
        int bezKursu; // days before the cancelled one that the service has no rate for
    };
    for (const Przypadek p : {Przypadek{0}, Przypadek{2}}) {
        SCOPED_TRACE(p.bezKursu);
        ASSERT_TRUE(WatekPobierania::czekajNaWszystkie(10s));
        LocalHttpServer serwer;
        SrodowiskoKursow s;
        ScriptedDialogs dialogi;
        s.adresy({{QStringLiteral("AdresApiNBP"), QString::fromStdString(serwer.baseUrl())}});
        const QDate anulowany = sobota.addDays(-p.bezKursu);
        // The late answer holds a rate, which must go nowhere.
        serwer.route(
            "GET", sciezka(anulowany),
            LocalHttpServer::Response{200, {{"Content-Type", "application/json"}}, odpowiedzEUR(), 1500ms});
        serwer.setFallback([](const LocalHttpServer::Request &) {
            return LocalHttpServer::Response{404, {}, "404 NotFound - Not Found - Brak danych"};
        });
        // Stored rates of the cancelled day and the day before it.
        s.dopiszKurs(QStringLiteral("EUR"), anulowany, QStringLiteral("stara"), D("4.1"));
        s.dopiszKurs(QStringLiteral("EUR"), anulowany.addDays(-1), QStringLiteral("starsza"), D("4.2"));
        const auto przed = s.kursy();

        OknoOczekiwania okno;
        std::thread uzytkownik([&] {
            // The user cancels once the cancelled day's request is under way.
            for (int i = 0; i < 500; ++i) {
                for (const auto &r : serwer.requests())
                    if (r.target == sciezka(anulowany)) {
                        okno.anuluj();
                        return;
                    }
                std::this_thread::sleep_for(10ms);
            }
        });
        const KursDnia wynik = Kursy::pobierz(QStringLiteral("EUR"), sobota, &okno, 30, KursyNBP::utworz());
        // Back before the service answered.
        EXPECT_GE(WatekPobierania::dzialajace(), 1);
        uzytkownik.join();

        EXPECT_EQ(wynik, (KursDnia{0, {}, anulowany}));
        ASSERT_EQ(serwer.requests().size(), size_t(p.bezKursu + 1));
        EXPECT_EQ(serwer.requests().back().target, sciezka(anulowany));
        EXPECT_TRUE(dialogi.shown().empty());
        EXPECT_FALSE(okno.zamkniete());

        ASSERT_TRUE(WatekPobierania::czekajNaWszystkie(10s));
        EXPECT_EQ(s.kursy(), przed);
    }
}
