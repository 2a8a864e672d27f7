/*
 * Runs the European Central Bank provider against a local HTTP server and checks both the requests
 * it sends and the rates it takes from the answers. Most of the tests call Pobierz directly on a
 * provider with a set clock, because the end of the requested period depends on today. The last
 * one goes through Kursy::pobierz with the real provider, where a missing rate moves the search
 * one day back and a failed download ends it.
 */
#include "basics/rates/KursyEBC.h"
#include "runtime/Conversions.h"
#include "suite/functions/ScriptedDialogs.h"
#include "testsupport/LocalHttpServer.h"

#include "SrodowiskoKursow.h"

#include <QFile>

using namespace kl;
using namespace kl::test;

namespace {

std::string seriaUSD()
{
    QFile f(QStringLiteral(KL_SOURCE_DIR "/basics/rates/tests/fixtures/ebc/D.USD.EUR.SP00.A-2025-01.xml"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll().toStdString();
}

// A series of one observation, in the service's namespaces.
std::string jednaObserwacja(const QDate &dzien, const char *wartosc)
{
    return "<message:GenericData xmlns:message=\"http://www.sdmx.org/resources/sdmxml/schemas/v2_1/message\" "
           "xmlns:generic=\"http://www.sdmx.org/resources/sdmxml/schemas/v2_1/data/"
           "generic\"><message:DataSet>"
           "<generic:Series><generic:Obs><generic:ObsDimension value=\"" +
           dzien.toString(Qt::ISODate).toStdString() + "\"/><generic:ObsValue value=\"" + wartosc +
           "\"/></generic:Obs></generic:Series></message:DataSet></message:GenericData>";
}

// The provider with today fixed by the test. The default lies weeks after the January days asked
// for, so the period is cut short at today only in tests that move dzis.
class EBCNaZegarze : public KursyEBC {
public:
    QDate dzis{2025, 3, 1};
    QDateTime teraz() const override { return QDateTime(dzis, QTime(15, 0)); }
};

class KursyEBCTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s.adresy({{QStringLiteral("AdresEBC"), QString::fromStdString(serwer.url("/ecb/service/"))}});
        serwer.route("GET", "/ecb/service/data/EXR/D.USD.EUR.SP00.A", {200, {}, seriaUSD()});
    }
    std::string ostatni() const
    {
        // The target includes the query, so the period can be compared as well as the path.
        return serwer.requests().empty() ? std::string() : serwer.requests().back().target;
    }
    // Tells the two shapes of an answer apart: an array gives its rate and table text, a bare
    // number gets "?" for the text. A lone -1 is thus never mistaken for a rate whose table is
    // empty.
    std::pair<Decimal, QString> kurs(const QString &kod, const QDate &dzien)
    {
        const Value v = ebc->Pobierz(kod, dzien, nullptr);
        if (!v.isArray())
            return {v.number(), QStringLiteral("?")};
        return {v.items()[0].number(), v.items()[1].text()};
    }

    LocalHttpServer serwer;
    SrodowiskoKursow s;
    std::shared_ptr<EBCNaZegarze> ebc = std::make_shared<EBCNaZegarze>();
};

} // namespace

TEST_F(KursyEBCTest, PeriodRunsFromTheMonthsStartToAWeekAfterTheDay)
{
    EXPECT_EQ(ebc->cNazwa, QStringLiteral("EBC"));
    // The period starts on the 1st and ends at 15 + 7 = 22 January, well before the clock's today.
    EXPECT_EQ(kurs(QStringLiteral("usd"), QDate(2025, 1, 15)), std::make_pair(D("1.0413"), QString()));
    EXPECT_EQ(ostatni(),
              "/ecb/service/data/EXR/D.USD.EUR.SP00.A?startPeriod=2025-01-01&endPeriod=2025-01-22");
    // Now the 22nd would be in the future, so the period ends today, on the 17th.
    ebc->dzis = QDate(2025, 1, 17);
    kurs(QStringLiteral("USD"), QDate(2025, 1, 15));
    EXPECT_EQ(ostatni(),
              "/ecb/service/data/EXR/D.USD.EUR.SP00.A?startPeriod=2025-01-01&endPeriod=2025-01-17");
    // No document cache: each call reached the service.
    EXPECT_EQ(serwer.requests().size(), 2u);
    // A code cannot add to the request.
    EXPECT_EQ(ebc->adres(QStringLiteral("US&D"), QDate(2025, 1, 15)).contains(QStringLiteral("D.US%26D.EUR")),
              true);
}

