// The PIT/MIT value store and its rules: the declaration, the number of
// copies, the identification kept with the set from copy 1 and shared by
// the later copies, and what the older tax years keep otherwise.
#include "annual/forms/pitmit/PitMIT.h"
#include "annual/forms/pitmit/tests/ZestawPitMIT.h"

#include "annual/engine/CPole.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/sections/SekcjePola.h"
#include "runtime/Conversions.h"
#include "suite/functions/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <set>

using namespace kl;
using namespace kl::test;

namespace {

// Every case starts from one tax return set and the 2024 profile. Members are built in declaration
// order and destroyed in reverse, so the profile exists before the set is made and outlives it.
// Cases about older years put a local profile and a local set on top of these.
class PitMITDaneTest : public ::testing::Test {
protected:
    // Fills the taxpayer's entries that copy 1 reads: 14 is the identifier choice ("0" for the
    // NIP, "1" for the PESEL), 1 the NIP, 13 the PESEL, 3 the surname, 4 the first name and 8 the
    // birth date as ddmmyyyy. The choice starts at "0", so a plain refresh takes the date from
    // entry 8.
    void SetUp() override
    {
        DaneOsoby &d = zestaw.z->aDaneOsobowe[1];
        d[14] = QStringLiteral("0");
        d[1] = QStringLiteral("1234563218");
        d[13] = QStringLiteral("80020112345");
        d[3] = QStringLiteral("Kowalski");
        d[4] = QStringLiteral("Jan");
        d[8] = QStringLiteral("01021980");
        zestaw.z->cRok = QStringLiteral("2024");
    }
    // The pages, the active form and the active set are reached through global accessors, not
    // through the fixture. Without this reset, a page or a store put there by one case would still
    // be in place when the next one starts.
    void TearDown() override
    {
        F().clear();
        oAktywnyFormularzDane().reset();
        oAktywneZestawienie().reset();
    }

    // Returns a reference into the set, so a case can read what an edit handed over and can also
    // change the set behind a copy's back. Index 1 is the taxpayer and 2 the spouse.
    DaneOsoby &dane(int osoba = 1) { return zestaw.z->aDaneOsobowe[osoba]; }
    // Lists the values in position order: choice, NIP, PESEL, year, surname, first name, birth
    // date. Position 5, the number of copies, is left out because it is counted and not taken from
    // the set, so cases check it separately.
    static QStringList identyfikacja(const FormularzDane &fd)
    {
        return {fd.Pole(1, 1), fd.Pole(1, 2), fd.Pole(1, 3), fd.Pole(4), fd.Pole(6), fd.Pole(7), fd.Pole(8)};
    }

    ScriptedDialogs dialogi;
    std::unique_ptr<ProfilPitMIT> profil = std::make_unique<ProfilPitMIT>(2024);
    ZestawPitMIT zestaw{3};
};

} // namespace

