// The older tax years' variants of the set and its value stores.
#include "TestoweFormularze.h"

#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "suite/core/Diagnostyka.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// Forms are compared by their e-declaration identifiers, which contain person, copy number and
// parent, for example "PITO 1 zal.1 do PIT36L".
QStringList lista(const FormularzZestawienie &z)
{
    QStringList wynik;
    for (const auto &fd : z.aFormularzDane)
        wynik << fd->PobierzNazweIDEDeklaracji();
    return wynik;
}

// Where the person blocks start in a list without the hand-over items.
constexpr size_t kPoczatekBloku = 3 + 3 + 60 + 7;

} // namespace

TEST(ZestawienieLat, FormsOfTheBadDebtYearsAndOf2018)
{
    // The same flags and counters are used for every year, so any difference between the lists
    // comes from the installed profile. Counters of attachments a year does not have are simply
    // not turned into forms.
    const auto ustaw = [](FormularzZestawienie &z) {
        z.lPit28[1] = z.lPit36[1] = z.lPit36L[1] = z.lDsf1[1] = z.lPit36PitIP[1] = true;
        z.nPit28PitWZR[1] = 1;
        z.nPit36PitB[1] = z.nPit36PitWZ[1] = z.nPit36LPitWZ[1] = 1;
        z.nPit28Pit28A[1] = 2;
        z.nPit28Pit28B[1] = 1;
        z.nPit36LPitO[1] = 1;
        z.StworzFormularze();
    };
    const QStringList model = {"PIT36 1",
                               "PITO 1 zal.1 do PIT36L",
                               "PIT28 1",
                               "PIT28B 1 zal.1",
                               "PIT36L 1",
                               "PITB 1 zal.1 do PIT36",
                               "PITIP 1 zal.1 do PIT36",
                               "DSF1 1"};
    {
        // Each profile lives in its own block, so it is gone before the next one is installed.
        ProfilTestowy rok(2024);
        FormularzZestawienie z;
        ustaw(z);
        EXPECT_EQ(lista(z), model);
    }
    // Compared with 2024 these years add the PIT/WZR after the PIT-28/B and the PIT/WZ after the
    // PIT/B, with the copy for PIT-36L ahead of the one for PIT-36.
    for (int r : {2020, 2022}) {
        ProfilTestowy rok(r);
        FormularzZestawienie z;
        ustaw(z);
        EXPECT_EQ(lista(z), (QStringList{"PIT36 1", "PITO 1 zal.1 do PIT36L", "PIT28 1", "PIT28B 1 zal.1",
                                         "PITWZR 1 zal.1 do PIT28", "PIT36L 1", "PITB 1 zal.1 do PIT36",
                                         "PITWZ 1 zal.1 do PIT36L", "PITWZ 1 zal.1 do PIT36",
                                         "PITIP 1 zal.1 do PIT36", "DSF1 1"}))
            << r;
        EXPECT_EQ(FormularzZestawienie::TlumaczNazweNaPrzyjazna("PITWZ"), QStringLiteral("Pit/WZ"));
    }
    {
        ProfilTestowy rok(2018);
        FormularzZestawienie z;
        ustaw(z);
        // The 2018 list has both PIT-28/A copies but no PIT/O for the PIT-36L, no PIT/IP and no
        // DSF-1, although all were asked for.
        EXPECT_EQ(lista(z), (QStringList{"PIT36 1", "PIT28 1", "PIT28A 1 zal.1", "PIT28A 1 zal.2",
                                         "PIT28B 1 zal.1", "PIT36L 1", "PITB 1 zal.1 do PIT36"}));
    }
    ProfilTestowy rok(2024);
    // A name the year does not know comes back unchanged instead of empty.
    EXPECT_EQ(FormularzZestawienie::TlumaczNazweNaPrzyjazna("PITWZ"), QStringLiteral("PITWZ"));
}

