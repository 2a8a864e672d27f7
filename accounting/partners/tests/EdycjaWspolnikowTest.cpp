/*
 * Drives the owner editor through its input fields and zapisz, without running the window modally.
 * One test follows a record from append to edit, the other collects the refusals through scripted
 * dialogs. DaneFirmy::iloscWspolnikow shows from outside the editor how many rows were really
 * stored.
 */
#include "accounting/partners/EdycjaWspolnikow.h"
#include "accounting/company/DaneFirmy.h"
#include "accounting/company/tests/FirmaTestowa.h"
#include "suite/functions/ScriptedDialogs.h"

#include <QLineEdit>
#include <QWidget>

using namespace kl;
using namespace kl::wertola;
using namespace kl::wertola::test;

using EdycjaWspolnikowTest = FirmaTestowa;

// The first editor starts without a number and receives 1 on saving. The second is opened with
// that number, so saving the changed first name must leave the count at 1.
TEST_F(EdycjaWspolnikowTest, ANewOwnerIsAppendedAndEditedAgainByNumber)
{
    otworz(2025);
    qint64 numer = 0;
    {
        EdycjaWspolnikow e(QStringLiteral("Firma [Nowe dane właściciela]"));
        EXPECT_EQ(e.okno()->windowTitle(), QStringLiteral("Firma [Nowe dane właściciela]"));
        e.poleNazwiska()->setText(QStringLiteral("Kowalski"));
        e.poleImienia()->setText(QStringLiteral("Jan"));
        e.polePesel()->setText(QStringLiteral("44051401458"));
        ASSERT_TRUE(e.zapisz());
        EXPECT_EQ(e.status(), 0);
        numer = e.numerRekordu();
    }
    EXPECT_EQ(numer, 1);
    EXPECT_EQ(DaneFirmy::iloscWspolnikow(), 1);

    EdycjaWspolnikow e(QStringLiteral("Właściciel"), numer);
    EXPECT_EQ(e.poleNazwiska()->text(), QStringLiteral("Kowalski"));
    EXPECT_EQ(e.polePesel()->text(), QStringLiteral("44051401458"));
    e.poleImienia()->setText(QStringLiteral("Janusz"));
    ASSERT_TRUE(e.zapisz());
    EXPECT_EQ(DaneFirmy::iloscWspolnikow(), 1);
}

TEST_F(EdycjaWspolnikowTest, ANameIsRequiredAndWrongIdentifiersAreRefused)
{
    otworz(2025);
    ScriptedDialogs dialogi;
    EdycjaWspolnikow e(QStringLiteral("Właściciel"));
    e.poleNazwiska()->setText(QStringLiteral("Kowalski"));
    EXPECT_FALSE(e.zapisz());
    e.poleImienia()->setText(QStringLiteral("Jan"));
    // The weighted sum of the first ten digits is 102, so the check digit must be 8 and the 9
    // given here is wrong.
    e.polePesel()->setText(QStringLiteral("44051401459"));
    EXPECT_FALSE(e.zapisz());
    // PESEL is checked before NIP, so it has to be cleared for the NIP check to be reached.
    e.polePesel()->clear();
    // The weighted sum is 230, which leaves 10 when divided by 11; no single check digit can match
    // that.
    e.poleNip()->setText(QStringLiteral("1234567890"));
    EXPECT_FALSE(e.zapisz());
    const QStringList bledy = dialogi.texts(DialogKind::Failure);
    ASSERT_EQ(bledy.size(), 3);
    EXPECT_TRUE(bledy[0].startsWith(QStringLiteral("Nie podano nazwiska lub imienia właściciela.")));
    EXPECT_TRUE(bledy[1].startsWith(QStringLiteral("Numer PESEL właściciela jest niepoprawny.")));
    EXPECT_TRUE(bledy[2].startsWith(QStringLiteral("Numer NIP właściciela jest niepoprawny.")));
    EXPECT_EQ(DaneFirmy::iloscWspolnikow(), 0);
}
