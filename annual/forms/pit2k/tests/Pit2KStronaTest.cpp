// The PIT-2K page: its fields against the printed form, the kind's boxes
// acting as one choice, the change path, and what the page prints.
#include "annual/forms/pit2k/Pit2K.h"
#include "annual/forms/pit2k/tests/ZestawPit2K.h"

#include "annual/engine/CPole.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/tests/OczekiwanePole.h"
#include "annual/engine/tests/StronyFormularzaTest.h"
#include "annual/engine/tests/ZainstalowanyProfil.h"
#include "annual/engine/tests/ZapisRysunku.h"
#include "suite/printer/Kolory.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// A field's place and what a page just made holds in it.
struct Oczekiwane : UlozeniePola {
    // Read as Latin-1, so a value here must stay within that character set. Just sprawdzTresci
    // looks at it; porownaj does not.
    const char *tresc;
};

// Filled pages: the boxes' contents are checked apart.
void porownaj(const Formularz &f, const Oczekiwane &o)
{
    // A fatal assertion in a helper leaves the helper alone, so a missing field is reported by its
    // number and the caller goes on with the next row.
    const CPole *p = f.pole(o.pole);
    ASSERT_TRUE(p) << o.pole;
    sprawdzUlozenie(*p, o);
    EXPECT_TRUE(p->editable) << o.pole;
}

// A page just made, before any fill: the boxes start clear, the rest empty.
void sprawdzTresci(const Oczekiwane (&b)[11])
{
    // The parameter takes an array of exactly eleven rows, fields 13 to 23, so the shorter table
    // of the older edition does not compile here. The page is made without UZUPELNIJPIT2K, which
    // would tick box 13.
    const auto swieza = ZROBPIT2K(nullptr, nullptr, true);
    for (const Oczekiwane &o : b)
        EXPECT_EQ(swieza->pole(o.pole)->tresc, QString::fromLatin1(o.tresc)) << o.pole;
}

class Pit2KStronaTest : public StronyFormularzaTest {
protected:
    void SetUp() override
    {
        StronyFormularzaTest::SetUp();
        stanFormularzy().FormSzary = kolorRGB(217, 217, 217);
    }

    // The page as the opening function leaves it: the store active, the
    // page in F, filled.
    void pokaz(int nSklada = 2)
    {
        // The order matters: UZUPELNIJPIT2K takes no arguments and finds its work through the
        // runtime's variables, so the set, the active store and the page in F must be in place
        // first. A second call replaces all three, which lets one test show a single person's page
        // and then a couple's.
        zestaw = std::make_unique<ZestawPit2K>(nSklada);
        z = zestaw->z;
        oAktywnyFormularzDane() = z->ZnajdzFormularz(std::nullopt, QStringLiteral("PIT2K"));
        // The last argument tells the page whether there is a spouse; with false the spouse's
        // fields are locked.
        F() = {ZROBPIT2K(nullptr, nullptr, nSklada != 1)};
        UZUPELNIJPIT2K();
    }
    FormularzDane &fd() { return zestaw->fd(); }

    ZainstalowanyProfil profil{2024};
    // Declared after the profile, so the set's holder is destroyed while the profile is still
    // installed.
    std::unique_ptr<ZestawPit2K> zestaw;
};

} // namespace