TEST(ZestawienieLat, AttachingTheYearsOwnAttachments)
{
    {
        ProfilTestowy rok(2021);
        FormularzZestawienie z;
        z.lPit28[1] = z.lPit36[1] = true;
        z.StworzFormularze();
        // No parent is named, yet the copies are found under PIT-28 below; the PIT/WZ is given its
        // parent because PIT-36 and PIT-36L can both have one.
        z.DodajFormularz(1, QStringLiteral("PITWZR"));
        z.DodajFormularz(1, QStringLiteral("PITWZR"));
        z.DodajFormularz(1, QStringLiteral("PITWZ"), QStringLiteral("PIT36"));
        EXPECT_EQ(z.nPit28PitWZR[1], 2);
        EXPECT_EQ(z.nPit36PitWZ[1], 1);
        EXPECT_TRUE(z.ZnajdzFormularz(1, QStringLiteral("PITWZR"), 2, QStringLiteral("PIT28")));
        // Removing copy 1 of 2 renumbers the other, so copy 1 can still be found afterwards and
        // the counter matches the list.
        z.OdlaczFormularz(1, QStringLiteral("PITWZR"), 1);
        EXPECT_EQ(z.nPit28PitWZR[1], 1);
        ASSERT_TRUE(z.ZnajdzFormularz(1, QStringLiteral("PITWZR"), 1));
        z.OdlaczFormularz(1, QStringLiteral("PITWZ"), 1, QStringLiteral("PIT36"));
        EXPECT_EQ(z.nPit36PitWZ[1], 0);
        z.DodajFormularz(1, QStringLiteral("PIT28A"));
        // The PIT-28/A is not among the attachments of 2021, so the request leaves the counter at
        // 0.
        EXPECT_EQ(z.nPit28Pit28A[1], 0);
    }
    ProfilTestowy rok(2018);
    FormularzZestawienie z;
    z.lPit28[1] = z.lPit36L[1] = true;
    z.StworzFormularze();
    z.DodajFormularz(1, QStringLiteral("PIT28A"));
    // Of the four requests only the PIT-28/A takes effect in 2018; the other three leave the list
    // as it is.
    z.DodajFormularz(1, QStringLiteral("PITWZR"));
    z.DodajFormularz(1, QStringLiteral("DSF1"));
    z.DodajFormularz(1, QStringLiteral("PITO"), QStringLiteral("PIT36L"));
    EXPECT_EQ(lista(z), (QStringList{"PIT28 1", "PIT36L 1", "PIT28A 1 zal.1"}));
    // The call is ignored for the return itself, while the attachment is removed as usual in the
    // next step.
    z.OdlaczFormularz(1, QStringLiteral("PIT28"));
    EXPECT_TRUE(z.lPit28[1]); // the 2018 program leaves a PIT-28 in place
    z.OdlaczFormularz(1, QStringLiteral("PIT28A"), 1);
    EXPECT_EQ(lista(z), (QStringList{"PIT28 1", "PIT36L 1"}));
    EXPECT_EQ(z.nPit28Pit28A[1], 0);
}

TEST(ZestawienieLat, FindersOfTheOlderYearsCheckLess)
{
    // Each call gives two answers: whether a person written as text still finds the set-wide
    // PIT/D, and whether a PIT/O is found without its return. The years loosen in steps: 2024
    // refuses both, 2023 only the first, 2022 and earlier neither.
    const auto znajdz = [](int r) {
        ProfilTestowy rok(r);
        FormularzZestawienie z;
        z.lPitD = true;
        z.nSklada = 3;
        z.nPit37PitO[2] = 1; // the spouse's PIT/O of a PIT-37 that is not there
        z.StworzFormularze();
        // A person given as a text, the parent without its return.
        return std::make_pair(bool(z.ZnajdzFormularz(KryteriaFormularza{Value("1"), Value("PITD"), {}, {}})),
                              bool(z.ZnajdzFormularz(2, QStringLiteral("PITO"), 1, QStringLiteral("PIT37"))));
    };
    EXPECT_EQ(znajdz(2024), std::make_pair(false, false));
    EXPECT_EQ(znajdz(2023), std::make_pair(false, true));
    for (int r : {2018, 2019, 2022})
        EXPECT_EQ(znajdz(r), std::make_pair(true, true)) << r;
}

