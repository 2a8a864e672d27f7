/*
 * Pins down what the profile of each tax year from 2018 to 2024 hands out: its stream version,
 * ordered list of forms, chosen code variants and section data. The table tests walk through the
 * known years, ask YearProfile::dlaRoku for the profile and compare it with values written out
 * here; SCOPED_TRACE puts the year into a failure message. The last two tests deal with the
 * profile installed for the whole process, which has to be frozen first, and both put the earlier
 * one back so that the order of tests does not matter.
 */
#include "annual/profile/YearProfile.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>

using namespace kl;

namespace {

// Keeps the profile's own order, so comparing two such lists checks the sequence of forms as well
// as their presence.
QStringList ids(const YearProfile &p)
{
    QStringList wynik;
    for (const FormularzRoku &f : p.formularze())
        wynik << f.cFormularz;
    return wynik;
}

// The 20 forms of 2019, 2023 and 2024. The lists of the other years are made from this one by
// inserting and removing, and the insert positions count in this order.
const QStringList kModel = {"PIT28", "PIT28B", "PIT2K", "PIT36",  "PIT36L", "PIT37", "PIT38",
                            "PIT39", "PITB",   "PITBR", "PITMIT", "PITDS",  "PITD",  "PITM",
                            "PITO",  "PITIP",  "PITZG", "PITZ",   "ORDZU",  "DSF1"};

} // namespace

TEST(YearProfile, EveryKnownYearHasItsStreamVersionAndItsForms)
{
    const std::map<int, int> wersje = {{2018, 18}, {2019, 21}, {2020, 21}, {2021, 21},
                                       {2022, 22}, {2023, 24}, {2024, 25}};
    // Together with the lookup of each year below, equal sizes show that the profile knows no year
    // beyond this table.
    ASSERT_EQ(YearProfile::znaneLata().size(), wersje.size());
    for (const auto &[rok, wersja] : wersje) {
        SCOPED_TRACE(rok);
        const auto p = YearProfile::dlaRoku(rok);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->rok(), rok);
        EXPECT_EQ(p->rokTekst(), QString::number(rok));
        EXPECT_EQ(p->wersjaStrumienia(), wersja);
        EXPECT_EQ(p->zglaszaNieznanyFormularz(), rok >= 2020);
        // Codes must be positive and unique within one year: insert().second is false for a
        // repeated code, and the message then names the second form that uses it.
        std::set<int> typy;
        for (const FormularzRoku &f : p->formularze()) {
            EXPECT_GT(f.typFormularza, 0) << f.cFormularz.toStdString();
            EXPECT_TRUE(typy.insert(f.typFormularza).second) << f.cFormularz.toStdString();
        }
        QStringList oczekiwane = kModel;
        if (rok >= 2020 && rok <= 2022) {
            // The second position counts after the first insertion, so the list begins PIT28,
            // PIT28B, PITWZR, PITWZ, PIT2K.
            oczekiwane.insert(2, "PITWZR");
            oczekiwane.insert(3, "PITWZ");
        }
        // Two forms go and PIT28A comes in right after PIT28, which leaves 19 names for 2018.
        if (rok == 2018) {
            oczekiwane.removeAll("DSF1");
            oczekiwane.removeAll("PITIP");
            oczekiwane.insert(1, "PIT28A");
        }
        EXPECT_EQ(ids(*p), oczekiwane);
    }
    // Years just outside the range give an empty result, not the profile of the nearest year.
    EXPECT_FALSE(YearProfile::dlaRoku(2017));
    EXPECT_FALSE(YearProfile::dlaRoku(2025));
    EXPECT_FALSE(YearProfile::jestZnanyRok(0));
}