TEST_F(Pit2KStronaTest, TheFieldsLieInTheBoxesOfTheCurrentEdition)
{
    pokaz();
    Formularz &f = strona(1);
    EXPECT_EQ(f.ilPole, 23);
    // The count kept in ilPole and the container's own size are separate values and have to agree.
    ASSERT_EQ(f.Pole.size(), 23u);
    // The identifier groups and the identification rows of the shared
    // sections: kinds and writing areas.
    const std::pair<int, int> rodzaje[] = {{1, 23}, {2, 2}, {4, 23}, {5, -2}, {7, 0},
                                           {8, 0},  {9, 4}, {10, 0}, {11, 0}, {12, 4}};
    for (const auto &[n, typ] : rodzaje)
        EXPECT_EQ(pole(1, n).typ, typ) << n;
    // The PESEL fields are hidden while the NIP is chosen, shown once the
    // PESEL is (the spouse's).
    EXPECT_EQ(pole(1, 3).typ, -2);
    // The set built by pokaz gives the spouse the PESEL choice and leaves the taxpayer's unset, so
    // a single page shows both states of the identifier group.
    EXPECT_EQ(pole(1, 6).typ, 8);
    // A PESEL has eleven digits. The NIP's length of 13 leaves room for its ten digits and three
    // separators.
    EXPECT_EQ(pole(1, 6).dl, 11);
    EXPECT_EQ(pole(1, 2).dl, 13);
    EXPECT_EQ(pole(1, 1).pos, QPoint(175, 2700));
    EXPECT_EQ(pole(1, 1).size, QSize(843, 36));
    EXPECT_EQ(pole(1, 2).pos, QPoint(185, 2660));
    EXPECT_EQ(pole(1, 4).pos, QPoint(1058, 2700));
    EXPECT_EQ(pole(1, 5).pos, QPoint(1068, 2660));
    EXPECT_EQ(pole(1, 5).size, QSize(842, 50));
    // Fields 7 to 9 are the taxpayer's row and 10 to 12 the spouse's, in the same three columns.
    // Field 11, for example, has (11 - 7) % 3 = 1 and so lies at (855, 2015). The y values grow
    // upwards, so the spouse's row is the lower one.
    for (int n = 7; n <= 12; ++n) {
        const int y = n <= 9 ? 2140 : 2015;
        const int x[] = {255, 855, 1455};
        EXPECT_EQ(pole(1, n).pos, QPoint(x[(n - 7) % 3], y)) << n;
    }
    EXPECT_EQ(pole(1, 7).dl, 40);
    EXPECT_EQ(pole(1, 9).size, QSize(455, 50));

    // Section B and the signing person, field by field.
    const Oczekiwane b[] = {
        {13, {275, 1862}, {20, 20}, {255, 1859}, {40, 26}, 22, 3, false, "0"},
        {14, {275, 1822}, {20, 20}, {255, 1819}, {40, 26}, 22, 3, false, "0"},
        {15, {275, 1752}, {20, 20}, {255, 1749}, {40, 26}, 22, 3, false, "0"},
        {16, {275, 1682}, {20, 20}, {255, 1679}, {40, 26}, 22, 3, false, "0"},
        {17, {1450, 1525}, {460, 50}, {1440, 1525}, {480, 50}, 3, -1, false, ""},
        {18, {1450, 1445}, {460, 50}, {1440, 1445}, {480, 50}, 3, -1, false, ""},
        {19, {550, 1365}, {260, 50}, {245, 1365}, {820, 50}, 1, 4, true, ""},
        {20, {1400, 1365}, {260, 50}, {1095, 1365}, {825, 50}, 1, 4, true, ""},
        {21, {550, 1285}, {260, 50}, {245, 1285}, {820, 50}, 1, 4, true, ""},
        {22, {1105, 1285}, {805, 50}, {1095, 1285}, {825, 50}, 3, -1, false, ""},
        {23, {1255, 1050}, {655, 50}, {1245, 1045}, {675, 60}, 0, 400, false, ""},
    };
    // In each row the first rectangle lies within the second: field 13 is 20 by 20 at (275, 1862)
    // inside 40 by 26 at (255, 1859). The last column is left to sprawdzTresci, because this page
    // is already filled.
    for (const Oczekiwane &o : b)
        porownaj(f, o);
    // Needs a page of its own: on the filled page field 13 holds "1", while the table gives the
    // "0" of a page just made.
    sprawdzTresci(b);
    EXPECT_TRUE(f.Tlo);
    EXPECT_TRUE(f.Zmiana);
    // The chooser's words name the person.
    EXPECT_TRUE(pole(1, 1)
                    .aNiepotrzebneSkreslic.value_or(QStringList{QString()})
                    .last()
                    .endsWith(QStringLiteral("(niepotrz.skreślić) podatnika")));
    // The fallback list holds one empty string, so a field without chooser words fails the
    // expectation instead of calling last() on an empty list.
    EXPECT_TRUE(pole(1, 4)
                    .aNiepotrzebneSkreslic.value_or(QStringList{QString()})
                    .last()
                    .endsWith(QStringLiteral("małżonka")));
}