TEST(ZestawienieLat, EachYearWritesAndReadsItsOwnStream)
{
    // The expected layout for a year: version number, items in one person's block, and whether the
    // manual contributions flag is stored. Version 21 occurs with blocks of 38 and of 35 items, so
    // the version alone does not fix the layout.
    struct Rok {
        int rok;
        int wersja;
        size_t blok;
        bool pozycja15;
    };
    for (const Rok &r : {Rok{2022, 22, 38, false}, Rok{2021, 21, 38, true}, Rok{2019, 21, 35, true},
                         Rok{2018, 18, 31, true}}) {
        SCOPED_TRACE(r.rok);
        ProfilTestowy rok(r.rok);
        FormularzZestawienie z;
        z.nSklada = 3;
        z.lReczneSkladkiUbezpieczenDlaOdliczenDzieci = true;
        z.lPit28[2] = true;
        z.lPit36[1] = true;
        // The bad debt counters are set only for years that have these attachments, and the
        // PIT-28/A counter only for 2018.
        if (r.rok >= 2020) {
            z.nPit28PitWZR[2] = 2;
            z.nPit36PitWZ[1] = 1;
        }
        if (r.rok == 2018)
            z.nPit28Pit28A[2] = 1;
        z.StworzFormularze();
        // The mark sits in the last form, so finding it after reading shows that the whole list
        // was followed to its end.
        z.aFormularzDane.back()->T(1, QStringLiteral("ostatni"));
        z.UstalLiczbeDzieci(1);
        // Rows of these years have 13 columns, one fewer than the 14 of the 2024 row.
        EXPECT_EQ(z.aDzieci[0].size(), 13u);

        const ArrayRef strumien = z.Eksportuj();
        // Two person blocks follow the 73 leading items. For 2022 the first form record is thus at
        // 73 + 2 × 38 = 149, for 2018 at 73 + 2 × 31 = 135. A wrong block size would put some
        // other item there.
        ASSERT_GT(strumien->size(), kPoczatekBloku + 2 * r.blok);
        EXPECT_EQ((*strumien)[1], Value(r.wersja));
        EXPECT_EQ((*strumien)[2], Value(QString::number(r.rok)));
        EXPECT_EQ((*strumien)[5], Value(r.pozycja15));
        // The spouse's block ends where the first form record begins.
        EXPECT_EQ((*strumien)[kPoczatekBloku + 2 * r.blok], Value(1));
        EXPECT_EQ((*strumien)[kPoczatekBloku + 2 * r.blok + 1], Value("PIT36"));

        FormularzZestawienie wczytane;
        ASSERT_TRUE(wczytane.Importuj(Value(strumien), QString()));
        EXPECT_EQ(wczytane.cInfoImportowania, QStringLiteral("Wczytano zestawienie."));
        EXPECT_EQ(wczytane.cRok, QString::number(r.rok));
        // The flag was set to true for every year, but 2022 writes false in its place, so there it
        // does not survive.
        EXPECT_EQ(wczytane.lReczneSkladkiUbezpieczenDlaOdliczenDzieci, r.pozycja15);
        EXPECT_EQ(wczytane.nPit28PitWZR[2], z.nPit28PitWZR[2]);
        EXPECT_EQ(wczytane.nPit36PitWZ[1], z.nPit36PitWZ[1]);
        EXPECT_EQ(wczytane.nPit28Pit28A[2], z.nPit28Pit28A[2]);
        EXPECT_EQ(lista(wczytane), lista(z));
        EXPECT_EQ(wczytane.aFormularzDane.back()->Pole(1), QStringLiteral("ostatni"));
        ASSERT_EQ(wczytane.aDzieci.size(), 1u);
        EXPECT_EQ(wczytane.aDzieci[0].size(), 13u); // taken as stored
    }
}

TEST(ZestawienieLat, AnOlderYearsListIsReadWithItsOwnPersonBlock)
{
    for (int r : {2018, 2020, 2022}) {
        SCOPED_TRACE(r);
        ArrayRef strumien;
        {
            // The older profile is needed only for writing. It ends with this block, and the
            // stream is then read under 2024.
            ProfilTestowy rok(r);
            FormularzZestawienie z;
            z.nSklada = 3;
            z.lPit36[1] = z.lPit37[2] = z.lPit38[2] = true;
            z.nPit36PitB[2] = 1;
            // Counters that 2024 does not use are given the conspicuous value 3. If the reader
            // took the wrong block length, later values would shift and the spouse's flags and
            // counter checked below would be off.
            z.nPit28PitWZR[1] = z.nPit28Pit28A[1] = 3;
            z.aDaneOsobowe[2][3] = QStringLiteral("Anna");
            z.StworzFormularze();
            strumien = z.Eksportuj();
        }
        ProfilTestowy rok(2024);
        FormularzZestawienie wczytane;
        ASSERT_TRUE(wczytane.Importuj(Value(strumien), QString()));
        EXPECT_TRUE(wczytane.lWczytanyZStarszychLat);
        EXPECT_EQ(wczytane.aDaneOsobowe[2][3], QStringLiteral("Anna"));
        // Forms that 2024 lacks, such as the PIT/WZR copies from 2020, are dropped in reading, and
        // the remaining ones keep their order.
        EXPECT_EQ(lista(wczytane), (QStringList{"PIT36 1", "PIT37 2", "PIT38 2", "PITB 2 zal.1 do PIT36"}));
        EXPECT_EQ(wczytane.nPit36PitB[2], 1);
        EXPECT_EQ(wczytane.aEDeklaracje.size(), 0u);
    }
}

