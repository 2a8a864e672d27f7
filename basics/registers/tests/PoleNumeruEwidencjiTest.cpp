// The register drop-down field: items per mode, selection by the key column
// and the read operations' defaults.

#include "FirmaZEwidencjami.h"

#include "basics/registers/PoleNumeruEwidencji.h"
#include "suite/core/widgets/PolozenieOdDolu.h"

#include <QComboBox>
#include <QWidget>

#include <gtest/gtest.h>

using namespace kl;
using kl::test::FirmaZEwidencjami;

namespace {

class PoleNumeruEwidencjiTest : public ::testing::Test {
protected:
    // The rows must exist before a test makes its field, because the field reads them at that
    // moment.
    void SetUp() override
    {
        firma.ewidencja(1, QStringLiteral("Główna"), true);
        // The blanks at the end are there to show that the item text is trimmed.
        firma.ewidencja(2, QStringLiteral("Sklep   "));
    }
    FirmaZEwidencjami firma;
};

// The item shown and the entry read back, in one line for comparing.
QString wybrane(const PoleNumeruEwidencji &p)
{
    // Positions count from 1, and 0 or less means that nothing is selected.
    if (p.dana() < 1)
        return QStringLiteral("(nic)");
    // Position 1 is element 0 of the lines.
    return p.linie().at(p.dana() - 1);
}

} // namespace

TEST_F(PoleNumeruEwidencjiTest, ShowModeOffersAllRegistersAndSelectsByTheNumberToShow)
{
    // The last argument turns on the show mode, which adds the entry for all registers and selects
    // by the number to show.
    PoleNumeruEwidencji p(nullptr, {100, 50}, {210, 20}, true);
    p.create();
    EXPECT_EQ(p.linie(),
              (QStringList{QStringLiteral("<Brak ewidencji>"), QStringLiteral("<Wszystkie ewidencje>"),
                           QStringLiteral("1 - Główna"), QStringLiteral("2 - Sklep")}));

    // In this mode the undefined value is a key of its own, that of all registers.
    p.ustawDana(Value());
    EXPECT_EQ(wybrane(p), QStringLiteral("<Wszystkie ewidencje>"));
    EXPECT_TRUE(p.pobierzDana().isUndefined());
    // Both special entries give working number 0; only the number to show, undefined here and 0
    // below, tells them apart.
    EXPECT_EQ(p.pobierzNumerEwidencji(), Value(0));
    EXPECT_TRUE(p.pobierzPokazNumerEwidencji().isUndefined());
    EXPECT_FALSE(p.domyslna());
    EXPECT_EQ(p.opis(), QStringLiteral("<Wszystkie ewidencje>"));

    p.ustawDana(Value(0));
    EXPECT_EQ(wybrane(p), QStringLiteral("<Brak ewidencji>"));
    EXPECT_EQ(p.pobierzDana(), Value(0));
    EXPECT_EQ(p.pobierzPokazNumerEwidencji(), Value(0));

    p.ustawDana(Value(2));
    EXPECT_EQ(wybrane(p), QStringLiteral("2 - Sklep"));
    // The description keeps its blanks; only the item text loses them.
    EXPECT_EQ(p.opis(), QStringLiteral("Sklep").leftJustified(20));
    EXPECT_EQ(p.pobierzNumerEwidencji(), Value(2));
    p.ustawDana(Value(1));
    // Register 1 is the one stored with DOMYSLNA true.
    EXPECT_TRUE(p.domyslna());

    // A number that no entry has leaves the selection as it was.
    p.ustawDana(Value(9));
    EXPECT_EQ(wybrane(p), QStringLiteral("1 - Główna"));
}

TEST_F(PoleNumeruEwidencjiTest, PlainModeOffersNoAllRegistersEntry)
{
    // Without the last argument the field is in plain mode.
    PoleNumeruEwidencji p(nullptr, {100, 50}, {210, 20});
    p.create();
    EXPECT_EQ(p.linie(), (QStringList{QStringLiteral("<Brak ewidencji>"), QStringLiteral("1 - Główna"),
                                      QStringLiteral("2 - Sklep")}));
    p.ustawDana(Value(2));
    EXPECT_EQ(p.pobierzDana(), Value(2));
    // The empty value is no key of the plain mode: nothing new is selected.
    p.ustawDana(Value());
    EXPECT_EQ(wybrane(p), QStringLiteral("2 - Sklep"));
    p.ustawDana(Value(0));
    EXPECT_EQ(wybrane(p), QStringLiteral("<Brak ewidencji>"));
    EXPECT_EQ(p.pobierzDana(), Value(0));
}

