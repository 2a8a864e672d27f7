/*
 * Runs a download with no window given and cancels it the way a user would. pobierzHTML blocks the
 * test's thread in a waiting loop, so a timer set beforehand acts from inside that loop: it finds
 * the window, reads its label, takes a picture and clicks the button. A signal shared with the
 * provider holds the answer back until the checks are done.
 */
#include "basics/rates/Kursy.h"
#include "basics/rates/WatekPobierania.h"
#include "runtime/net/Sygnal.h"
#include "suite/core/waiting/OknoOczekiwania.h"
#include "testsupport/Snapshot.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

using namespace kl;
using namespace std::chrono_literals;

namespace {

// A service that answers only when the test lets it.
class WolnyDostawca : public Kursy {
public:
    WolnyDostawca() { cNazwa = QStringLiteral("średnich NBP"); }
    std::shared_ptr<Sygnal> zwolnij = std::make_shared<Sygnal>();
    Value Url(const QString &, const QDate &, const Value &) override
    {
        // The wait is limited, so the worker can end even if signal() is never reached.
        zwolnij->wait(500);
        return Value("dokument");
    }
    Value Pobierz(const QString &, const QDate &, OknoOczekiwania *) override { return Value(-1); }
};

QWidget *oknoOczekiwania()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->findChild<QPushButton *>(QStringLiteral("anuluj")))
            return w;
    return nullptr;
}

} // namespace

TEST(OknoPobieraniaTest, TheWindowStaysAliveAndItsCancelEndsTheWait)
{
    auto d = std::make_shared<WolnyDostawca>();
    QString opis;
    bool zdjecie = false;
    // The timer must be set before pobierzHTML, which returns only once the wait is over.
    QTimer::singleShot(150, [&] {
        QWidget *okno = oknoOczekiwania();
        ASSERT_TRUE(okno);
        opis = okno->findChild<QLabel *>()->text();
        zdjecie = !kl::test::saveSnapshot(okno, QStringLiteral("rates/pobieranie-kursow")).isEmpty();
        okno->findChild<QPushButton *>(QStringLiteral("anuluj"))->click();
    });
    // The user's click came through the waiting loop; the service never answered.
    EXPECT_EQ(d->pobierzHTML(QStringLiteral("EUR"), QDate(2025, 1, 2)), Value(QString()));
    EXPECT_EQ(opis, QStringLiteral("Trwa pobieranie tabeli kursów średnich NBP na dzień 02.01.2025"));
    EXPECT_TRUE(zdjecie);
    QApplication::processEvents();
    EXPECT_EQ(oknoOczekiwania(), nullptr);
    // The worker outlives the cancelled call; it is released and waited for so that it does not
    // run on into the next test.
    d->zwolnij->signal();
    EXPECT_TRUE(WatekPobierania::czekajNaWszystkie(5s));
}
