/*
 * Checks how one form stores and reads its values when no page is open. Content is kept as text: P
 * and NZero format a number with the decimals of the position, T stores what it is given, and W
 * turns the text back into a number and applies the cap. The tests therefore look at both the text
 * and the number. OgrInfo and RadioButton build on these stored values.
 */
#include "TestoweFormularze.h"

#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "suite/functions/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// The parse result is dereferenced unchecked, so pass only valid number literals.
Decimal d(const char *t)
{
    return *Decimal::parse(std::string_view(t));
}

// Position 1 has 2 decimals, position 4 none; position 2 three sub-fields.
class Wartosci : public ::testing::Test {
protected:
    ProfilTestowy profil;
    FormularzZestawienie z;
    // Declared last, because it is built with a pointer to z and must be destroyed before it.
    FormularzDane fd{&z, 1, QStringLiteral("PIT37"), 1, QString()};
};

} // namespace

TEST_F(Wartosci, NumbersAreStoredWithTheSubFieldsDecimals)
{
    struct Przypadek {
        int pozycja;
        const char *liczba;
        const char *tekst;
        const char *tekstNZero;
    } przypadki[] = {
        {1, "7", "7.00", "7.00"},
        {4, "7", "7", "7"},
        {1, "-12.5", "-12.50", "0.00"},
        {4, "-3", "-3", "0"},
        {1, "1234567.891", "1234567.89", "1234567.89"},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.liczba);
        // P keeps the sign, while NZero replaces a negative number with zero: -12.5 in position 1
        // becomes "-12.50" through P and "0.00" through NZero.
        fd.P(p.pozycja, d(p.liczba));
        EXPECT_EQ(fd.Pole(p.pozycja), QString::fromLatin1(p.tekst));
        EXPECT_EQ(fd.W(p.pozycja), d(p.tekst));
        fd.NZero(p.pozycja, d(p.liczba));
        EXPECT_EQ(fd.Pole(p.pozycja), QString::fromLatin1(p.tekstNZero));
    }
}

TEST_F(Wartosci, CapLimitsTheReadValueButNotTheContent)
{
    // The stored 150 stays as it is; the cap of 100 is applied when W or the visible text is read,
    // and WNOgr passes it by. The cap outlasts the next write, but 50 lies below it and is read
    // unchanged.
    fd.P(1, Decimal(150));
    fd.Ogr(1, Decimal(100));
    EXPECT_EQ(fd.aPole[0][0].cOgraniczenie, QStringLiteral("100.00"));
    EXPECT_EQ(fd.W(1), Decimal(100));
    EXPECT_EQ(fd.WNOgr(1), Decimal(150));
    EXPECT_EQ(fd.aPole[0][0].ZawartoscWidoczna(), QStringLiteral("100.00"));
    fd.P(1, Decimal(50));
    EXPECT_EQ(fd.W(1), Decimal(50));
    EXPECT_EQ(fd.aPole[0][0].ZawartoscWidoczna(), QStringLiteral("50.00"));

    // The cap is only an upper limit: with no content the value is 0, not 100.
    fd.T(1, QString());
    EXPECT_EQ(fd.W(1), Decimal(0));

    fd.P(5, Decimal(30));
    // A negative cap is stored as zero, so the capped value is 0 and not -5.
    fd.Ogr(5, Decimal(-5));
    EXPECT_EQ(fd.aPole[4][0].cOgraniczenie, QStringLiteral("0.00"));
    EXPECT_EQ(fd.W(5), Decimal(0));
    EXPECT_EQ(fd.WNOgr(5), Decimal(30));
}

TEST_F(Wartosci, ReadsOutsideTheDeclaredRangeGiveZero)
{
    // Sub-fields count from 1 and position 2 has three, so 0 and 4 are both outside. The form has
    // ten positions, which puts 11 just past the end.
    fd.TSub(2, 3, QStringLiteral("9"));
    EXPECT_EQ(fd.WSub(2, 3), Decimal(9));
    EXPECT_EQ(fd.WSub(2, 4), Decimal(0));
    EXPECT_EQ(fd.WSub(2, 0), Decimal(0));
    EXPECT_EQ(fd.W(0), Decimal(0));
    EXPECT_EQ(fd.W(11), Decimal(0));
    EXPECT_EQ(fd.WNOgrSub(11, 1), Decimal(0));
    // Writers ignore an address the form did not declare.
    fd.PSub(2, 4, Decimal(1));
    fd.T(11, QStringLiteral("x"));
    EXPECT_EQ(fd.PoleLiczbaSub(2), 3);
}

