// The user's click on the cancel button of the window the search made for
// itself: the search ends with the empty result and the window closes.

#include "basics/rates/KursyNBP.h"
#include "basics/rates/WatekPobierania.h"
#include "suite/core/waiting/OknoOczekiwania.h"
#include "suite/functions/ScriptedDialogs.h"
#include "testsupport/LocalHttpServer.h"

#include "SrodowiskoKursow.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

using namespace kl;
using namespace kl::test;
using namespace std::chrono_literals;

namespace {

// Looks for a button with the object name "anuluj" in the visible top-level windows. Null means
// that no such window is shown, which the test relies on both while waiting for the window and
// when checking that it is gone.
QPushButton *przyciskAnuluj()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            if (auto *b = w->findChild<QPushButton *>(QStringLiteral("anuluj")))
                return b;
    return nullptr;
}

} // namespace

TEST(AnulowanieWOknie, ClickOnCancelEndsTheSearchAndClosesTheWindow)
{
    // The count of workers is process-wide, so one left by an earlier test has to end first.
    ASSERT_TRUE(WatekPobierania::czekajNaWszystkie(10s));
    LocalHttpServer serwer;
    SrodowiskoKursow s;
    ScriptedDialogs dialogi;
    s.adresy({{QStringLiteral("AdresApiNBP"), QString::fromStdString(serwer.baseUrl())}});
    const QDate dzien(2025, 1, 3);
    const std::string sciezka = "/api/exchangerates/rates/a/usd/2025-01-03";
    // The answer is held back for 1500 ms, which leaves the 20 ms timer many chances to click
    // while the request is pending.
    serwer.route("GET", sciezka, LocalHttpServer::Response{200, {}, "{}", 1500ms});
    // A rate of the previous day is on hand, so a search that went on after the cancel could
    // return 3.9 instead of 0.
    s.dopiszKurs(QStringLiteral("USD"), dzien.addDays(-1), QStringLiteral("stara"), D("3.9"));
    const int otwarte = OknoOczekiwania::otwarte();

    bool klikniety = false;
    QTimer uzytkownik;
    // The timer belongs to this thread, so it fires only while pobierz() processes events. It
    // waits for the server to see a request, so that the click falls within the download.
    QObject::connect(&uzytkownik, &QTimer::timeout, [&] {
        if (klikniety || serwer.requests().empty())
            return;
        if (QPushButton *b = przyciskAnuluj()) {
            klikniety = true;
            b->click();
        }
    });
    uzytkownik.start(20);
    const KursDnia wynik = Kursy::pobierz(QStringLiteral("USD"), dzien, nullptr, 30, KursyNBP::utworz());
    uzytkownik.stop();

    EXPECT_TRUE(klikniety);
    EXPECT_EQ(wynik.kurs, Decimal(0));
    EXPECT_EQ(wynik.dzien, dzien);
    EXPECT_EQ(serwer.requests().size(), 1u);
    EXPECT_TRUE(dialogi.shown().empty());
    EXPECT_EQ(OknoOczekiwania::otwarte(), otwarte);
    // Queued events run first, so a window still on its way out is not found by the look-up.
    QApplication::processEvents();
    EXPECT_EQ(przyciskAnuluj(), nullptr);
    // The cancelled worker is still waiting for the delayed answer; it has to finish before the
    // local server goes away.
    EXPECT_TRUE(WatekPobierania::czekajNaWszystkie(10s));
}
