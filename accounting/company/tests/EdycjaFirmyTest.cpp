/*
 * Drives the company editor without user input against a firm folder made for each test. Fields
 * are set through the accessors and zapisz() is called directly, in place of a click; the result
 * is then read back through DaneFirmy, so the checks cover the stored row and not just the form.
 */
#include "FirmaTestowa.h"

#include "accounting/company/EdycjaFirmy.h"
#include "suite/functions/ScriptedDialogs.h"
#include "testsupport/Snapshot.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QWidget>

using namespace kl;
using namespace kl::wertola;
using namespace kl::wertola::test;

using EdycjaFirmyTest = FirmaTestowa;

TEST_F(EdycjaFirmyTest, TheDataAreWrittenToTheYearsRowAndReadBack)
{
    otworz(2025);
    {
        EdycjaFirmy e;
        ASSERT_EQ(e.status(), 1);
        EXPECT_EQ(e.okno()->windowTitle(), QStringLiteral("Dane firmy"));
        e.poleNazwy()->setText(QStringLiteral("Zakład Stolarski"));
        e.polePelnejNazwy()->setText(QStringLiteral("Zakład Stolarski Jan Kowalski"));
        // A right number: the weighted sum of its first nine digits is 127, and 127 mod 11 is 6,
        // the last digit.
        e.poleNip()->setText(QStringLiteral("526-000-12-46"));
        e.poleFormy()->setCurrentIndex(0);
        kl::test::saveSnapshot(e.okno(), QStringLiteral("wertola/edycja-firmy"));
        ASSERT_TRUE(e.zapisz());
        // The window is hidden by the save but lives until e leaves the block.
        EXPECT_EQ(e.status(), 0);
    }
    DaneFirmy d;
    ASSERT_TRUE(DaneFirmy::wczytaj(d));
    EXPECT_EQ(d.nazwa, QStringLiteral("Zakład Stolarski"));
    EXPECT_EQ(d.pelnaNazwa, QStringLiteral("Zakład Stolarski Jan Kowalski"));
    EXPECT_TRUE(d.osobaFizyczna());

    // A second edit changes the same row.
    {
        EdycjaFirmy e;
        // The constructor has filled the form from the stored row, so this save changes the legal
        // form and keeps the name.
        EXPECT_EQ(e.poleNazwy()->text(), QStringLiteral("Zakład Stolarski"));
        e.poleFormy()->setCurrentIndex(1);
        ASSERT_TRUE(e.zapisz());
    }
    ASSERT_TRUE(DaneFirmy::wczytaj(d));
    EXPECT_FALSE(d.osobaFizyczna());
    EXPECT_EQ(d.formaPrawna, QStringLiteral("P"));
}

TEST_F(EdycjaFirmyTest, ANameIsRequiredAndAWrongNipIsRefused)
{
    otworz(2025);
    // Must exist before the first refused save, as it collects the failure messages that are
    // counted below.
    ScriptedDialogs dialogi;
    EdycjaFirmy e(QStringLiteral("Tworzenie nowej firmy"));
    EXPECT_EQ(e.okno()->windowTitle(), QStringLiteral("Tworzenie nowej firmy"));
    EXPECT_FALSE(e.zapisz());
    e.poleNazwy()->setText(QStringLiteral("Firma"));
    // The weighted sum is 230, and 230 mod 11 is 10, which no single check digit can match.
    e.poleNip()->setText(QStringLiteral("1234567890"));
    EXPECT_FALSE(e.zapisz());
    ASSERT_EQ(dialogi.texts(DialogKind::Failure).size(), 2);
    EXPECT_TRUE(dialogi.texts(DialogKind::Failure)[0].startsWith(QStringLiteral("Nie podano nazwy firmy.")));
    EXPECT_TRUE(dialogi.texts(DialogKind::Failure)[1].startsWith(
        QStringLiteral("Numer NIP firmy jest niepoprawny.")));
    // A refused save leaves the window open, so the user can correct the fields.
    EXPECT_EQ(e.status(), 1);
    DaneFirmy d;
    // Reading succeeds with empty data when the year has no row, so the empty name shows that
    // neither attempt wrote one.
    ASSERT_TRUE(DaneFirmy::wczytaj(d));
    EXPECT_TRUE(d.nazwa.isEmpty());
}

TEST_F(EdycjaFirmyTest, OwnersAreCountedWithoutMakingTheirTable)
{
    otworz(2025);
    EXPECT_EQ(DaneFirmy::iloscWspolnikow(), 0);
    // The year's folder exists but holds no owner table, so this checks that counting did not
    // create one.
    EXPECT_FALSE(QFileInfo::exists(publiczne().KatalogDanych + QStringLiteral("wspolnik.dbf")));
}