TEST_F(Wartosci, TextsAndDatesAreStoredAsGivenAndReadByTheirLeadingNumber)
{
    // A date is stored as day, month and year without separators; read as a number, it loses the
    // leading zero.
    fd.T(6, QDate(2024, 3, 5));
    EXPECT_EQ(fd.Pole(6), QStringLiteral("05032024"));
    EXPECT_EQ(fd.W(6), Decimal(5032024));
    // Leading spaces are skipped and reading stops at the first character that cannot belong to
    // the number.
    fd.T(6, QStringLiteral("  3 szt."));
    EXPECT_EQ(fd.Pole(6), QStringLiteral("  3 szt."));
    EXPECT_EQ(fd.W(6), Decimal(3));
    fd.T(6, QStringLiteral("12.50"));
    EXPECT_EQ(fd.W(6), d("12.5"));
    fd.T(6, QStringLiteral("abc"));
    EXPECT_EQ(fd.W(6), Decimal(0));
}

TEST_F(Wartosci, CapNoticeOnlyAboveTheRoundedLimitAndWhileSwitchedOn)
{
    ScriptedDialogs dialogs;
    const QString tekst = QStringLiteral("Ulga przekracza limit 11340 zł.");
    fd.P(1, d("11340.00"));
    // A value equal to the limit is not above it, so nothing is shown.
    fd.OgrInfo(1, Decimal(11340), tekst);
    EXPECT_TRUE(dialogs.shown().empty());
    fd.P(1, d("11340.01"));
    fd.OgrInfo(1, d("11340.004"), tekst); // the limit is rounded to grosze first
    EXPECT_EQ(dialogs.texts(DialogKind::Notice),
              QStringList{tekst + QStringLiteral("\r\n\r\nInformację tę możesz wyłączyć w menu Opcje.")});
    EXPECT_EQ(fd.Pole(1), QStringLiteral("11340.01")); // informs only

    fd.Ogr(1, Decimal(11340));
    fd.OgrInfo(1, Decimal(11340), tekst); // already capped: read value equals the limit
    EXPECT_EQ(dialogs.shown().size(), 1u);

    POKAZUJ_INFORMACJE() = false;
    // 20000 is far above the limit, so only the switch can hold the notice back. The switch is
    // global and is turned on again for the tests that follow.
    fd.P(7, Decimal(20000));
    fd.OgrInfo(7, Decimal(11340), tekst);
    POKAZUJ_INFORMACJE() = true;
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

TEST_F(Wartosci, RadioButtonKeepsExactlyOneOptionTicked)
{
    const auto stan = [this] { return fd.PoleWszystkie(3); };
    fd.TSub(3, 1, QStringLiteral("1"));
    fd.TSub(3, 2, QStringLiteral("1")); // the user ticks option 2
    // The second and third arguments name the position and sub-field just changed. As they lie in
    // this group, option 2 stays ticked and option 1 is set to 0.
    fd.RadioButton(3, 3, 2);
    EXPECT_EQ(stan(), QStringLiteral("0 1"));

    fd.TSub(3, 2, QStringLiteral("0")); // a click on the ticked option
    // The click has cleared option 2, and the call ticks it again, so a click cannot leave the
    // group empty.
    fd.RadioButton(3, 3, 2);
    EXPECT_EQ(stan(), QStringLiteral("0 1"));

    fd.TSub(3, 1, QString());
    fd.TSub(3, 2, QString());
    // Nothing is ticked, so the first option is chosen. Option 2 stays empty and adds nothing to
    // the joined text.
    fd.RadioButton(3, 0, 1); // full recalculation of an empty group
    EXPECT_EQ(stan(), QStringLiteral("1"));

    fd.TSub(3, 2, QStringLiteral("1"));
    fd.RadioButton(3, 5, 1); // a change elsewhere leaves a ticked group alone
    EXPECT_EQ(stan(), QStringLiteral("1 1"));

    // Three options, the count given: ticking the third clears the others.
    fd.TSub(2, 1, QStringLiteral("1"));
    fd.TSub(2, 3, QStringLiteral("1"));
    fd.RadioButton(2, 2, 3, 3);
    EXPECT_EQ(fd.PoleWszystkie(2), QStringLiteral("0 0 1"));
}
