/*
 * Checks a set of annual forms in memory, with no list or file involved: its initial state, the
 * two ways of clearing it, the names it suggests, the joint-filing rule and the operations that
 * run over all its forms. Each test builds a ProfilTestowy before the set, because the set takes
 * its tax year from it when constructed. Calls that reach the forms are followed through the
 * global log wywolania(), which has to be cleared before each measurement.
 */
#include "TestoweFormularze.h"

#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

TEST(FormularzZestawienie, NewSetIsEmptiedForOneTaxpayer)
{
    ProfilTestowy profil;
    FormularzZestawienie z;
    EXPECT_EQ(z.nSklada, 1);
    EXPECT_EQ(z.cRok, QStringLiteral("2024"));
    // Persons and elements both count from 1. Element 14 starts as the text "0", the others as
    // empty strings.
    for (int osoba = 1; osoba <= 2; ++osoba)
        for (int e = 1; e <= 30; ++e)
            EXPECT_EQ(z.aDaneOsobowe[osoba][e], e == 14 ? QStringLiteral("0") : QString())
                << osoba << " " << e;
    EXPECT_FALSE(z.Zainicjalizowany());
    EXPECT_TRUE(z.PobierzTabliceIdFormularzy().isEmpty());
    // The table always starts with seven entries of differing shape: the first is an array holding
    // a 0, the second an array whose first item is undefined, the last undefined itself.
    ASSERT_EQ(z.aDzieciUZ.size(), 7u);
    EXPECT_EQ(z.aDzieciUZ.items()[0].items()[1], Value(0));
    EXPECT_TRUE(z.aDzieciUZ.items()[1].items()[0].isUndefined());
    EXPECT_TRUE(z.aDzieciUZ.items()[6].isUndefined());
    EXPECT_EQ(z.nPitDKogo, 1);
    EXPECT_EQ(z.nPitDGdzie, 1);
    EXPECT_EQ(z.nOpcjaWspolnegoRozliczania, 1);
}

// Changes members of different kinds, flags, counters, texts, personal data and lists, so that a
// group left out of the reset is noticed.
TEST(FormularzZestawienie, WyczyscPutsEveryMemberBack)
{
    ProfilTestowy profil;
    FormularzZestawienie z;
    z.lPit36[2] = true;
    z.nPit36PitO[1] = 2;
    z.nSklada = 3;
    z.cWLUID = QStringLiteral("u");
    z.lTrybEksperta = true;
    z.aDaneOsobowe[2][3] = QStringLiteral("Nowak");
    z.StworzFormularz(1, QStringLiteral("PIT36"));
    z.aDzieci.push_back(Value::array());
    z.Wyczysc();
    EXPECT_FALSE(z.lPit36[2]);
    EXPECT_EQ(z.nPit36PitO[1], 0);
    EXPECT_EQ(z.nSklada, 1);
    EXPECT_EQ(z.cWLUID, QString());
    EXPECT_FALSE(z.lTrybEksperta);
    EXPECT_EQ(z.aDaneOsobowe[2][3], QString());
    EXPECT_TRUE(z.aFormularzDane.empty());
    EXPECT_TRUE(z.aDzieci.empty());
    // Clearing also puts the set back into its initialising state.
    EXPECT_TRUE(z.lInicjalizacja);
}

// The name is built from elements 3 and 4 of each person plus the year. The spouse is included
// when nSklada is 2, and with no names filled in a general title is used, whatever the filing
// type.
TEST(FormularzZestawienie, SugerowanaNazwaNamesThePersonsOrFallsBack)
{
    ProfilTestowy profil;
    FormularzZestawienie z;
    EXPECT_EQ(z.SugerowanaNazwa(), QStringLiteral("Zestawienie roczne 2024"));
    z.aDaneOsobowe[1][3] = QStringLiteral("S1");
    z.aDaneOsobowe[1][4] = QStringLiteral("F1");
    EXPECT_EQ(z.SugerowanaNazwa(), QStringLiteral("S1 F1 2024"));
    z.aDaneOsobowe[2][3] = QStringLiteral("S2");
    z.aDaneOsobowe[2][4] = QStringLiteral("F2");
    z.nSklada = 2;
    EXPECT_EQ(z.SugerowanaNazwa(), QStringLiteral("S1 F1 S2 F2 2024"));
    FormularzZestawienie pusty;
    pusty.nSklada = 3;
    EXPECT_EQ(pusty.SugerowanaNazwa(), QStringLiteral("Zestawienie roczne 2024"));
}

