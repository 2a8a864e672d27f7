/*
 * Checks the waiting and progress windows through their real child widgets, found by type or
 * object name, as well as through their own getters. The count of open windows covers the whole
 * process, so it is compared with a value read at the start and not with zero. The switch that
 * turns windows off is static too, so the test that uses it turns windows back on for the tests
 * that follow.
 */
#include "runtime/net/Sygnal.h"
#include "suite/core/waiting/OKNOPOSTEPU.h"
#include "suite/core/waiting/OknoOczekiwania.h"
#include "testsupport/Snapshot.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

using namespace kl;

TEST(OknoOczekiwaniaTest, ShowsTheTextAndCancelSetsTheLastSignal)
{
    const int przed = OknoOczekiwania::otwarte();
    // Two signals, so that the click can show which one the button holds: the one given last is
    // set and the first stays untouched.
    auto pierwszy = std::make_shared<Sygnal>();
    auto drugi = std::make_shared<Sygnal>();
    OknoOczekiwania okno(QStringLiteral("Trwa pobieranie tabeli kursów średnich NBP na dzień 02.01.2025"),
                         pierwszy);
    EXPECT_EQ(OknoOczekiwania::otwarte(), przed + 1);
    ASSERT_TRUE(okno.widget());
    EXPECT_TRUE(okno.widget()->isVisible());
    okno.ustawOpis(QStringLiteral("Trwa pobieranie tabeli kursów EBC na dzień 03.01.2025"));
    EXPECT_EQ(okno.widget()->findChild<QLabel *>()->text(),
              QStringLiteral("Trwa pobieranie tabeli kursów EBC na dzień 03.01.2025"));
    okno.ustawAnuluj(drugi);
    okno.odswiez();
    EXPECT_FALSE(kl::test::saveSnapshot(okno.widget(), QStringLiteral("waiting/okno-oczekiwania")).isEmpty());

    auto *anuluj = okno.widget()->findChild<QPushButton *>(QStringLiteral("anuluj"));
    ASSERT_TRUE(anuluj);
    EXPECT_EQ(anuluj->text(), QStringLiteral("Anuluj"));
    anuluj->click();
    EXPECT_TRUE(drugi->ustawiony());
    EXPECT_FALSE(pierwszy->ustawiony());

    okno.destroy();
    EXPECT_TRUE(okno.zamkniete());
    EXPECT_EQ(OknoOczekiwania::otwarte(), przed);
    // A second destroy must not lower the count again.
    okno.destroy();
    EXPECT_EQ(OknoOczekiwania::otwarte(), przed);
}

TEST(OknoOczekiwaniaTest, WithoutWindowsItOnlyKeepsItsState)
{
    OknoOczekiwania::ustawBezOkien(true);
    auto s = std::make_shared<Sygnal>();
    {
        OknoOczekiwania okno(QStringLiteral("opis"), s);
        EXPECT_EQ(okno.widget(), nullptr);
        EXPECT_EQ(okno.opis(), QStringLiteral("opis"));
        // Cancelling works on the kept state, with no button to click.
        okno.anuluj();
        EXPECT_TRUE(s->ustawiony());
        OKNOPOSTEPU postep(2, QStringLiteral("Liczę"));
        EXPECT_EQ(postep.widget(), nullptr);
        postep.zrob();
        EXPECT_EQ(postep.zrobione(), 1);
    }
    OknoOczekiwania::ustawBezOkien(false);
    // A window with no signal has nothing to cancel.
    OknoOczekiwania bez;
    // Nothing to check afterwards: the call only has to return.
    bez.anuluj();
}

TEST(OknoPostepuTest, CountsStepsUpToTheLast)
{
    OKNOPOSTEPU postep(3, QStringLiteral("Przeliczanie kursów"));
    ASSERT_TRUE(postep.widget());
    auto *pasek = postep.widget()->findChild<QProgressBar *>();
    ASSERT_TRUE(pasek);
    // Five calls against three steps: the count and the bar both stop at 3.
    for (int i = 0; i < 5; ++i)
        postep.zrob();
    EXPECT_EQ(postep.zrobione(), 3);
    EXPECT_EQ(pasek->value(), 3);
    EXPECT_FALSE(kl::test::saveSnapshot(postep.widget(), QStringLiteral("waiting/okno-postepu")).isEmpty());
    postep.destroy();
    EXPECT_TRUE(postep.zamkniete());
}
