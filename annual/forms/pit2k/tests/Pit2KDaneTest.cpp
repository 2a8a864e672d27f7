// The PIT-2K value store and its rules: the positions and their page
// fields, the two persons kept in step with the set both ways, the
// identifier checks, and the defaults and year bounds of section B.
#include "annual/forms/pit2k/Pit2K.h"
#include "annual/forms/pit2k/tests/ZestawPit2K.h"

#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/tests/ZainstalowanyProfil.h"
#include "annual/shell/startup/HakiProgramu.h"
#include "suite/functions/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// Keeps the order in which the messages were shown. Comparing the whole list makes an unexpected
// extra message fail the test too.
QStringList teksty(const ScriptedDialogs &d)
{
    QStringList w;
    for (const ShownDialog &s : d.shown())
        w << s.text;
    return w;
}

class Pit2KDaneTest : public ::testing::Test {
protected:
    void TearDown() override { oAktywneZestawienie().reset(); }
    ZainstalowanyProfil profil{2024};
    // Catches the messages of the test. Where a test declares another ScriptedDialogs, later
    // messages are looked for in that one.
    ScriptedDialogs dialogi;
};

} // namespace

// The counter pole runs on across the positions, so the page fields must follow one another
// without gap or repeat: 3 + 3 + 6 + 4 + 7 = 23 fields, which leaves the counter at 24.
TEST_F(Pit2KDaneTest, ThePositionsAndTheirPageFields)
{
    ZestawPit2K zestaw;
    const FormularzDane &fd = zestaw.fd();
    // Empty because the statement belongs to the set and not to one person.
    EXPECT_FALSE(fd.nSklada);
    EXPECT_EQ(fd.cFormularz, QStringLiteral("PIT2K"));
    ASSERT_EQ(fd.aPole.size(), 38u);
    // Sub-field counts of positions 1 to 16; the rest hold none.
    const int subPola[] = {3, 3, 1, 1, 1, 1, 1, 1, 4, 1, 1, 1, 1, 1, 1, 1};
    int pole = 1;
    for (int p = 1; p <= 38; ++p) {
        const auto &sub = fd.aPole[size_t(p - 1)];
        const size_t ile = p <= 16 ? size_t(subPola[p - 1]) : 0;
        ASSERT_EQ(sub.size(), ile) << p;
        for (const FormularzDanePole &s : sub) {
            EXPECT_EQ(s.nStrona, 1) << p;
            EXPECT_EQ(s.nPole, pole++) << p;
            EXPECT_EQ(s.nIlMPPrzecinku, 2) << p;
            EXPECT_EQ(s.nSumator, 0) << p;
        }
    }
    EXPECT_EQ(pole, 24);
    EXPECT_TRUE(fd.bOblicz);
    EXPECT_TRUE(fd.bUruchom);
    EXPECT_TRUE(dialogi.shown().empty());
}

// Positions 3, 7 and 16 are edited but Oblicz is run for 16 alone, which shows that a pass for one
// position carries the others back to the set as well.
TEST_F(Pit2KDaneTest, AWholePassTakesBothPersonsFromTheSetAndAnEditGivesThemBack)
{
    ZestawPit2K zestaw;
    FormularzZestawienie &z = *zestaw.z;
    z.aDaneOsobowe[1][26] = QStringLiteral("Jan Pełnomocnik");
    // The PIT/D bound to the spouse changes nothing of who is where.
    z.nPitDKogo = 2;
    FormularzDane &fd = zestaw.fd();
    fd.Oblicz();
    EXPECT_EQ(fd.KtoSklada(), 2);
    // In the first sub-field 0 chooses the NIP, held in sub-field 2, and 1 the PESEL, held in
    // sub-field 3.
    EXPECT_EQ(fd.Pole(1, 1), QStringLiteral("0"));
    EXPECT_EQ(fd.Pole(1, 2), kNipPodatnika);
    EXPECT_EQ(fd.Pole(3), QStringLiteral("Wiśniewska"));
    EXPECT_EQ(fd.Pole(4), QStringLiteral("Łucja"));
    EXPECT_EQ(fd.Pole(2, 1), QStringLiteral("1"));
    EXPECT_EQ(fd.Pole(2, 3), kPeselMalzonka);
    EXPECT_EQ(fd.Pole(6), QStringLiteral("Wiśniewski"));
    EXPECT_EQ(fd.Pole(7), QStringLiteral("Żelisław"));
    EXPECT_EQ(fd.Pole(8), QStringLiteral("15051982"));
    EXPECT_EQ(fd.Pole(16), QStringLiteral("Jan Pełnomocnik"));

    fd.T(3, QStringLiteral("Kowalska"));
    fd.T(7, QStringLiteral("Bożydar"));
    fd.T(16, QStringLiteral("Anna Zastępczyni"));
    fd.Oblicz(16);
    EXPECT_EQ(z.aDaneOsobowe[1][3], QStringLiteral("Kowalska"));
    EXPECT_EQ(z.aDaneOsobowe[2][4], QStringLiteral("Bożydar"));
    EXPECT_EQ(z.aDaneOsobowe[1][26], QStringLiteral("Anna Zastępczyni"));
    // The representative is kept with person 1 alone, even in a joint set.
    EXPECT_EQ(z.aDaneOsobowe[2][26], QString());
    EXPECT_EQ(z.aDaneOsobowe[2][13], kPeselMalzonka);
    EXPECT_TRUE(dialogi.shown().empty());
}