// Ties the 22 store positions to the 31 page fields. The sum is 3 for position 1, one each for 2
// and 4 to 8, five each for 9 and 10, and one each for 11 to 22: 3 + 6 + 10 + 12 = 31.
TEST_F(PitMITDaneTest, DeclaresEveryPositionOnItsPageField)
{
    FormularzDane &fd = zestaw.kopia(1, "PIT36");
    ASSERT_EQ(fd.aPole.size(), 22u);

    // Each of the page's 31 fields shows exactly one sub-field.
    std::set<int> pola;
    // Inserting into a set reports a field number that is already there, so a field bound twice
    // fails at once. A field bound to nothing shows up only in the later comparison with 1 to 31.
    for (const auto &pozycja : fd.aPole)
        for (const FormularzDanePole &p : pozycja) {
            EXPECT_EQ(p.nStrona, 1);
            EXPECT_TRUE(pola.insert(p.nPole).second) << p.nPole;
            EXPECT_EQ(p.nIlMPPrzecinku, 2);
            EXPECT_EQ(p.nSumator, 0);
        }
    std::set<int> oczekiwane;
    for (int n = 1; n <= pitmit::LiczbaPol; ++n)
        oczekiwane.insert(n);
    EXPECT_EQ(pola, oczekiwane);

    struct Wiazanie {
        int pozycja, sub, pole;
    };
    // The rows interleave on the page: row r of position 9 sits on field 8 + 2r and row r of
    // position 10 on 9 + 2r, so 10.3 is field 15. From position 11 on, the field is the position
    // plus 9, so 22 lands on 31.
    for (const Wiazanie w :
         {Wiazanie{1, 1, 1}, Wiazanie{1, 2, 2}, Wiazanie{1, 3, 3}, Wiazanie{2, 1, 4}, Wiazanie{4, 1, 5},
          Wiazanie{5, 1, 6}, Wiazanie{8, 1, 9}, Wiazanie{9, 1, 10}, Wiazanie{10, 1, 11}, Wiazanie{9, 2, 12},
          Wiazanie{10, 3, 15}, Wiazanie{9, 5, 18}, Wiazanie{10, 5, 19}, Wiazanie{11, 1, 20},
          Wiazanie{16, 1, 25}, Wiazanie{17, 1, 26}, Wiazanie{22, 1, 31}}) {
        // Positions and sub-fields are numbered from 1 in the table, while the vectors start at 0,
        // hence the two subtractions.
        const FormularzDanePole &p = fd.aPole[size_t(w.pozycja - 1)][size_t(w.sub - 1)];
        EXPECT_EQ(p.nPole, w.pole) << w.pozycja << "." << w.sub;
    }
    for (int pozycja = 1; pozycja <= 22; ++pozycja) {
        // Position 1 holds the choice, the NIP and the PESEL. Position 3 has no sub-field, and 9
        // and 10 have one for each of the five rows.
        const int sub = pozycja == 1 ? 3 : pozycja == 3 ? 0 : (pozycja == 9 || pozycja == 10) ? 5 : 1;
        EXPECT_EQ(fd.PoleLiczbaSub(pozycja), sub) << pozycja;
    }
    EXPECT_TRUE(fd.bOblicz);
    EXPECT_TRUE(fd.bUruchom);
    EXPECT_FALSE(fd.bZmienionoDodatkoweSumatory);
    // The first copy added for a person and return gets number 1 and carries the return's tag.
    // That tag later decides which return's copies are counted and which opener arguments are
    // used.
    EXPECT_EQ(fd.nZalacznikNr, std::optional<int>(1));
    EXPECT_EQ(fd.cZalacznikDo, std::optional<QString>(QStringLiteral("PIT36")));
    // The status has no sub-field: it reads empty and nothing writes it.
    fd.Oblicz();
    EXPECT_EQ(fd.Pole(3), QString());
    EXPECT_TRUE(fd.aPole[2].empty());
}

TEST_F(PitMITDaneTest, TheOpenHookAsksForThePersonTheReturnAndTheCopy)
{
    // The second argument makes this profile record the openings instead of leaving the case to
    // look at a page. Each record reads person, return, copy, all counted from zero.
    ProfilPitMIT zapis(2024, true);
    zestaw.glowny(2, "PIT36L");
    zestaw.kopia(1, "PIT36").Uruchom();
    // Adds the spouse's first PIT-36L copy, so that the one opened next is number 2 and is
    // recorded as "1,1,1". The taxpayer's first PIT-36 copy before it gives "0,0,0".
    zestaw.kopia(2, "PIT36L");
    zestaw.kopia(2, "PIT36L").Uruchom();
    // Any tag but exactly "PIT36" opens it as a PIT-36L copy.
    FormularzDane &inna = zestaw.kopia(1, "PIT36");
    // This is the taxpayer's second copy. With the tag in lower case the comparison with "PIT36"
    // fails, so the return index becomes 1 and the record reads "0,1,1".
    inna.cZalacznikDo = QStringLiteral("pit36");
    inna.Uruchom();
    EXPECT_EQ(zapis.otwarcia(), (QStringList{"0,0,0", "1,1,1", "0,1,1"}));
}