TEST_F(Pit2KStronaTest, EditionEightSetsSectionBOutOtherwise)
{
    // This profile must be installed before pokaz builds the page. The set's cRok stays "2024", so
    // it is the installed profile and not the set's year that picks the edition.
    ZainstalowanyProfil starszy(2021);
    pokaz();
    Formularz &f = strona(1);
    // Of the four kind boxes just the first and the last are listed. The "1" for field 13 is what
    // the fill puts there; porownaj does not compare it.
    const Oczekiwane b[] = {
        {13, {215, 1842}, {20, 20}, {195, 1839}, {40, 26}, 22, 3, false, "1"},
        {16, {215, 1662}, {20, 20}, {195, 1659}, {40, 26}, 22, 3, false, "0"},
        {17, {850, 1495}, {360, 50}, {840, 1495}, {380, 50}, 3, -1, false, ""},
        {18, {340, 1335}, {360, 50}, {330, 1335}, {380, 50}, 3, -1, false, ""},
        {19, {1120, 1255}, {260, 50}, {1110, 1255}, {280, 50}, 1, 4, true, ""},
        {20, {1660, 1255}, {260, 50}, {1650, 1255}, {280, 50}, 1, 4, true, ""},
        {21, {920, 1175}, {260, 50}, {910, 1175}, {280, 50}, 1, 4, true, ""},
        {22, {1520, 1175}, {360, 50}, {1510, 1175}, {380, 50}, 3, -1, false, ""},
        {23, {1255, 1025}, {655, 50}, {1245, 1025}, {675, 50}, 0, 400, false, ""},
    };
    for (const Oczekiwane &o : b)
        porownaj(f, o);
    // The identification rows do not move between the editions: field 7 has the same place as on
    // the 2024 page.
    EXPECT_EQ(pole(1, 7).pos, QPoint(255, 2140));
}

TEST_F(Pit2KStronaTest, ASinglePersonsPageLocksTheSpousesFields)
{
    pokaz(1);
    for (int n : {4, 5, 6, 10, 11, 12})
        EXPECT_FALSE(pole(1, n).editable) << n;
    // Field 3 is hidden here, since the taxpayer uses the NIP, yet it stays editable: hiding and
    // locking are separate.
    for (int n : {1, 2, 3, 7, 8, 9, 13, 23})
        EXPECT_TRUE(pole(1, n).editable) << n;
    // With a spouse they take typing.
    pokaz(2);
    for (int n : {4, 5, 6, 10, 11, 12})
        EXPECT_TRUE(pole(1, n).editable) << n;
}

TEST_F(Pit2KStronaTest, TheKindsBoxesActAsOneChoice)
{
    pokaz();
    // A precondition for what follows: box 1 must be ticked, or the next step would not show that
    // ticking another box clears it.
    ASSERT_EQ(pole(1, 13).tresc, QStringLiteral("1"));
    // Box 3 ticked while box 1 is: only box 3 stays.
    wpisz(1, 15, QStringLiteral("1"));
    // Page field 12 + k stands for sub-field k of position 9, so field 15 is Pole(9, 3). Store and
    // page are both checked, since the cleared boxes must also be written back to the page.
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(fd().Pole(9, k), k == 3 ? QStringLiteral("1") : QStringLiteral("0")) << k;
        EXPECT_EQ(pole(1, 12 + k).tresc, k == 3 ? QStringLiteral("1") : QStringLiteral("0")) << k;
    }
    // Clicking the ticked box clears it on the page; the choice keeps it.
    wpisz(1, 15, QStringLiteral("0"));
    EXPECT_EQ(fd().Pole(9, 3), QStringLiteral("1"));
    EXPECT_EQ(pole(1, 15).tresc, QStringLiteral("1"));
    // Trying to clear the ticked box must not bring back box 1, the choice the page opened with.
    EXPECT_EQ(fd().Pole(9, 1), QStringLiteral("0"));
}