TEST(YearProfile, EveryYearIsCompleteAndPicksItsVariants)
{
    struct Rok {
        int rok;
        int stworz, znajdz, blok, tSub; // the year whose code each entry runs
        size_t dlugoscBloku;
        int numerStrony, skala, art45;
    };
    // In the 2021 row, for example, forms are created and found by the code of 2022, tSub and the
    // page number come from 2024, and the scale is 2021's own.
    const Rok lata[] = {
        {2024, 2024, 2024, 2024, 2024, 35, 2024, 2024, 2024},
        {2023, 2024, 2023, 2024, 2024, 35, 2024, 2024, 2024},
        {2022, 2022, 2022, 2022, 2024, 38, 2024, 2024, 2024},
        {2021, 2022, 2022, 2022, 2024, 38, 2024, 2021, 2024},
        {2020, 2022, 2022, 2022, 2024, 38, 2024, 2021, 2020},
        {2019, 2024, 2022, 2024, 2019, 35, 2019, 2019, 2020},
        {2018, 2018, 2022, 2018, 2019, 31, 2024, 2018, 2020},
    };
    ASSERT_EQ(std::size(lata), YearProfile::znaneLata().size());
    for (const Rok &r : lata) {
        SCOPED_TRACE(r.rok);
        const auto p = YearProfile::dlaRoku(r.rok);
        ASSERT_TRUE(p);
        const WariantyRoku &w = p->warianty();
        // The year alone would not show that an entry is there, so wpis is tested apart from
        // zRoku.
        EXPECT_TRUE(w.stworzFormularze.wpis);
        EXPECT_TRUE(w.znajdzFormularz.wpis);
        EXPECT_TRUE(w.tSubData.wpis);
        EXPECT_EQ(w.stworzFormularze.zRoku, r.stworz);
        EXPECT_EQ(w.znajdzFormularz.zRoku, r.znajdz);
        EXPECT_EQ(w.blokOsoby.zRoku, r.blok);
        EXPECT_EQ(w.tSubData.zRoku, r.tSub);
        EXPECT_TRUE(w.numerStrony.wpis);
        EXPECT_TRUE(w.podatekWgSkali.wpis);
        EXPECT_TRUE(w.art45DwieLinie.wpis);
        EXPECT_TRUE(w.art45DwieLiniePola.wpis);
        EXPECT_EQ(w.numerStrony.zRoku, r.numerStrony);
        EXPECT_EQ(w.podatekWgSkali.zRoku, r.skala);
        EXPECT_EQ(w.art45DwieLinie.zRoku, r.art45);
        EXPECT_EQ(w.art45DwieLiniePola.zRoku, r.art45);
        // Only the years of the reform's scale compute by the model's.
        EXPECT_EQ(p->skalaPodatku().has_value(), r.skala == 2024);
        EXPECT_TRUE(w.oblicz.wpis);
        // 2019 is the one year with its own entry here; the other six take 2024's.
        EXPECT_EQ(w.oblicz.zRoku, r.rok == 2019 ? 2019 : 2024);
        EXPECT_EQ(p->blokujeWyslane(), r.rok >= 2020);
        EXPECT_EQ(w.blokOsoby.wpis.size(), r.dlugoscBloku);
        // No item may stand twice in a block. Starting j at i + 1 compares each pair once, 595
        // pairs for a block of 35.
        const auto &blok = w.blokOsoby.wpis;
        for (size_t i = 0; i < blok.size(); ++i)
            for (size_t j = i + 1; j < blok.size(); ++j)
                EXPECT_FALSE(blok[i] == blok[j]) << "items " << i << " and " << j;
        // These switches are expected from the year itself, not from a column of the table, so a
        // new year has to be checked against each condition.
        EXPECT_EQ(p->reczneSkladkiWStrumieniu(), r.rok <= 2021);
        EXPECT_EQ(p->przekazanieWL(), r.rok == 2024);
        EXPECT_EQ(p->pitODlaPit36L(), r.rok != 2018);
        EXPECT_EQ(p->odlaczaPit28(), r.rok != 2018);
        EXPECT_EQ(p->eDeklaracjeOprozniajaNumery(), r.rok != 2019);
        EXPECT_EQ(p->dlugoscWierszaDzieci(), r.rok == 2024 ? 14 : 13);
        // A variant never comes from a year later than the model or earlier than the program.
        for (int z : {r.stworz, r.znajdz, r.blok, r.tSub, r.numerStrony, r.skala, r.art45})
            EXPECT_TRUE(z >= r.rok && z <= 2024) << z;
    }
}