TEST_F(PitMITDaneTest, AFullRefreshFillsCopyOneFromTheSetAndALaterCopyOnlyItsIdentifierAndYear)
{
    FormularzDane &k1 = zestaw.kopia(1, "PIT36");
    FormularzDane &k2 = zestaw.kopia(1, "PIT36");
    // The surname and date are typed before the refresh to prove that it leaves them alone in a
    // later copy. The first name is not typed and must stay empty, not be filled from the set's
    // "Jan".
    k2.T(6, QStringLiteral("Własne"));
    k2.T(8, QStringLiteral("31121999"));
    // Both copies already exist when the first refresh runs, and the count is taken at refresh
    // time, so copy 1 shows two as well.
    k1.Oblicz();
    k2.Oblicz();
    EXPECT_EQ(identyfikacja(k1),
              (QStringList{"0", "1234563218", "80020112345", "2024", "Kowalski", "Jan", "01021980"}));
    EXPECT_EQ(identyfikacja(k2),
              (QStringList{"0", "1234563218", "80020112345", "2024", "Własne", "", "31121999"}));
    // Both count the person's two copies, right-aligned in two characters.
    EXPECT_EQ(k1.Pole(5), QStringLiteral(" 2"));
    EXPECT_EQ(k2.Pole(5), QStringLiteral(" 2"));
    // Nothing else is derived: the rows and months keep what they hold.
    k1.TSub(10, 4, QStringLiteral("-3"));
    k1.T(13, QStringLiteral("1234.56"));
    // A full refresh rewrites the identification and the count only. The negative number and the
    // decimal amount must come back exactly as typed, without rounding, clearing or a changed
    // format.
    k1.Oblicz();
    EXPECT_EQ(k1.Pole(10, 4), QStringLiteral("-3"));
    EXPECT_EQ(k1.Pole(13), QStringLiteral("1234.56"));
}

// An edit of position 1 on copy 1 sends the whole identification from page to set, and derives the
// birth date when the PESEL is chosen and filled in.
TEST_F(PitMITDaneTest, OnCopyOneAChosenPeselGivesTheBirthDateOfPageAndSet)
{
    // The full refresh first puts the set's NIP on the page. Later edits hand the page's
    // identification back as a whole, so the NIP must already be there to survive them.
    FormularzDane &k1 = zestaw.kopia(1, "PIT36");
    k1.Oblicz();
    struct Przypadek {
        const char *wybor, *pesel;
        const char *data; // position 8 and the set's entry 8 afterwards
    };
    // In a PESEL the month is raised by 20 for births from 2000 to 2099. So 02220112345 reads as
    // year 02, month 22 - 20 = 2, day 01, which gives 01022002. With the NIP chosen, or with a
    // blank PESEL, the typed 15051975 stays.
    for (const Przypadek p : {Przypadek{"1", "02220112345", "01022002"},
                              Przypadek{"0", "02220112345", "15051975"}, Przypadek{"1", "   ", "15051975"}}) {
        SCOPED_TRACE(std::string(p.wybor) + " " + p.pesel);
        // The typed date differs from the one in the PESEL, so the result tells which of the two
        // won. It is typed again in each round because the first round replaces it.
        k1.T(8, QStringLiteral("15051975"));
        k1.TSub(1, 1, QString::fromLatin1(p.wybor));
        k1.TSub(1, 3, QString::fromLatin1(p.pesel));
        // The surname and the year are changed without a recalculation of their own. The single
        // edit of position 1 below must carry them to the set as well.
        k1.T(6, QStringLiteral("Nowak"));
        k1.T(4, QStringLiteral("2023"));
        k1.Oblicz(1, 1);
        EXPECT_EQ(k1.Pole(8), QString::fromLatin1(p.data));
        EXPECT_EQ(dane()[8], QString::fromLatin1(p.data));
        EXPECT_EQ(dane()[14], QString::fromLatin1(p.wybor));
        EXPECT_EQ(dane()[13], QString::fromLatin1(p.pesel));
        EXPECT_EQ(dane()[1], QStringLiteral("1234563218"));
        EXPECT_EQ(dane()[3], QStringLiteral("Nowak"));
        EXPECT_EQ(zestaw.z->cRok, QStringLiteral("2023"));
    }
    // The surname, first name, date or year edited alone goes to the set too,
    // without touching the date from the PESEL.
    k1.T(7, QStringLiteral("Anna"));
    k1.T(8, QStringLiteral("02031990"));
    // One recalculation for position 7 takes over both the first name and the date typed before
    // it, since the identification is handed over together and not field by field.
    k1.Oblicz(7);
    EXPECT_EQ(dane()[4], QStringLiteral("Anna"));
    EXPECT_EQ(dane()[8], QStringLiteral("02031990"));
}