// The set holds the husband's data throughout; with nSklada = 1 they are neither copied into the
// positions nor overwritten from them.
TEST_F(Pit2KDaneTest, ASinglePersonsSetLeavesTheSpouseAlone)
{
    ZestawPit2K zestaw(1);
    FormularzZestawienie &z = *zestaw.z;
    FormularzDane &fd = zestaw.fd();
    fd.Oblicz();
    EXPECT_EQ(fd.Pole(3), QStringLiteral("Wiśniewska"));
    for (int p : {6, 7, 8})
        EXPECT_EQ(fd.Pole(p), QString()) << p;
    EXPECT_EQ(fd.Pole(2, 3), QString());

    // Typed in anyway (expert mode), nothing reaches the spouse's data and a
    // faulty spouse's NIP is not checked.
    fd.TSub(2, 1, QStringLiteral("0"));
    fd.TSub(2, 2, QStringLiteral("12345"));
    fd.T(6, QStringLiteral("Obcy"));
    // In a joint set this same edit reports 12345 as too short.
    fd.Oblicz(2, 2);
    fd.Oblicz(6);
    EXPECT_EQ(z.aDaneOsobowe[2][3], QStringLiteral("Wiśniewski"));
    EXPECT_EQ(z.aDaneOsobowe[2][1], QString());
    EXPECT_TRUE(dialogi.shown().empty());
}

// An edit of the PESEL or of the choice sets the date first and checks afterwards, so the wrong
// 02021980 is replaced without a message. An edit of the date itself only checks: the mismatch is
// reported and the typed date stays.
TEST_F(Pit2KDaneTest, APeselGivesTheBirthDateAndIsChecked)
{
    ZestawPit2K zestaw;
    FormularzZestawienie &z = *zestaw.z;
    FormularzDane &fd = zestaw.fd();
    fd.Oblicz();
    // Typed while the NIP is chosen, the PESEL still gives the date.
    fd.TSub(1, 3, kPeselPodatnika);
    fd.Oblicz(1, 3);
    EXPECT_EQ(fd.Pole(5), QStringLiteral("01021980"));
    EXPECT_EQ(z.aDaneOsobowe[1][8], QStringLiteral("01021980"));
    EXPECT_EQ(z.aDaneOsobowe[1][13], kPeselPodatnika);
    EXPECT_TRUE(dialogi.shown().empty());

    // Choosing the PESEL takes the date from it again, then checks it.
    fd.T(5, QStringLiteral("02021980"));
    fd.TSub(1, 1, QStringLiteral("1"));
    fd.Oblicz(1, 1);
    EXPECT_EQ(fd.Pole(5), QStringLiteral("01021980"));
    EXPECT_EQ(z.aDaneOsobowe[1][14], QStringLiteral("1"));
    EXPECT_TRUE(dialogi.shown().empty());

    // A birth date edited against the PESEL is reported and kept.
    fd.T(5, QStringLiteral("03021980"));
    fd.Oblicz(5);
    EXPECT_EQ(teksty(dialogi),
              QStringList{QStringLiteral(
                  "Wprowadzony numer PESEL jest nieprawidłowy.\r\n\r\nWprowadzona data urodzenia "
                  "różni się od daty wynikającej z numeru PESEL.")});
    EXPECT_EQ(fd.Pole(5), QStringLiteral("03021980"));
    EXPECT_EQ(z.aDaneOsobowe[1][8], QStringLiteral("03021980"));

    // The spouse's PESEL with a wrong check digit, on the spouse's edit.
    ScriptedDialogs d;
    // For 8205151234 the repeated weights 1, 3, 7, 9 give the sum 115, so the check digit is 5 and
    // the 6 is wrong. The date digits are intact, hence a single message.
    fd.TSub(2, 3, QStringLiteral("82051512346"));
    fd.Oblicz(2, 3);
    EXPECT_EQ(fd.Pole(8), QStringLiteral("15051982"));
    EXPECT_EQ(teksty(d),
              QStringList{QStringLiteral(
                  "Wprowadzony numer PESEL jest nieprawidłowy.\r\n\r\nNieprawidłowa suma kontrolna.")});
}