TEST(FormularzZestawienie, SugerowanaNazwaCarriesTheProgramsYear)
{
    // A year other than the default 2024 shows that it comes from the profile and is not fixed in
    // the set.
    ProfilTestowy profil(2021);
    FormularzZestawienie z;
    EXPECT_EQ(z.cRok, QStringLiteral("2021"));
    EXPECT_EQ(z.SugerowanaNazwa(), QStringLiteral("Zestawienie roczne 2021"));
}

// PITD and PIT2K count as joint even for a single taxpayer. PIT36 and PITO do so only with nSklada
// 2, PIT36L not even then, and form names are compared with regard to case.
TEST(FormularzZestawienie, JointFilingAndReadableNames)
{
    ProfilTestowy profil;
    FormularzZestawienie z;
    EXPECT_TRUE(z.CzySkladanyWspolnie(QStringLiteral("PITD")));
    EXPECT_TRUE(z.CzySkladanyWspolnie(QStringLiteral("PIT2K")));
    EXPECT_FALSE(z.CzySkladanyWspolnie(QStringLiteral("PIT36")));
    z.nSklada = 2;
    EXPECT_TRUE(z.CzySkladanyWspolnie(QStringLiteral("PIT36")));
    EXPECT_TRUE(z.CzySkladanyWspolnie(QStringLiteral("PITO")));
    EXPECT_FALSE(z.CzySkladanyWspolnie(QStringLiteral("PIT36L")));
    EXPECT_FALSE(z.CzySkladanyWspolnie(QStringLiteral("pit36")));
    z.nSklada = 3;
    EXPECT_FALSE(z.CzySkladanyWspolnie(QStringLiteral("PIT37")));

    EXPECT_EQ(FormularzZestawienie::TlumaczNazweNaPrzyjazna(QStringLiteral("PIT28B")),
              QStringLiteral("Pit-28/B"));
    EXPECT_EQ(FormularzZestawienie::TlumaczNazweNaPrzyjazna(QStringLiteral("ORDZU")),
              QStringLiteral("Ord-ZU"));
    EXPECT_EQ(FormularzZestawienie::TlumaczNazweNaPrzyjazna(QStringLiteral("DSF1")), QStringLiteral("DSF-1"));
    // A name without a readable form is returned unchanged.
    EXPECT_EQ(FormularzZestawienie::TlumaczNazweNaPrzyjazna(QStringLiteral("XYZ")), QStringLiteral("XYZ"));
}