TEST_F(Pit2KStronaTest, EditsGoThroughTheStoresRulesBackToThePage)
{
    pokaz();
    // From field 17 on, a field's number is its position plus 7: field 19 is position 12, field 20
    // position 13 and field 23 position 16. The store raises the typed 1985 to 1990, and the page
    // must show the corrected year, not the typed one.
    wpisz(1, 19, QStringLiteral("1985"));
    EXPECT_EQ(fd().Pole(12), QStringLiteral("1990"));
    EXPECT_EQ(pole(1, 19).tresc, QStringLiteral("1990"));
    // Nobody typed this year. The store set position 13 to 2002 by itself, and the page has to
    // follow.
    EXPECT_EQ(fd().W(13), Decimal(2002));
    EXPECT_EQ(pole(1, 20).tresc, QStringLiteral("2002"));
    wpisz(1, 7, QStringLiteral("Nowak"));
    // The name goes back into the set's personal data, the same entry that fills the field on
    // opening.
    EXPECT_EQ(z->aDaneOsobowe[1][3], QStringLiteral("Nowak"));
    wpisz(1, 23, QStringLiteral("Anna Zastępczyni"));
    EXPECT_EQ(z->aDaneOsobowe[1][26], QStringLiteral("Anna Zastępczyni"));
    // Choosing the PESEL shows its field and hides the NIP's.
    wpisz(1, 1, QStringLiteral("1"));
    // The negative kind now moves to the NIP, the reverse of the state after opening, and the
    // choice is kept in entry 14 of the person's data.
    EXPECT_EQ(pole(1, 2).typ, -2);
    EXPECT_EQ(pole(1, 3).typ, 8);
    EXPECT_EQ(z->aDaneOsobowe[1][14], QStringLiteral("1"));
    // The years were corrected without asking or telling the user.
    EXPECT_TRUE(dialogi.shown().empty());
}