// A number of the wrong length gets the length message alone. For 123456321 the weights 6, 5, 7,
// 2, 3, 4, 5, 6, 7 give 118, which leaves 8 when divided by 11, so a final 9 fails. An empty NIP
// is not reported, and whatever was typed reaches the set.
TEST_F(Pit2KDaneTest, AFaultyNipIsReportedOnItsOwnEditAndKept)
{
    ZestawPit2K zestaw;
    FormularzDane &fd = zestaw.fd();
    fd.Oblicz();
    struct Przypadek {
        int pozycja;
        const char *nip;
        QStringList komunikaty;
    };
    const Przypadek przypadki[] = {
        {1, "12345", {"Wprowadzony NIP jest nieprawidłowy.\r\n\r\nWymagane 10 cyfr."}},
        {1, "1234563219", {"Wprowadzony numer NIP jest nieprawidłowy.\r\n\r\nNieprawidłowa suma kontrolna."}},
        {1, "", {}},
        {2, "12345", {"Wprowadzony NIP jest nieprawidłowy.\r\n\r\nWymagane 10 cyfr."}},
    };
    for (const Przypadek &p : przypadki) {
        // A new one for each case, so that messages do not add up.
        ScriptedDialogs d;
        fd.TSub(p.pozycja, 1, QStringLiteral("0"));
        fd.TSub(p.pozycja, 2, QString::fromUtf8(p.nip));
        fd.Oblicz(p.pozycja, 2);
        EXPECT_EQ(teksty(d), p.komunikaty) << p.pozycja << " " << p.nip;
        EXPECT_EQ(zestaw.z->aDaneOsobowe[p.pozycja][1], QString::fromUtf8(p.nip));
    }
    // Another position's edit checks no identifier.
    ScriptedDialogs d;
    // The spouse's 12345 from the last case is still in place, so the silence here shows that the
    // check depends on the edited position and not on the value.
    fd.Oblicz(3);
    fd.Oblicz();
    EXPECT_TRUE(d.shown().empty());
}