TEST(ZestawienieLat, PersonalDataOfOldListsSkipTheMissingItem15)
{
    // A version 13 list: two logicals after the year, then the personal data.
    ValueList lista{Value("Wersja"), Value(13), Value("2012"), Value(false), Value(false)};
    for (int i = 1; i <= 60; ++i)
        lista.push_back(Value(QStringLiteral("t%1").arg(i)));
    lista.push_back(Value(1));
    const Value v = Value::array(lista);
    {
        ProfilTestowy rok(2018);
        const auto dane = FormularzZestawienie::ImportujDaneOsobowe(v);
        ASSERT_TRUE(dane);
        ASSERT_EQ(dane->size(), 1u);
        // Fields count from 1. Under the 2018 profile the old version is recognised and reading
        // starts at index 5, so field 1 is "t1" and field 30 is "t30".
        EXPECT_EQ((*dane)[0][1], QStringLiteral("t1"));
        EXPECT_EQ((*dane)[0][30], QStringLiteral("t30"));
    }
    ProfilTestowy rok(2024);
    const auto dane = FormularzZestawienie::ImportujDaneOsobowe(v);
    ASSERT_TRUE(dane);
    EXPECT_EQ((*dane)[0][1], QStringLiteral("t2")); // the model reads item 15 always
}

TEST(ZestawienieLat, DateStoredAsADateReadsZeroUpTo2019)
{
    const QDate data(2019, 12, 31);
    for (int r : {2018, 2019, 2020, 2024}) {
        SCOPED_TRACE(r);
        ProfilTestowy rok(r);
        FormularzZestawienie z;
        z.lPit37[1] = true;
        z.StworzFormularze();
        const auto fd = z.aFormularzDane[0];
        fd->TSub(2, 2, data);
        EXPECT_EQ(fd->Pole(2, 2), QStringLiteral("31122019"));
        // The text is the same in every year, day, month and year without separators. Up to 2019
        // its numeric value is 0; from 2020 the digits are read as the number 31122019, and the
        // second read method agrees.
        EXPECT_EQ(fd->WSub(2, 2), r <= 2019 ? Decimal(0) : Decimal(31122019));
        EXPECT_EQ(fd->WNOgrSub(2, 2), r <= 2019 ? Decimal(0) : Decimal(31122019));

        // The date survives the save stream as its eight digits.
        FormularzZestawienie wczytane;
        ASSERT_TRUE(wczytane.Importuj(Value(z.Eksportuj()), QString()));
        EXPECT_EQ(wczytane.aFormularzDane[0]->Pole(2, 2), QStringLiteral("31122019"));

        // Any other content written over it reads as a number again.
        fd->PSub(2, 2, Decimal(15));
        EXPECT_EQ(fd->WSub(2, 2), Decimal(15));
        // An invalid date empties the position instead of leaving the old content.
        fd->TSub(2, 2, QDate());
        EXPECT_EQ(fd->Pole(2, 2), QString());
    }
}

TEST(ZestawienieLat, The2019ComputationIsTraced)
{
    for (int r : {2019, 2020}) {
        ProfilTestowy rok(r);
        FormularzZestawienie z;
        z.lPit37[1] = true;
        z.StworzFormularze();
        // The trace is shared by the whole program, so it is cleared before the computation and
        // again after the check.
        DIAGNOSTYKA().wyczysc();
        DIAGNOSTYKA().wlacz(true);
        z.aFormularzDane[0]->Oblicz();
        DIAGNOSTYKA().wlacz(false);
        // In 2019 the computation leaves one line on entry and one on exit, in 2020 none. The
        // check of the last recorded call shows that the form's own hook ran in both years.
        const QStringList oczekiwane =
            r == 2019 ? QStringList{"+FormularzDane:Oblicz", "-FormularzDane:Oblicz"} : QStringList{};
        EXPECT_EQ(DIAGNOSTYKA().linie(), oczekiwane) << r;
        EXPECT_EQ(wywolania().back().hak, QStringLiteral("oblicz"));
        DIAGNOSTYKA().wyczysc();
    }
}