TEST_F(PitMITDaneTest, OnCopyOneAnyOtherEditPutsTheSetBackOnThePage)
{
    FormularzDane &k1 = zestaw.kopia(1, "PIT36");
    // These stand for the positions outside the identification: the count, both row columns and
    // the last month. An edit there runs the hand-over in the other direction, from set to page.
    for (int pozycja : {5, 9, 10, 22}) {
        SCOPED_TRACE(pozycja);
        // The page is made to differ from the set first. If the edit below copied the page to the
        // set, the wrong NIP, surname and year would appear in the set checks.
        k1.TSub(1, 2, QStringLiteral("5555555555"));
        k1.T(6, QStringLiteral("Zmieniony"));
        k1.T(4, QStringLiteral("1999"));
        k1.Oblicz(pozycja, pozycja == 9 || pozycja == 10 ? 3 : 1);
        EXPECT_EQ(k1.Pole(1, 2), QStringLiteral("1234563218"));
        EXPECT_EQ(k1.Pole(6), QStringLiteral("Kowalski"));
        EXPECT_EQ(k1.Pole(4), QStringLiteral("2024"));
        EXPECT_EQ(dane()[1], QStringLiteral("1234563218"));
        EXPECT_EQ(zestaw.z->cRok, QStringLiteral("2024"));
    }
}

TEST_F(PitMITDaneTest, ALaterCopyHandsOnlyItsIdentifierToTheSet)
{
    // Adds copy 1 and drops the result, because the rule under test depends on the number: the
    // copy kept next is number 2.
    zestaw.kopia(1, "PIT36");
    FormularzDane &k2 = zestaw.kopia(1, "PIT36");
    k2.Oblicz();
    // Surname, first name and date of birth stay in the copy.
    for (int pozycja : {6, 7, 8}) {
        // Texts such as "X8" are no valid date on purpose. They must stay in the copy exactly as
        // typed, even after the copy's own position is recalculated.
        k2.T(pozycja, QStringLiteral("X%1").arg(pozycja));
        k2.Oblicz(pozycja);
        EXPECT_EQ(k2.Pole(pozycja), QStringLiteral("X%1").arg(pozycja));
    }
    EXPECT_EQ(dane()[3], QStringLiteral("Kowalski"));
    EXPECT_EQ(dane()[4], QStringLiteral("Jan"));
    EXPECT_EQ(dane()[8], QStringLiteral("01021980"));
    // The identifier goes to the set, without a date from the PESEL; the
    // year is the set's whatever the copy held.
    k2.TSub(1, 1, QStringLiteral("1"));
    k2.TSub(1, 3, QStringLiteral("02220112345"));
    k2.T(4, QStringLiteral("2000"));
    // The edited sub-field is the PESEL, and the choice is "1". On copy 1 this would change the
    // birth date to 01022002, but here both the copy's "X8" and the set's 01021980 must stay.
    k2.Oblicz(1, 3);
    EXPECT_EQ(dane()[14], QStringLiteral("1"));
    EXPECT_EQ(dane()[13], QStringLiteral("02220112345"));
    EXPECT_EQ(dane()[8], QStringLiteral("01021980"));
    EXPECT_EQ(k2.Pole(8), QStringLiteral("X8"));
    EXPECT_EQ(k2.Pole(4), QStringLiteral("2024"));
    EXPECT_EQ(zestaw.z->cRok, QStringLiteral("2024"));
    // Another edit takes the set's identifier back.
    dane()[1] = QStringLiteral("9876543210");
    // Position 9 is outside the identifier, so the flow turns round and the copy takes the NIP
    // just changed in the set.
    k2.Oblicz(9, 1);
    EXPECT_EQ(k2.Pole(1, 2), QStringLiteral("9876543210"));
}

