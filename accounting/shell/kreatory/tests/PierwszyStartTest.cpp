/*
 * Runs the first-start dialog and checks its layout, the number showDialog() returns for each
 * choice, and whether the program was told to end. Because showDialog() does not return until the
 * dialog is closed, the button presses are queued first by uruchom() and played from inside the
 * dialog's loop. Pages opened by the manual button are read from otwarteStrony and end codes from
 * zakonczenia once the dialog has returned.
 */
#include "KreatoryFixture.h"

#include "accounting/shell/kreatory/PierwszyStart.h"
#include "suite/core/widgets/POLEOPISU.h"
#include "testsupport/Snapshot.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace kl::wertola::test {

class PierwszyStartTest : public KreatoryFixture {
protected:
    // Runs the dialog with the user's steps played once its loop runs.
    int uruchom(PierwszyStart &p, std::function<void()> kroki)
    {
        // A zero-delay timer can fire only from a running event loop. The steps must finish by
        // closing the dialog, since otherwise showDialog() does not return.
        QTimer::singleShot(0, [kroki] { kroki(); });
        return p.showDialog();
    }
    static void kliknij(kl::PrzyciskZIkona *przycisk)
    {
        // ASSERT_TRUE needs a void function, and on failure it leaves only this helper, not the
        // steps that called it.
        ASSERT_TRUE(przycisk);
        ASSERT_TRUE(przycisk->widget());
        przycisk->widget()->click();
    }
};

TEST_F(PierwszyStartTest, LaysOutTheWelcomeAndTheFourButtons)
{
    PierwszyStart p;
    ASSERT_TRUE(p.drawingArea());
    EXPECT_EQ(p.title(), QStringLiteral("Pierwszy start"));
    auto *opis = p.drawingArea()->findChild<kl::rdzen::POLEOPISU *>();
    ASSERT_TRUE(opis);
    EXPECT_FALSE(opis->editable());
    EXPECT_FALSE(opis->border());
    EXPECT_EQ(odDolu(opis), QRect(80, 45, 410, 175));
    const QString tekst = opis->PobierzDana();
    EXPECT_TRUE(
        tekst.startsWith(QStringLiteral("Witamy w programie Wertola!\r\n\r\nJeżeli po raz pierwszy")));
    EXPECT_TRUE(tekst.contains(QStringLiteral("przycisk \"Nowa firma\".\r\n\r\nJeżeli zainstalowałeś")));
    EXPECT_TRUE(tekst.endsWith(QStringLiteral("W tym celu naciśnij przycisk \"Instrukcja\".")));

    struct Oczekiwany {
        kl::PrzyciskZIkona *przycisk;
        QString podpis;
        QRect miejsce;
        int ikona;
    };
    // The row is spaced by 10: 10 + 112 = 122 and the next button starts at 132, and so on to 377
    // + 113 = 490, which is also the right edge of the text (80 + 410).
    const Oczekiwany oczekiwane[] = {
        {p.przyciskNowaFirma(), QStringLiteral("Nowa firma"), {10, 10, 112, 25}, 6},
        {p.przyciskMamArchiwum(), QStringLiteral("   Mam archiwum"), {132, 10, 113, 25}, 48},
        {p.przyciskInstrukcja(), QStringLiteral("Instrukcja"), {255, 10, 112, 25}, 49},
        {p.oPrzyciskZamknij.get(), QStringLiteral("Zamknij"), {377, 10, 113, 25}, 24},
    };
    for (const auto &o : oczekiwane) {
        ASSERT_TRUE(o.przycisk);
        EXPECT_EQ(o.przycisk->caption(), o.podpis);
        EXPECT_EQ(odDolu(o.przycisk->widget()), o.miejsce) << o.podpis.toStdString();
        EXPECT_EQ(o.przycisk->icon(), o.ikona);
    }
    // The dialog's own "Zamknij" is the only one: the base added none.
    EXPECT_EQ(przyciski(p.drawingArea(), QStringLiteral("Zamknij")).size(), 1u);
    kl::test::saveSnapshot(p.okno(), QStringLiteral("kreatory/pierwszy-start"));
    p.zamknij();
}

TEST_F(PierwszyStartTest, TheChoicesAreReturnedWithoutEndingTheProgram)
{
    {
        // The block destroys this dialog before the next one is built.
        PierwszyStart p;
        EXPECT_EQ(uruchom(p, [&] { kliknij(p.przyciskNowaFirma()); }), 1);
    }
    {
        PierwszyStart p;
        EXPECT_EQ(uruchom(p, [&] { kliknij(p.przyciskMamArchiwum()); }), 2);
    }
    EXPECT_TRUE(zakonczenia.empty());
}

TEST_F(PierwszyStartTest, TheManualLeavesTheDialogOpenAsOftenAsPressed)
{
    PierwszyStart p;
    const int wynik = uruchom(p, [&] {
        kliknij(p.przyciskInstrukcja());
        kliknij(p.przyciskInstrukcja());
        // Checked from inside the loop, because after showDialog() returns the result would
        // already be the 2 of the archive button.
        EXPECT_EQ(p.status(), 1);
        EXPECT_EQ(p.dialogResult, PierwszyStart::BezWyboru);
        kliknij(p.przyciskMamArchiwum());
    });
    EXPECT_EQ(wynik, 2);
    ASSERT_EQ(otwarteStrony.size(), 2);
    EXPECT_TRUE(otwarteStrony[0].endsWith(QStringLiteral("/index.html")));
    EXPECT_TRUE(zakonczenia.empty());
}

TEST_F(PierwszyStartTest, ClosingWithoutAChoiceEndsTheProgramWithOne)
{
    {
        PierwszyStart p;
        EXPECT_EQ(uruchom(p, [&] { kliknij(p.oPrzyciskZamknij.get()); }), PierwszyStart::BezWyboru);
    }
    {
        PierwszyStart p;
        const int wynik = uruchom(p, [&] {
            // sendEvent() delivers the close request before it returns, so this covers closing the
            // window without any button.
            QCloseEvent zamkniecie;
            QApplication::sendEvent(p.okno(), &zamkniecie);
        });
        EXPECT_EQ(wynik, PierwszyStart::BezWyboru);
    }
    // Each of the two dialogs adds one code 1, so neither way of closing ends the program twice.
    EXPECT_EQ(zakonczenia, (std::vector<int>{1, 1}));
}

} // namespace kl::wertola::test