TEST(FormularzZestawienie, WholeSetOperationsReachEveryFormInOrder)
{
    ProfilTestowy profil;
    FormularzZestawienie z;
    z.StworzFormularz(1, QStringLiteral("PIT36"));
    z.StworzFormularz(1, QStringLiteral("PITO"), 1, QStringLiteral("PIT36"));
    z.StworzFormularz(1, QStringLiteral("PITO"), 2, QStringLiteral("PIT36"));
    z.StworzFormularz(1, QStringLiteral("PIT36L"));
    // Four forms give three names: the two PITO copies are listed once, in the place of the first.
    EXPECT_EQ(z.PobierzTabliceIdFormularzy(),
              (QStringList{QStringLiteral("PIT36"), QStringLiteral("PITO"), QStringLiteral("PIT36L")}));

    // Turns the call log into indexes of forms in the set, in call order. Calls of the init hook
    // are left out, since they belong to creating a form.
    const auto kolejnosc = [&z] {
        std::vector<int> k;
        for (const Wywolanie &w : wywolania())
            for (size_t i = 0; i < z.aFormularzDane.size(); ++i)
                if (w.hak != QStringLiteral("init") && w.fd == z.aFormularzDane[i].get())
                    k.push_back(static_cast<int>(i));
        return k;
    };
    wywolania().clear();
    z.ObliczWszystko();
    // Without an argument the forms are calculated in three full passes, and each pass finishes
    // all four before the next begins, so later passes can use results from forms further down.
    EXPECT_EQ(kolejnosc(), (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3}));
    wywolania().clear();
    z.ObliczWszystko(1);
    EXPECT_EQ(kolejnosc().size(), 4u);
    wywolania().clear();
    // Zero still gives one pass, the same as 1.
    z.ObliczWszystko(0);
    EXPECT_EQ(kolejnosc().size(), 4u);

    wywolania().clear();
    z.PrzelaczDodatkoweSumatory();
    EXPECT_TRUE(z.lDodatkoweSumatory);
    z.PrzelaczDodatkoweSumatory();
    EXPECT_FALSE(z.lDodatkoweSumatory);
    // Two switches over four forms make eight calls: 0 to 3 carry the state on, 4 to 7 the state
    // off.
    ASSERT_EQ(wywolania().size(), 8u);
    EXPECT_TRUE(wywolania()[0].stan);
    EXPECT_FALSE(wywolania()[4].stan);
}

// Unlike Wyczysc, this keeps the forms, the flags that created them and the personal data, and
// removes only what was entered in forms and lists.
TEST(FormularzZestawienie, WyczyscFormularzeEmptiesValuesAndListsButKeepsTheForms)
{
    ProfilTestowy profil;
    FormularzZestawienie z;
    z.lPit37[1] = true;
    z.StworzFormularze();
    z.aFormularzDane[0]->P(1, Decimal(5));
    z.aFormularzDane[0]->Ogr(1, Decimal(3));
    z.aDzieci.push_back(Value::array());
    z.aPit11[2].push_back(Value::array());
    z.aDzieciUZ = Value::array();
    z.aDaneOsobowe[1][3] = QStringLiteral("Kowal");
    z.WyczyscFormularze();
    ASSERT_EQ(z.aFormularzDane.size(), 1u);
    EXPECT_EQ(z.aFormularzDane[0]->Pole(1), QString());
    // aPole counts from 0, so [0][0] is the field that Pole(1) addresses, and the limit set on it
    // must go as well as its value.
    EXPECT_EQ(z.aFormularzDane[0]->aPole[0][0].cOgraniczenie, QString());
    EXPECT_TRUE(z.Zainicjalizowany());
    EXPECT_TRUE(z.aDzieci.empty());
    EXPECT_TRUE(z.aPit11[1].empty());
    EXPECT_TRUE(z.aPit11[2].empty());
    // The table is not left empty but gets its seven starting entries back.
    EXPECT_EQ(z.aDzieciUZ.size(), 7u);
    EXPECT_TRUE(z.lPit37[1]);
    EXPECT_EQ(z.aDaneOsobowe[1][3], QStringLiteral("Kowal"));
}

TEST(FormularzZestawienie, AddressCopyTakesOnlyTheAddressGroup)
{
    ProfilTestowy profil;
    FormularzZestawienie z;
    for (int e = 1; e <= 30; ++e) {
        z.aDaneOsobowe[1][e] = QStringLiteral("p%1").arg(e);
        z.aDaneOsobowe[2][e] = QStringLiteral("m%1").arg(e);
    }
    // Copies elements 15 to 25 from person 1 to person 2. The loop also covers the neighbours, so
    // 14 and 26 must still read m14 and m26.
    z.KopiujDaneAdresowePodatnikaDoMalzonka();
    for (int e = 1; e <= 30; ++e)
        EXPECT_EQ(z.aDaneOsobowe[2][e],
                  (e >= 15 && e <= 25 ? QStringLiteral("p%1") : QStringLiteral("m%1")).arg(e));
}