TEST_F(PitMITDaneTest, TheCountFollowsTheCopysReturnUnlessInExpertMode)
{
    zestaw.glowny(2, "PIT36");
    zestaw.glowny(2, "PIT36L");
    FormularzDane &m36 = zestaw.kopia(2, "PIT36");
    // Eleven copies are needed to see both widths of the count: one copy reads " 1" with a leading
    // space, while eleven fill the two characters.
    for (int i = 0; i < 11; ++i)
        zestaw.kopia(2, "PIT36L");
    // Takes the third of the eleven copies, so that a result of "11" can only be the total and not
    // the copy's own number.
    FormularzDane &m36l =
        *zestaw.z->ZnajdzFormularz(2, QStringLiteral("PITMIT"), 3, QStringLiteral("PIT36L"));
    m36.Oblicz();
    m36l.Oblicz();
    EXPECT_EQ(m36.Pole(5), QStringLiteral(" 1"));
    EXPECT_EQ(m36l.Pole(5), QStringLiteral("11"));
    // The taxpayer's copies are not the spouse's.
    FormularzDane &p36 = zestaw.kopia(1, "PIT36");
    p36.Oblicz();
    EXPECT_EQ(p36.Pole(5), QStringLiteral(" 1"));

    zestaw.z->lTrybEksperta = true;
    // In expert mode the typed count survives both the edit of position 5 and the full refresh. It
    // stays "7" without the leading space, which shows that it is not even reformatted.
    m36l.T(5, QStringLiteral("7"));
    m36l.Oblicz(5);
    m36l.Oblicz();
    EXPECT_EQ(m36l.Pole(5), QStringLiteral("7"));
    // The identifier still follows the set in expert mode.
    EXPECT_EQ(m36l.Pole(1, 1), dane(2)[14]);
    EXPECT_EQ(m36l.Pole(4), QStringLiteral("2024"));
}

TEST_F(PitMITDaneTest, TheOlderProgramsStoreTheBirthDateAsTheirDateText)
{
    // The date separator is a setting shared by the whole process, so the old value is kept here
    // and put back at the end of the case.
    const QChar separator = dateSeparator();
    // Only the 2019 program with a dot as separator stores dots. With a dash it stores bare
    // digits, as 2018 does, and the 2020 row with a dot shows that the separator no longer matters
    // there.
    for (const auto &[rok, znak, data] :
         {std::tuple{2019, '-', "01022002"}, std::tuple{2019, '.', "01.02.2002"},
          std::tuple{2018, '-', "01022002"}, std::tuple{2020, '.', "01022002"}}) {
        SCOPED_TRACE(rok);
        ProfilPitMIT p(rok);
        setDateSeparator(QLatin1Char(znak));
        ZestawPitMIT z;
        FormularzDane &k1 = z.kopia(1, "PIT36");
        k1.TSub(1, 1, QStringLiteral("1"));
        k1.TSub(1, 3, QStringLiteral("02220112345"));
        k1.Oblicz(1);
        EXPECT_EQ(k1.Pole(8), QString::fromLatin1(data)) << znak;
        EXPECT_EQ(z.z->aDaneOsobowe[1][8], QString::fromLatin1(data)) << znak;
    }
    // The checks in the loop are EXPECTs, which do not leave the case, so the separator is put
    // back even after a failed row.
    setDateSeparator(separator);
}