// The start year is raised to at least 1990, the end year to at least 2002 and the start year, and
// the loan year is held within 2002 to 2006. An empty end year is filled in once there is a start
// year. An end year taken from the start gets two decimals: 2005 and 2003 become 2005 and 2005.00.
TEST_F(Pit2KDaneTest, TheKindDefaultsToBuildingAndTheYearsKeepTheirBounds)
{
    struct Przypadek {
        const char *start, *koniec, *kredyt;
        const char *startPo, *koniecPo, *kredytPo;
    };
    const Przypadek przypadki[] = {
        {"1985", "", "", "1990", "2002", ""},     {"2005", "", "", "2005", "2005.00", ""},
        {"1995", "", "", "1995", "2002", ""},     {"2005", "2003", "", "2005", "2005.00", ""},
        {"2005", "2008", "", "2005", "2008", ""}, {"", "1999", "", "", "2002", ""},
        {"", "", "2010", "", "", "2006"},         {"", "", "1999", "", "", "2002"},
        {"", "", "2004", "", "", "2004"},         {"", "", "", "", "", ""},
    };
    ZestawPit2K zestaw;
    FormularzDane &fd = zestaw.fd();
    for (const Przypadek &p : przypadki) {
        fd.T(12, QString::fromUtf8(p.start));
        fd.T(13, QString::fromUtf8(p.koniec));
        fd.T(14, QString::fromUtf8(p.kredyt));
        // One pass for position 12 settles 13 and 14 too.
        fd.Oblicz(12);
        EXPECT_EQ(fd.Pole(12), QString::fromUtf8(p.startPo)) << p.start << "/" << p.koniec << "/" << p.kredyt;
        EXPECT_EQ(fd.Pole(13), QString::fromUtf8(p.koniecPo))
            << p.start << "/" << p.koniec << "/" << p.kredyt;
        EXPECT_EQ(fd.Pole(14), QString::fromUtf8(p.kredytPo))
            << p.start << "/" << p.koniec << "/" << p.kredyt;
    }

    // No kind ticked: box 1; a ticked box stays the only one.
    for (int k = 1; k <= 4; ++k)
        fd.TSub(9, k, QStringLiteral("0"));
    // An edit of an amount is enough to tick box 1.
    fd.Oblicz(10);
    EXPECT_EQ(fd.Pole(9, 1), QStringLiteral("1"));
    fd.TSub(9, 1, QStringLiteral("0"));
    fd.TSub(9, 3, QStringLiteral("1"));
    fd.Oblicz(9, 3);
    EXPECT_EQ(fd.Pole(9, 1), QStringLiteral("0"));
    EXPECT_EQ(fd.Pole(9, 3), QStringLiteral("1"));
    // Amounts are neither computed nor capped.
    fd.T(10, QStringLiteral("100.00"));
    fd.T(11, QStringLiteral("250.00"));
    fd.Oblicz(11);
    EXPECT_EQ(fd.Pole(11), QStringLiteral("250.00"));
    EXPECT_TRUE(dialogi.shown().empty());
}

// In expert mode the persons are still copied both ways, so the short NIP reaches the set, but the
// default kind, the year bounds and the NIP check are left out.
TEST_F(Pit2KDaneTest, ExpertModeKeepsTheIdentificationInStepAndCorrectsNothing)
{
    ZestawPit2K zestaw;
    zestaw.z->lTrybEksperta = true;
    FormularzDane &fd = zestaw.fd();
    fd.Oblicz();
    EXPECT_EQ(fd.Pole(3), QStringLiteral("Wiśniewska"));
    for (int k = 1; k <= 4; ++k)
        fd.TSub(9, k, QStringLiteral("0"));
    fd.T(12, QStringLiteral("1985"));
    fd.T(14, QStringLiteral("2010"));
    fd.TSub(1, 2, QStringLiteral("12345"));
    fd.Oblicz(1, 2);
    fd.Oblicz(12);
    EXPECT_EQ(fd.Pole(9, 1), QStringLiteral("0"));
    EXPECT_EQ(fd.Pole(12), QStringLiteral("1985"));
    EXPECT_EQ(fd.Pole(13), QString());
    EXPECT_EQ(fd.Pole(14), QStringLiteral("2010"));
    EXPECT_EQ(zestaw.z->aDaneOsobowe[1][1], QStringLiteral("12345"));
    EXPECT_TRUE(dialogi.shown().empty());
}

TEST_F(Pit2KDaneTest, TheOlderProgramsWriteTheDateThemselvesAnd2018ResetsTheDateFormat)
{
    // Takes the separator out of a format such as dd.mm.yyyy. The format is global, so it is put
    // back at the end.
    const QString separator = formatDaty().mid(2, 1);
    for (int rok : {2019, 2018}) {
        ZainstalowanyProfil starszy(rok);
        // Set again in each round, so that the dashes found for 2018 can only come from the steps
        // after it.
        ustawFormatDaty(QStringLiteral("."));
        ZestawPit2K zestaw;
        FormularzDane &fd = zestaw.fd();
        fd.Oblicz();
        fd.TSub(1, 1, QStringLiteral("1"));
        fd.TSub(1, 3, kPeselPodatnika);
        fd.Oblicz(1, 1);
        EXPECT_EQ(fd.Pole(5), QStringLiteral("01021980")) << rok;
        EXPECT_EQ(zestaw.z->aDaneOsobowe[1][8], QStringLiteral("01021980")) << rok;
        EXPECT_EQ(formatDaty(), rok == 2018 ? QStringLiteral("dd-mm-yyyy") : QStringLiteral("dd.mm.yyyy"))
            << rok;
    }
    // The checks above are EXPECTs, which let the test go on, so the format is restored even after
    // a mismatch.
    ustawFormatDaty(separator);
}