TEST(YearProfile, EditionDataOfTheSharedSections)
{
    struct R {
        int rok;
        bool nawiasy, pitO;
        const char *procent;
        bool zakresZaliczek, grosze, zakresRamki;
        double tytulKDR;
        bool kdrWgFormularza;
    };
    // The columns change at different years: the percentage at 2022, the short PIT-O
    // identification at 2023, the frame's range at 2021. One boundary year cannot stand in for the
    // others.
    const R lata[] = {
        {2024, false, true, "1,5%", true, false, true, 56, true},
        {2023, false, true, "1,5%", true, false, true, 56, true},
        {2022, false, false, "1,5%", true, false, true, 56, false},
        {2021, true, false, "1%", true, false, true, 56, false},
        {2020, true, false, "1%", true, false, false, 56, false},
        {2019, true, false, "1%", false, true, false, 56, false},
        {2018, true, false, "1%", false, false, false, 60, false},
    };
    ASSERT_EQ(std::size(lata), YearProfile::znaneLata().size());
    for (const R &r : lata) {
        SCOPED_TRACE(r.rok);
        const WydanieSekcji w = YearProfile::dlaRoku(r.rok)->wydanieSekcji();
        EXPECT_EQ(w.nawiasyPustejUwagi, r.nawiasy);
        EXPECT_EQ(w.krotkaIdentyfikacjaPitO, r.pitO);
        EXPECT_EQ(w.procentOPP, QString::fromLatin1(r.procent));
        EXPECT_EQ(w.zakresZaliczek, r.zakresZaliczek);
        EXPECT_EQ(w.zaliczkiZGroszami, r.grosze);
        EXPECT_EQ(w.zakresRamkiMiesiecy, r.zakresRamki);
        EXPECT_EQ(w.wysokoscTytuluKDR, r.tytulKDR);
        EXPECT_EQ(w.kdrMalzenstwaWgFormularza, r.kdrWgFormularza);
        // The 2018 wording is its own and the comparison is letter for letter, so the two texts
        // must not be merged into one.
        EXPECT_EQ(w.peselBezCyfr, r.rok == 2018
                                      ? QStringLiteral("Wprowadzonony numer PESEL jest nieprawidłowy.")
                                      : QStringLiteral("Wprowadzony numer PESEL jest nieprawidłowy."));
    }
}

TEST(YearProfile, TypeCodesOfTheModelYear)
{
    const auto p = YearProfile::dlaRoku(2024);
    EXPECT_EQ(p->formularz("PIT36")->typFormularza, 1);
    EXPECT_EQ(p->formularz("PIT37")->typFormularza, 2);
    EXPECT_EQ(p->formularz("PIT28B")->typFormularza, 10);
    EXPECT_EQ(p->formularz("DSF1")->typFormularza, 23);
    EXPECT_EQ(p->formularz("PITIP")->typFormularza, 24);
    // PIT28A is in the list of 2018 alone; asking another year for it gives a null pointer and
    // does not throw.
    EXPECT_EQ(p->formularz("PIT28A"), nullptr);
}

TEST(YearProfile, FrozenProfileRefusesChangesAndOnlyFrozenOnesInstall)
{
    auto p = YearProfile::dlaRoku(2023);
    EXPECT_THROW(zainstalujProfil(p), std::logic_error);
    // Before freezing, a form's entry can be changed in place. An empty function is enough, as the
    // test later asks just whether one is set.
    p->zmienFormularz("PIT37").inicjalizuj = [](FormularzDane &) {};
    EXPECT_THROW(p->zmienFormularz("PIT99"), std::invalid_argument);
    p->zamroz();
    // std::invalid_argument is itself a std::logic_error, so this check uses a form that exists;
    // an unknown name could satisfy it for the wrong reason.
    EXPECT_THROW(p->zmienFormularz("PIT37"), std::logic_error);

    const auto poprzedni = zainstalujProfil(p);
    // Compares addresses: the installed profile must be this very object, not a copy of it.
    EXPECT_EQ(&profil(), p.get());
    EXPECT_TRUE(profil().formularz("PIT37")->inicjalizuj);
    zainstalujProfil(poprzedni);
    EXPECT_NE(&profil(), p.get());
}

TEST(YearProfile, WithoutAnInstalledProfileTheModelYearAnswers)
{
    // Null is a valid argument and takes the installed profile away; profil() must then still
    // answer, with a frozen profile of 2024.
    const auto poprzedni = zainstalujProfil(nullptr);
    EXPECT_EQ(profil().rok(), 2024);
    EXPECT_TRUE(profil().zamrozony());
    zainstalujProfil(poprzedni);
}