// The 2018 layout turns the table round: each of positions 9 to 24 is one column with a sub-field
// per row, and positions 25 to 74 are declared but hold no sub-field.
TEST_F(PitMITDaneTest, EditionOneDeclaresFourRowsOverTwoPages)
{
    ProfilPitMIT p(2018);
    ZestawPitMIT z;
    FormularzDane &fd = z.kopia(1, "PIT36");
    ASSERT_EQ(fd.aPole.size(), 74u);
    EXPECT_EQ(fd.PoleLiczbaSub(1), 3);
    EXPECT_EQ(fd.PoleLiczbaSub(3), 0);
    EXPECT_EQ(fd.PoleLiczbaSub(8), 1);
    for (int pozycja = 9; pozycja <= 24; ++pozycja)
        EXPECT_EQ(fd.PoleLiczbaSub(pozycja), 4) << pozycja;
    for (int pozycja = 25; pozycja <= 74; ++pozycja)
        EXPECT_EQ(fd.PoleLiczbaSub(pozycja), 0) << pozycja;
    // Field numbers start again at 1 on page 2, so a number alone is not unique here and the page
    // has to be part of the key.
    std::set<std::pair<int, int>> pola;
    for (const auto &pozycja : fd.aPole)
        for (const FormularzDanePole &s : pozycja)
            EXPECT_TRUE(pola.insert({s.nStrona, s.nPole}).second) << s.nStrona << "/" << s.nPole;
    // Positions 1 to 8 give 3 + 5 + 1 = 9 fields, with none for position 3. The table gives 16
    // positions times 4 rows, which is 64.
    EXPECT_EQ(pola.size(), 9u + 64u);
    struct Wiazanie {
        int pozycja, sub, strona, pole;
    };
    // Each row takes 16 fields in sequence. Rows 1 and 2 start at fields 10 and 26 of page 1, rows
    // 3 and 4 at fields 1 and 17 of page 2. So position 24 of row 4 is field 17 + 15 = 32.
    for (const Wiazanie w : {Wiazanie{8, 1, 1, 9}, Wiazanie{9, 1, 1, 10}, Wiazanie{24, 1, 1, 25},
                             Wiazanie{9, 2, 1, 26}, Wiazanie{24, 2, 1, 41}, Wiazanie{9, 3, 2, 1},
                             Wiazanie{24, 3, 2, 16}, Wiazanie{9, 4, 2, 17}, Wiazanie{24, 4, 2, 32}}) {
        const FormularzDanePole &s = fd.aPole[size_t(w.pozycja - 1)][size_t(w.sub - 1)];
        EXPECT_EQ(std::make_pair(s.nStrona, s.nPole), std::make_pair(w.strona, w.pole))
            << w.pozycja << "." << w.sub;
    }
}