TEST_F(KursyEBCTest, DaysWithoutObservationTakeTheNextOne)
{
    // A Saturday, a week later: the Monday's value.
    ebc->dzis = QDate(2025, 1, 25);
    EXPECT_EQ(kurs(QStringLiteral("USD"), QDate(2025, 1, 18)), std::make_pair(D("1.0434"), QString()));
    // All observations before the day, or none at all.
    ebc->dzis = QDate(2025, 3, 1);
    // No observation on or after the day gives a bare -1. The empty document and the text that is
    // no XML below give the same, not a failed download.
    EXPECT_EQ(kurs(QStringLiteral("USD"), QDate(2025, 1, 23)),
              std::make_pair(Decimal(-1), QStringLiteral("?")));
    serwer.route("GET", "/ecb/service/data/EXR/D.GBP.EUR.SP00.A", {200, {}, "<GenericData/>"});
    EXPECT_EQ(kurs(QStringLiteral("GBP"), QDate(2025, 1, 15)),
              std::make_pair(Decimal(-1), QStringLiteral("?")));
    serwer.route("GET", "/ecb/service/data/EXR/D.CHF.EUR.SP00.A", {200, {}, "to nie XML"});
    EXPECT_EQ(kurs(QStringLiteral("CHF"), QDate(2025, 1, 15)),
              std::make_pair(Decimal(-1), QStringLiteral("?")));
}

TEST_F(KursyEBCTest, OnTheSaturdayItselfThePeriodEndsBeforeAnyObservation)
{
    ebc->dzis = QDate(2025, 1, 18);
    serwer.route("GET", "/ecb/service/data/EXR/D.USD.EUR.SP00.A", [](const LocalHttpServer::Request &r) {
        // The service answers the period asked for: nothing after the Friday.
        EXPECT_NE(r.query().find("endPeriod=2025-01-18"), std::string::npos);
        return LocalHttpServer::Response{200, {}, jednaObserwacja(QDate(2025, 1, 17), "1.0427")};
    });
    // The Friday's observation is older than the day asked for and is not taken for it. Asked for
    // the Friday itself it is; that period also ends on the 18th, as 17 + 7 is past today, so the
    // handler's check holds for both requests.
    EXPECT_EQ(ebc->Pobierz(QStringLiteral("USD"), QDate(2025, 1, 18), nullptr), Value(-1));
    EXPECT_EQ(kurs(QStringLiteral("USD"), QDate(2025, 1, 17)), std::make_pair(D("1.0427"), QString()));
}

TEST_F(KursyEBCTest, WithPobierzTheEuroIsOneAndTheZlotyIsAskedFor)
{
    ScriptedDialogs dialogi;
    // This provider runs on the real clock, hence a Monday already past instead of a fixed date.
    auto realny = KursyEBC::utworz();
    const QDate pon = minionyPoniedzialek();
    EXPECT_EQ(Kursy::pobierz(QStringLiteral("EUR"), pon, nullptr, 30, realny), (KursDnia{1, {}, pon}));
    EXPECT_TRUE(serwer.requests().empty());

    serwer.route("GET", "/ecb/service/data/EXR/D.PLN.EUR.SP00.A",
                 {200, {}, jednaObserwacja(pon.addDays(-3), "4.2655")});
    // Only the Friday has an observation: the Monday, Sunday and Saturday come first.
    EXPECT_EQ(Kursy::pobierz(QString(), pon, nullptr, 30, realny),
              (KursDnia{D("4.2655"), {}, pon.addDays(-3)}));
    ASSERT_EQ(serwer.requests().size(), 4u);
    EXPECT_EQ(serwer.requests().front().path(), "/ecb/service/data/EXR/D.PLN.EUR.SP00.A");
    // Rates of this provider are not written to KURS.
    EXPECT_TRUE(s.kursy().empty());

    LocalHttpServer::Response zerwane;
    // A broken connection is not a day without a rate: the search stops at the Monday, with the
    // dialog, instead of trying the Sunday.
    zerwane.closeWithoutAnswer = true;
    serwer.route("GET", "/ecb/service/data/EXR/D.PLN.EUR.SP00.A", zerwane);
    EXPECT_EQ(Kursy::pobierz(QStringLiteral("PLN"), pon, nullptr, 30, realny), (KursDnia{0, {}, pon}));
    EXPECT_EQ(dialogi.texts(DialogKind::Failure),
              QStringList{QStringLiteral("Nie można pobrać kursu walut PLN z dnia ") + dtoc(pon)});
}