TEST_F(PoleNumeruEwidencjiTest, RegistersNotInUseGiveOneEntrySelectedByEachModesKey)
{
    Ewidencje::EwidencjeAktywne = false;
    PoleNumeruEwidencji pokaz(nullptr, {}, {210, 20}, true);
    pokaz.create();
    // The base class's method takes a position, not a key. Clearing the selection first shows
    // whether the next call really finds the entry, since an unknown key would leave the old one
    // selected.
    pokaz.PoleZwijane::ustawDana(0);
    pokaz.ustawDana(Value());
    EXPECT_EQ(pokaz.linie(), QStringList{QStringLiteral("<Brak ewidencji/Wszystkie ewidencje>")});
    EXPECT_EQ(pokaz.dana(), 1);
    // The single entry stands for both meanings but carries one key per mode: undefined when
    // showing.
    EXPECT_TRUE(pokaz.pobierzDana().isUndefined());
    pokaz.PoleZwijane::ustawDana(0);
    pokaz.ustawDana(Value(0));
    // 0 is not the key of this mode, so the cleared selection stays.
    EXPECT_EQ(pokaz.dana(), 0);

    PoleNumeruEwidencji zwykle(nullptr, {}, {210, 20});
    zwykle.create();
    zwykle.PoleZwijane::ustawDana(0);
    zwykle.ustawDana(Value(0));
    // In plain mode it is the other way round: 0 finds the entry and the undefined value does not.
    EXPECT_EQ(zwykle.dana(), 1);
    EXPECT_EQ(zwykle.pobierzDana(), Value(0));
    zwykle.PoleZwijane::ustawDana(0);
    zwykle.ustawDana(Value());
    EXPECT_EQ(zwykle.dana(), 0);
}

TEST_F(PoleNumeruEwidencjiTest, NothingSelectedReadsAsNoRegister)
{
    PoleNumeruEwidencji p(nullptr, {}, {210, 20}, true);
    p.create();
    // Position 0 takes away any selection, so the reads below have no entry to rely on.
    p.PoleZwijane::ustawDana(0);
    EXPECT_EQ(p.pobierzDana(), Value(0));
    EXPECT_EQ(p.pobierzNumerEwidencji(), Value(0));
    // No register, not all registers.
    EXPECT_EQ(p.pobierzPokazNumerEwidencji(), Value(0));
    EXPECT_FALSE(p.domyslna());
    EXPECT_EQ(p.opis(), QString());
}

TEST_F(PoleNumeruEwidencjiTest, EntriesAreReadOnceWhenTheFieldIsMade)
{
    PoleNumeruEwidencji p(nullptr, {}, {210, 20});
    // Added between the constructor and create, to show which of the two reads the table.
    firma.ewidencja(3, QStringLiteral("Nowa"));
    p.create();
    // No register plus the two registers of SetUp; the third came too late.
    EXPECT_EQ(p.linie().size(), 3);
    PoleNumeruEwidencji pozniej(nullptr, {}, {210, 20});
    // A field made afterwards has it, even before create is called.
    EXPECT_EQ(pozniej.ewidencje().size(), 4);
}

TEST_F(PoleNumeruEwidencjiTest, RoomForTheListIsKeptBelowTheFieldWhoseTopStays)
{
    QWidget obszar;
    obszar.resize(340, 80);
    PoleNumeruEwidencji p(&obszar, {100, 50}, {210, 20}, true);
    // The list gets 180 below the field: 50 - 180 = -130, and the height grows from 20 to 200. The
    // top stays at 50 + 20 = -130 + 200 = 70 above the area's bottom.
    EXPECT_EQ(p.polozenie(), QPoint(100, -130));
    EXPECT_EQ(p.rozmiar(), QSize(210, 200));
    p.create();
    ASSERT_NE(p.widget(), nullptr);
    // The control itself is the field: 20 high, its bottom 50 above the area's.
    EXPECT_EQ(polozenieOdDolu(p.widget()), QPoint(100, 50));
    // Widget coordinates count from the top: 80 - 50 - 20 = 10.
    EXPECT_EQ(p.widget()->geometry(), QRect(100, 10, 210, 20));
    EXPECT_EQ(p.widget()->count(), 4);
    p.ustawDana(Value(2));
    EXPECT_EQ(p.widget()->currentText(), QStringLiteral("2 - Sklep"));
    // The user's choice is what the field reads.
    p.widget()->setCurrentIndex(1);
    EXPECT_TRUE(p.pobierzPokazNumerEwidencji().isUndefined());
}