TEST_F(Pit2KStronaTest, ThePagePrintsTheFormsTextsAtTheirPlaces)
{
    // The test opens no set itself: the texts it checks are the printed form's own. Each row gives
    // a text, its size, and the x and y where it starts, with y growing upwards from the foot of
    // the page.
    const auto zapis = narysuj(RYSUJPIT2K);
    sprawdzNapisy(*zapis,
                  {
                      {"PIT-2K", 70, 175, 2580},
                      {"Podstawa prawna:", 36, 175, 2405},
                      {"poz. 1588, z późn. zm.).", 36, 400, 2330},
                      {"A. DANE IDENTYFIKACYJNE", 56, 175, 2260},
                      {"A.1. DANE PODATNIKA", 46, 175, 2215},
                      {"A.2. DANE MAŁŻONKA", 46, 175, 2090},
                      {"B. INFORMACJA O INWESTYCJI 1)", 56, 175, 1940},
                      {"9. Rodzaj inwestycji (zaznaczyć właściwy kwadrat):", 36, 245, 1890},
                      {"1.", 36, 315, 1845},
                      {"budowa budynku mieszkalnego albo", 36, 345, 1845},
                      {"mieszkalnego albo lokalu mieszkalnego w takim budynku, albo", 36, 345, 1775},
                      {"4.", 36, 315, 1670},
                      {"w przepisach prawa budowlanego", 36, 345, 1600},
                      {"Łączne wydatki poniesione na inwestycję", 36, 245, 1570},
                      {"10.", 36, 1440, 1570},
                      {"i usług, niekorzystających ze zwolnienia od tego podatku", 36, 325, 1460},
                      {"11.", 36, 1440, 1490},
                      {"12. Rok rozpoczęcia inwestycji 2), 4)", 36, 245, 1410},
                      {"13. Rok zakończenia inwestycji 3), 4)", 36, 1095, 1410},
                      {"14. Rok udzielenia kredytu mieszkaniowego 5)", 36, 245, 1330},
                      {"15. Kwota udzielonego kredytu mieszkaniowego 6)", 36, 1095, 1330},
                      {"C. PODPIS PODATNIKA / MAŁŻONKA / OSOBY REPREZENTUJĄCEJ PODATNIKA", 56, 175, 1210},
                      {"LUB MAŁŻONKA", 56, 235, 1160},
                      {"16. Podpis podatnika", 36, 245, 1130},
                      {"17. Podpis małżonka", 36, 745, 1130},
                      {"18. Imię i nazwisko oraz podpis osoby uprawnionej do", 36, 1245, 1130},
                      {"podpisania oświadczenia w imieniu podatnika lub małżonka", 36, 1285, 1105},
                      {"1)", 36, 165, 895},
                      {"2)", 36, 165, 855},
                      {"użytkowanie budynku mieszkalnego, a w razie braku obowiązku jego uzyskania - "
                       "zawiadomieniem o zakończeniu budowy.",
                       36, 205, 785},
                      {"4)", 36, 165, 755},
                      {"1 stycznia 2007 r., udzielony podatnikowi w latach 2002-2006.", 36, 205, 655},
                      {"6)", 36, 165, 625},
                      {"Za podanie nieprawdy lub zatajenie prawdy i przez to narażenie podatku na "
                       "uszczuplenie grozi odpowiedzialność przewidziana w Kodeksie karnym skarbowym.",
                       36, 165, 525},
                      {"(9)", 30, 1750, 200},
                      {"1/1", 50, 1850, 195},
                  });
    // The caption numbers run on from the shared sections.
    for (const char *t : {"3. Nazwisko", "6. Nazwisko", "8. Data urodzenia (dzień-miesiąc-rok)"})
        EXPECT_FALSE(zapis->gdzie(QString::fromUtf8(t), 36).empty()) << t;
    // The headings are looked up in two sizes. The condition picks 60 for a word that starts with
    // O not followed by b, which is "OŚWIADCZENIE", and 46 for "Objaśnienia" and "Pouczenie". Each
    // must appear exactly once.
    for (const char *t : {"OŚWIADCZENIE", "Objaśnienia", "Pouczenie"})
        EXPECT_EQ(zapis->gdzie(QString::fromUtf8(t), t[0] == 'O' && t[1] != 'b' ? 60 : 46).size(), 1u) << t;
    EXPECT_TRUE(zapis->tlo(1030, 2435));
    for (double y : {2260.0, 2135.0, 2010.0})
        EXPECT_TRUE(zapis->linia(y)) << y;
}

TEST_F(Pit2KStronaTest, TheOlderEditionsBoxNamesItsEdition)
{
    // The edition number stands at the same place as the "(9)" of the 2024 page, so only the text
    // may differ.
    ZainstalowanyProfil starszy(2020);
    const auto zapis = narysuj(RYSUJPIT2K);
    sprawdzNapisy(*zapis, {{"(8)", 30, 1750, 200}});
}

TEST_F(Pit2KStronaTest, Screenshot)
{
    // This test has no expectations of its own; it leaves a picture of a filled page. The values
    // go straight into the store, and DoFormularza carries them to the page before the picture is
    // saved.
    pokaz();
    fd().T(10, QStringLiteral("325000.00"));
    fd().T(11, QStringLiteral("210400.50"));
    fd().T(12, QStringLiteral("2003"));
    fd().T(13, QStringLiteral("2005"));
    fd().T(14, QStringLiteral("2004"));
    fd().T(15, QStringLiteral("150000.00"));
    fd().DoFormularza();
    zapiszObraz(strona(1), QStringLiteral("pit2k"));
}