TEST_F(PitMITDaneTest, EditionOneOpensPosition12OfARowOnlyWhilePosition11SaysOne)
{
    ProfilPitMIT p(2018);
    ZestawPitMIT z;
    FormularzDane &fd = z.kopia(1, "PIT36");
    // Two bare pages standing in for the shown copy's.
    F().clear();
    for (int nr : {1, 2}) {
        auto s = std::make_shared<Formularz>(nr);
        // The loop header has no increment: the insert call takes n and moves it on to the next
        // free number.
        for (int n = 1; n <= 41;)
            sekcje::wstaw(*s, n,
                          std::make_shared<CPole>(QPoint(), QSize(), QPoint(), QSize(), QString(), 0,
                                                  Decimal(10), false, true, 0));
        F().push_back(s);
    }
    // Finds the page field of position 12 in a row. Rows 1 and 2 give fields 13 and 29 of page 1,
    // rows 3 and 4 fields 4 and 20 of page 2.
    const auto pole12 = [&](int r) {
        return r <= 2 ? F()[0]->pole(13 + 16 * (r - 1)) : F()[1]->pole(4 + 16 * (r - 3));
    };
    for (int r = 1; r <= 4; ++r)
        fd.TSub(12, r, QStringLiteral("x%1").arg(r));
    // Only row 2 gets "1". Row 3 gets another answer, and rows 1 and 4 stay unanswered, so both an
    // empty and a different value are seen to close position 12.
    fd.TSub(11, 2, QStringLiteral("1"));
    fd.TSub(11, 3, QStringLiteral("2"));

    // Not shown: the rows are left as they are.
    fd.Oblicz();
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(fd.Pole(12, r), QStringLiteral("x%1").arg(r));
        EXPECT_TRUE(pole12(r)->editable) << r;
    }

    // Making this copy the active form is the only change before the next refresh. The same
    // refresh now empties position 12 in the closed rows and locks their fields.
    oAktywnyFormularzDane() = z.z->ZnajdzFormularz(1, QStringLiteral("PITMIT"), 1, QStringLiteral("PIT36"));
    fd.Oblicz();
    EXPECT_EQ(fd.Pole(12, 1), QString());
    EXPECT_EQ(fd.Pole(12, 2), QStringLiteral("x2"));
    EXPECT_EQ(fd.Pole(12, 3), QString());
    EXPECT_EQ(fd.Pole(12, 4), QString());
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(pole12(r)->editable, r == 2) << r;
    fd.TSub(11, 4, QStringLiteral("1"));
    // An edit of position 11 in row 4 is enough to open that row's field again. The text that the
    // closed row lost before is not expected back.
    fd.Oblicz(11, 4);
    EXPECT_TRUE(pole12(4)->editable);
}

TEST_F(PitMITDaneTest, ASentReturnLocksTheShownFieldsFromTheTwentyTwentyProgramOn)
{
    // 2020 and 2019 stand on either side of the change, and 2024 shows that the lock still holds
    // in a later year.
    for (const int rok : {2024, 2020, 2019}) {
        SCOPED_TRACE(rok);
        ProfilPitMIT p(rok);
        ZestawPitMIT z;
        FormularzDane &fd = z.kopia(1, "PIT36");
        auto s = std::make_shared<Formularz>(1);
        for (int n = 1; n <= pitmit::LiczbaPol;)
            sekcje::wstaw(*s, n,
                          std::make_shared<CPole>(QPoint(), QSize(), QPoint(), QSize(), QString(), 0,
                                                  Decimal(10), false, true, 0));
        // Replaces the whole page list, so each year starts with a fresh page whose fields are
        // editable and not with one locked in the round before.
        F() = {s};
        fd.Oblicz();
        EXPECT_TRUE(s->pole(10)->editable);
        // A filled position 3 on the PIT-36 itself is what marks the return as sent. The copy
        // looks this up in its own return, so nothing is written to the copy.
        z.z->ZnajdzFormularz(1, QStringLiteral("PIT36"))->T(3, QStringLiteral("ref-1"));
        // The lock comes with the next recalculation of the copy. An edit in a table row is
        // enough, and every field of the page is then locked, not just the edited one.
        fd.Oblicz(9, 1);
        for (int n = 1; n <= pitmit::LiczbaPol; ++n)
            EXPECT_EQ(s->pole(n)->editable, rok < 2020) << n;
    }
}

// The taxpayer has one PIT-36 copy and two PIT-36L copies, so the count alone shows which return
// was used. One trailing space in the tag is enough to move it from " 1" to " 2".
TEST_F(PitMITDaneTest, AnyTagButExactlyPit36CountsTheCopiesOfPit36L)
{
    zestaw.glowny(1, "PIT36L");
    zestaw.kopia(1, "PIT36L");
    zestaw.kopia(1, "PIT36L");
    FormularzDane &fd = zestaw.kopia(1, "PIT36");
    fd.Oblicz();
    EXPECT_EQ(fd.Pole(5), QStringLiteral(" 1"));
    fd.cZalacznikDo = QStringLiteral("PIT36 ");
    fd.Oblicz();
    EXPECT_EQ(fd.Pole(5), QStringLiteral(" 2"));
}
