/*
 * Exports a filled set of tax forms to a flat list of values, reads the list into another set and
 * compares the two, then repeats this with lists changed to look older, newer, foreign or damaged.
 * The fixture replaces the process-wide quit handler, process launcher and program folder for the
 * length of a test, so a hand-over to another year's program is recorded instead of carried out.
 * Tests that edit a list depend on fixed positions, counted from 0 in the current layout: version
 * at 1, year at 2, filing type at 75, first form record at 152.
 */
#include "TestoweFormularze.h"

#include "annual/edeclaration/EDeklaracja.h"
#include "suite/core/Diagnostyka.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "suite/functions/Paths.h"
#include "suite/functions/Processes.h"
#include "suite/functions/Rounding.h"
#include "annual/shell/APPQUIT.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "runtime/ClassRegistry.h"
#include "runtime/Serializer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// The import messages are compared as whole texts, so a change of wording in the import must be
// repeated here.
const QString kWczytano = QStringLiteral("Wczytano zestawienie.");
const QString kWczesniejsze =
    QStringLiteral("Wczytano zestawienie z wcześniejszych lat, zostały wczytanie jedynie dane osobowe.");
const QString kUszkodzony = QStringLiteral("Plik zestawienia jest uszkodzony i nie został wczytany.");

// A main return's e-declaration that counts the completions of its reference number.
class TestowaEDeklaracja : public EDeklaracja {
public:
    // Has to be the same text as the key registered below: the round trip expects reading to give
    // back this class, not a plain EDeklaracja.
    QString className() const override { return QStringLiteral("TestowaEDeklaracja"); }
    void UzupelnijNumerReferencyjny() override { ++uzupelnienia; }
    // Static because the import builds its own instance, which the test cannot reach beforehand;
    // SetUp therefore has to zero it before each test.
    static inline int uzupelnienia = 0;
};

// Registration happens while static objects are initialised, before a test runs. The comma
// expression throws away the result of add and yields true, which gives the call a variable to
// initialise.
[[maybe_unused]] const bool zarejestrowana =
    (ClassRegistry::instance().add<TestowaEDeklaracja>(QStringLiteral("TestowaEDeklaracja")), true);

// A class the registry may rebuild, though no slip or child row may hold it.
class ObcyObiekt : public Object {
public:
    QString className() const override { return QStringLiteral("ObcyObiektStrumienia"); }
    void members(Members &) override {}
};

[[maybe_unused]] const bool zarejestrowanyObcy =
    (ClassRegistry::instance().add<ObcyObiekt>(QStringLiteral("ObcyObiektStrumienia")), true);

// Gives the serialised form of a value as text. Latin-1 maps each byte to one character, so no
// byte is lost or merged, and the result can stand in a list where the export puts a nested table.
QString bajty(const Value &v)
{
    return QString::fromLatin1(Serializer::write(v));
}

// Shared state of the tests. The handlers installed in SetUp capture this, so TearDown has to take
// them out before the fixture is destroyed.
class Strumien : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestowaEDeklaracja::uzupelnienia = 0;
        m_poprzedniaObsluga = ustawObslugeAPPQUIT([this] { ++zakonczenia; });
        // Returning true reports a successful start, so the import goes on as if the other program
        // were running; the path and arguments are kept for the test to check.
        m_poprzedniUruchamiacz = ustawUruchamiacz([this](const QString &p, const QStringList &a) {
            uruchomienia.push_back({p, a});
            return true;
        });
        // The folder is reached through a reference to global state. The old value is saved first,
        // and the new one is an empty temporary folder, so no other year's program is found unless
        // a test creates it.
        m_katalog = KatalogProgramu();
        KatalogProgramu() = program.path();
    }
    void TearDown() override
    {
        ustawObslugeAPPQUIT(m_poprzedniaObsluga);
        ustawUruchamiacz(m_poprzedniUruchamiacz);
        KatalogProgramu() = m_katalog;
        // Diagnostics are global too: lines and failed checks left from one test would be counted
        // in the next.
        DIAGNOSTYKA().wlacz(false);
        DIAGNOSTYKA().wyczysc();
    }

    // A couple filing separately, with forms, values, e-declarations,
    // slips and children.
    void wypelnij(FormularzZestawienie &z)
    {
        // With 3 each person files alone, so forms can be created for person 1 and person 2
        // independently: here PIT36 with two PITO copies for the first, PIT37 for the second.
        z.nSklada = 3;
        z.lPit36[1] = true;
        z.nPit36PitO[1] = 2;
        z.lPit37[2] = true;
        z.lPitD = true;
        z.nPitDKogo = 2;
        z.nPit36Opcja[1] = 7;
        z.lTrybEksperta = true;
        z.nOpcjaWspolnegoRozliczania = 2;
        z.cWLUID = QStringLiteral("U-17");
        z.cWLOpis = QStringLiteral("opis");
        z.cWLWspolnikPESEL = QStringLiteral("85010112345");
        // Every element gets its own text, such as p7 or m7, so a shift by one or a swap of the
        // two persons shows up in the comparison. Index 0 is left alone, as elements count from 1.
        for (int e = 1; e <= 30; ++e) {
            z.aDaneOsobowe[1][e] = QStringLiteral("p%1").arg(e);
            z.aDaneOsobowe[2][e] = QStringLiteral("m%1").arg(e);
        }
        // Creates the forms from the flags and counters set above, so it has to come after them
        // and before the lookups below, whose results are used without a null check.
        z.StworzFormularze();
        const auto pit36 = z.ZnajdzFormularz(1, QStringLiteral("PIT36"));
        // fromParts(12345, 2) is 12345 with two decimal places, which the round trip expects to
        // read back as 123.45.
        pit36->P(1, Decimal::fromParts(12345, 2));
        pit36->TSub(2, 3, QStringLiteral("trzeci"));
        pit36->cInfo = QStringLiteral("info 36");
        z.ZnajdzFormularz(1, QStringLiteral("PITO"), 2, QStringLiteral("PIT36"))->T(10, QStringLiteral("x"));
        z.ZnajdzFormularz(2, QStringLiteral("PIT37"))->T(4, QStringLiteral("37"));

        auto ed = std::make_shared<TestowaEDeklaracja>();
        ed->cNazwaID = QStringLiteral("PIT36");
        ed->UstalNazwe(QStringLiteral("Pit-36"));
        auto zal = std::make_shared<EDeklaracja>();
        zal->cNazwaID = QStringLiteral("PITO 1 zal.1 do PIT36");
        // The link back to the main declaration is weak, as the lock() calls in the tests show, so
        // the attachment does not keep its owner alive and the pair forms no ownership cycle.
        zal->oGlownaEDeklaracja = ed;
        ed->aZalaczniki.items().push_back(Value(std::static_pointer_cast<Object>(zal)));
        z.aEDeklaracje.push_back(ed);

        // A slip is an array of four: name, number, a table of amounts and a table of further
        // values. The second slip has an empty amounts table, so that case is written and read as
        // well.
        z.aPit11[1].push_back(Value::array({Value("PIT-11"), Value(3),
                                            Value::array({Value(Decimal::fromParts(150, 2)), Value(2)}),
                                            Value::array({Value("a")})}));
        z.aPit11[2].push_back(
            Value::array({Value("PIT-40A"), Value(1), Value::array(), Value::array({Value(true)})}));
        ValueList wiersz;
        // 14 items is the full length of a child row. Shorter rows are covered by
        // ChildRowsOfEarlierEditionsAreCompleted.
        for (int i = 0; i < 14; ++i)
            wiersz.push_back(Value(i));
        z.aDzieci.push_back(Value::array(wiersz));
        // Entry 6 is undefined in a new set, so finding 5 after the import proves that it came
        // from the list.
        z.aDzieciUZ.items()[6] = Value(5);
    }

    // Turns a version-25 list into one of the 2023 program: version 24, its
    // year, no hand-over items.
    static ArrayRef jako2023(ArrayRef lista)
    {
        (*lista)[1] = Value(24);
        (*lista)[2] = Value("2023");
        // Removes the nine items 3 to 11, so whatever follows moves down by nine: the filing type
        // from 75 to 66, the first form record from 152 to 143. The list is changed in place and
        // must still be in the version-25 layout; a second call would cut into other data.
        lista->erase(lista->begin() + 3, lista->begin() + 12);
        return lista;
    }

    // Puts an executable script into the temporary program folder. It is never run, because the
    // launcher is replaced. A failed ASSERT leaves only this helper, and the calling test
    // continues.
    void zrobProgram(const QString &nazwa)
    {
        QFile f(program.filePath(nazwa));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    ProfilTestowy profil;
    QTemporaryDir program;
    int zakonczenia = 0;
    std::vector<std::pair<QString, QStringList>> uruchomienia;

private:
    std::function<void()> m_poprzedniaObsluga;
    Uruchamiacz m_poprzedniUruchamiacz;
    QString m_katalog;
};

} // namespace

// Full round trip into a set that has no flags or forms of its own, so whatever is found in it
// afterwards was read from the list.
TEST_F(Strumien, SetComesBackWhole)
{
    FormularzZestawienie zrodlo;
    wypelnij(zrodlo);
    const ArrayRef lista = zrodlo.Eksportuj();

    FormularzZestawienie z;
    ASSERT_TRUE(z.Importuj(Value(lista), QString()));
    EXPECT_EQ(z.cInfoImportowania, kWczytano);
    EXPECT_FALSE(z.lWczytanyZStarszychLat);
    EXPECT_EQ(z.cWLUID, QStringLiteral("U-17"));
    EXPECT_EQ(z.cWLOpis, QStringLiteral("opis"));
    EXPECT_EQ(z.cWLWspolnikPESEL, QStringLiteral("85010112345"));
    EXPECT_TRUE(z.lTrybEksperta);
    EXPECT_EQ(z.nOpcjaWspolnegoRozliczania, 2);
    EXPECT_EQ(z.nPitDKogo, 2);
    EXPECT_EQ(z.nPit36Opcja[1], 7);
    EXPECT_EQ(z.aDaneOsobowe, zrodlo.aDaneOsobowe);
    EXPECT_EQ(z.nSklada, 3);
    // Has to be an ASSERT: the loop below indexes both vectors with the same i.
    ASSERT_EQ(z.aFormularzDane.size(), zrodlo.aFormularzDane.size());
    for (size_t i = 0; i < z.aFormularzDane.size(); ++i) {
        const FormularzDane &a = *zrodlo.aFormularzDane[i], &b = *z.aFormularzDane[i];
        EXPECT_EQ(b.cFormularz, a.cFormularz);
        EXPECT_EQ(b.nSklada, a.nSklada);
        EXPECT_EQ(b.cInfo, a.cInfo);
        // Each form must point to the set that now owns it, not to the source it was exported
        // from.
        EXPECT_EQ(b.oFormularzZestawienie, &z);
        for (int n = 1; n <= 10; ++n)
            EXPECT_EQ(b.PoleWszystkie(n), a.PoleWszystkie(n)) << i << " " << n;
    }
    EXPECT_EQ(z.ZnajdzFormularz(1, QStringLiteral("PIT36"))->Pole(1), QStringLiteral("123.45"));
    EXPECT_EQ(z.ZnajdzFormularz(1, QStringLiteral("PIT36"))->Pole(2, 3), QStringLiteral("trzeci"));

    ASSERT_EQ(z.aEDeklaracje.size(), 1u);
    // The cast succeeds only if reading rebuilt the registered derived class; a plain EDeklaracja
    // would give null here.
    const auto ed = std::dynamic_pointer_cast<TestowaEDeklaracja>(z.aEDeklaracje[0]);
    ASSERT_TRUE(ed);
    EXPECT_EQ(ed->cNazwaID, QStringLiteral("PIT36"));
    EXPECT_EQ(ed->cNazwaPelna, QStringLiteral("Pit-36"));
    ASSERT_EQ(ed->aZalaczniki.size(), 1u);
    const auto zal = std::dynamic_pointer_cast<EDeklaracja>(ed->aZalaczniki.items()[0].object());
    ASSERT_TRUE(zal);
    EXPECT_EQ(zal->cNazwaID, QStringLiteral("PITO 1 zal.1 do PIT36"));
    EXPECT_EQ(zal->oGlownaEDeklaracja.lock(), ed); // linked again after reading
    // The main declaration is completed once after a current-year import. The attachment is a
    // plain EDeklaracja, so it could not raise this counter.
    EXPECT_EQ(TestowaEDeklaracja::uzupelnienia, 1);
    // Writing left the source's own link in place.
    const auto zalZrodla =
        std::dynamic_pointer_cast<EDeklaracja>(zrodlo.aEDeklaracje[0]->aZalaczniki.items()[0].object());
    EXPECT_EQ(zalZrodla->oGlownaEDeklaracja.lock(), zrodlo.aEDeklaracje[0]);

    ASSERT_EQ(z.aPit11[1].size(), 1u);
    ASSERT_EQ(z.aPit11[2].size(), 1u);
    EXPECT_EQ(z.aPit11[1][0].items()[0], Value("PIT-11"));
    EXPECT_EQ(z.aPit11[1][0].items()[1], Value(3));
    EXPECT_EQ(z.aPit11[1][0].items()[2].items()[0], Value(Decimal::fromParts(150, 2)));
    EXPECT_EQ(z.aPit11[2][0].items()[3].items()[0], Value(true));
    ASSERT_EQ(z.aDzieci.size(), 1u);
    EXPECT_EQ(z.aDzieci[0].size(), 14u);
    EXPECT_EQ(z.aDzieci[0].items()[13], Value(13));
    EXPECT_EQ(z.aDzieciUZ.items()[6], Value(5));
    EXPECT_EQ(z.cRok, QStringLiteral("2024"));
}

// Fixes the positions that other tests use for their edits. With no forms, slips or children, what
// remains is the 152 leading items, nine markers and counts, and the table of aDzieciUZ.
TEST_F(Strumien, EmptySetWritesEveryMarkerAndRecordsEndWithZero)
{
    FormularzZestawienie pusty;
    const ArrayRef lista = pusty.Eksportuj();
    ASSERT_EQ(lista->size(), 162u);
    EXPECT_EQ((*lista)[0], Value("Wersja"));
    EXPECT_EQ((*lista)[1], Value(25));
    EXPECT_EQ((*lista)[2], Value("2024"));
    EXPECT_EQ((*lista)[14], Value(false));
    EXPECT_EQ((*lista)[28], Value("0")); // element 14 of the taxpayer's data
    EXPECT_EQ((*lista)[75], Value(1));
    // The last item is left out because it holds serialised bytes and is compared separately: 162
    // - 152 - 1 leaves nine items.
    const ValueList ogon(lista->begin() + 152, lista->end() - 1);
    EXPECT_EQ(ogon,
              (ValueList{Value("Koniec FD"), Value("E-Deklaracje"), Value("Koniec E-Deklaracji"),
                         Value("@ Pity-11 Podatnika"), Value("@ Pity-11 Małżonka"),
                         Value("@ Koniec Pitów-11"), Value("@ Dzieci"), Value(0), Value("@ DzieciUZ")}));
    EXPECT_EQ(lista->back(), Value(bajty(pusty.aDzieciUZ)));

    FormularzZestawienie z;
    z.StworzFormularz(2, QStringLiteral("PITB"), 3, QStringLiteral("PIT36L"));
    const ArrayRef zFormularzem = z.Eksportuj();
    // A record has five leading items, then 13 triples of position, sub-field and value, then a
    // closing 0: 5 + 39 + 1 = 45 items. The next marker is therefore at 152 + 45 = 197.
    const ValueList rekord(zFormularzem->begin() + 152, zFormularzem->begin() + 152 + 5 + 13 * 3 + 1);
    EXPECT_EQ(rekord[0], Value(2));
    EXPECT_EQ(rekord[1], Value("PITB"));
    EXPECT_EQ(rekord[2], Value(3));
    EXPECT_EQ(rekord[3], Value("PIT36L"));
    EXPECT_EQ(rekord[4], Value(""));
    // Position 2's three sub-fields, empty ones too.
    EXPECT_EQ(ValueList(rekord.begin() + 8, rekord.begin() + 17),
              (ValueList{Value(2), Value(1), Value(""), Value(2), Value(2), Value(""), Value(2), Value(3),
                         Value("")}));
    EXPECT_EQ(rekord.back(), Value(0));
    EXPECT_EQ((*zFormularzem)[152 + rekord.size()], Value("Koniec FD"));
}

// A record is matched to a form that the flags have created. The PITO here was added by hand
// without its PIT36, so its record finds no form, and reading must still get past it to the end
// marker.
TEST_F(Strumien, TriplesOutsideTheFormAreDroppedAndRecordsOfMissingFormsSkipped)
{
    FormularzZestawienie zrodlo;
    zrodlo.lPit37[1] = true;
    zrodlo.StworzFormularze();
    zrodlo.StworzFormularz(1, QStringLiteral("PITO"), 1, QStringLiteral("PIT36")); // its parent is absent
    zrodlo.aFormularzDane[1]->T(1, QStringLiteral("zgubiony"));
    ArrayRef lista = zrodlo.Eksportuj();
    // Before the PIT-37's closing 0 (13 triples of the test form): position
    // 99, sub-field 7 of position 1, then a triple that fits.
    ASSERT_EQ((*lista)[152 + 5 + 13 * 3], Value(0));
    // Inserting at the index of the closing 0 puts the nine items before it, so they are read as
    // three more triples of the PIT-37. The valid one comes last, to show that a dropped triple
    // does not end the record or shift the next one.
    lista->insert(lista->begin() + 152 + 5 + 13 * 3, {Value(99), Value(1), Value("x"), Value(1), Value(7),
                                                      Value("y"), Value(5), Value(1), Value("55")});
    FormularzZestawienie z;
    z.lPit37[1] = true;
    ASSERT_TRUE(z.Importuj(Value(lista), QString()));
    ASSERT_EQ(z.aFormularzDane.size(), 1u);
    EXPECT_EQ(z.aFormularzDane[0]->Pole(5), QStringLiteral("55"));
    EXPECT_EQ(z.aFormularzDane[0]->Pole(1), QString());
    EXPECT_EQ(z.cInfoImportowania, kWczytano);
}

// Personal data, forms, their cInfo, e-declarations, slips and children are kept from the older
// list, while field values are dropped and reference numbers are not completed.
TEST_F(Strumien, ListOfTheYearBeforeIsReadAsAnEarlierYearsSet)
{
    FormularzZestawienie zrodlo;
    wypelnij(zrodlo);
    zrodlo.cRok = QStringLiteral("2023");
    const ArrayRef lista = jako2023(zrodlo.Eksportuj());

    FormularzZestawienie z;
    ASSERT_TRUE(z.Importuj(Value(lista), program.filePath(QStringLiteral("z2023.pit"))));
    EXPECT_TRUE(uruchomienia.empty()); // no 2023 program in the folder
    EXPECT_EQ(z.cInfoImportowania, kWczesniejsze);
    EXPECT_TRUE(z.lWczytanyZStarszychLat);
    EXPECT_EQ(z.cRok, QStringLiteral("2024"));
    // Empty because the hand-over items are absent from the older layout, although the source set
    // had U-17.
    EXPECT_EQ(z.cWLUID, QString());
    EXPECT_EQ(z.aDaneOsobowe, zrodlo.aDaneOsobowe);
    ASSERT_EQ(z.aFormularzDane.size(), zrodlo.aFormularzDane.size());
    const auto pit36 = z.ZnajdzFormularz(1, QStringLiteral("PIT36"));
    EXPECT_EQ(pit36->Pole(1), QString()); // values of another edition are dropped
    EXPECT_EQ(pit36->cInfo, QStringLiteral("info 36"));
    EXPECT_EQ(z.aEDeklaracje.size(), 1u);
    EXPECT_EQ(TestowaEDeklaracja::uzupelnienia, 0);
    EXPECT_EQ(z.aPit11[1].size(), 1u);
    EXPECT_EQ(z.aDzieci.size(), 1u);
}

// A hand-over returns false although the list is sound: the other program is started with the
// program folder and the file path, this one is asked to quit once, and the set stays empty with
// its initial message.
TEST_F(Strumien, AnotherYearsFileGoesToThatYearsProgramWhenPresent)
{
    zrobProgram(QStringLiteral("Kalmir2023"));
    FormularzZestawienie zrodlo;
    zrodlo.cRok = QStringLiteral("2023");
    const ArrayRef lista = jako2023(zrodlo.Eksportuj());
    const QString plik = QStringLiteral("/dane/zestaw 2023.pit");

    FormularzZestawienie z;
    EXPECT_FALSE(z.Importuj(Value(lista), plik));
    ASSERT_EQ(uruchomienia.size(), 1u);
    EXPECT_EQ(uruchomienia[0].first, program.filePath(QStringLiteral("Kalmir2023")));
    EXPECT_EQ(uruchomienia[0].second, (QStringList{program.path(), plik}));
    EXPECT_EQ(zakonczenia, 1);
    EXPECT_EQ(z.cInfoImportowania, QStringLiteral("Nieznany błąd w trakcie importowania."));
    EXPECT_TRUE(z.aFormularzDane.empty());

    // Without a file path the list is read here.
    FormularzZestawienie bezPliku;
    // With no path there is nothing to pass on, so the list is read here even though the 2023
    // program exists. The run count stays at the 1 recorded above.
    EXPECT_TRUE(bezPliku.Importuj(Value(jako2023(zrodlo.Eksportuj())), QString()));
    EXPECT_EQ(bezPliku.cInfoImportowania, kWczesniejsze);
    EXPECT_EQ(uruchomienia.size(), 1u);
}

// The year read from the file is used to pick a program, so only an exact, supported year may
// count. Other texts are read here as an earlier year's set.
TEST_F(Strumien, OnlyAKnownTaxYearPicksAProgram)
{
    for (const char *rok : {"2017", "2023/../../bin/sh", "+2023", "2023 "}) {
        SCOPED_TRACE(rok);
        // Creates a program named after the first four characters, for example 2017 or 2023, so
        // for those texts the refusal cannot be put down to a missing program.
        zrobProgram(QStringLiteral("Kalmir") + QString::fromLatin1(rok).left(4));
        FormularzZestawienie zrodlo;
        const ArrayRef lista = jako2023(zrodlo.Eksportuj());
        (*lista)[2] = Value(QString::fromLatin1(rok));
        FormularzZestawienie z;
        EXPECT_TRUE(z.Importuj(Value(lista), QStringLiteral("/dane/x.pit")));
        EXPECT_TRUE(z.lWczytanyZStarszychLat);
    }
    EXPECT_TRUE(uruchomienia.empty());
    EXPECT_EQ(zakonczenia, 0);
}

TEST_F(Strumien, NewerVersionsAndForeignListsAreRefused)
{
    FormularzZestawienie zrodlo;
    ArrayRef lista = zrodlo.Eksportuj();
    (*lista)[1] = Value(26);
    FormularzZestawienie z;
    EXPECT_FALSE(z.Importuj(Value(lista), QStringLiteral("/dane/x.pit")));
    EXPECT_EQ(z.cInfoImportowania, QStringLiteral("Próba wczytania zestawienia z nowszej wersji programu."));

    // An empty array, a value that is no array, and a marker in the wrong letter case: the first
    // item has to match "Wersja" exactly.
    for (const Value &obcy : {Value::array(), Value("Wersja"), Value::array({Value("wersja"), Value(25)})}) {
        FormularzZestawienie zz;
        EXPECT_FALSE(zz.Importuj(obcy, QString()));
        EXPECT_EQ(zz.cInfoImportowania, QStringLiteral("Nieobsługiwany format."));
    }
}

// The first list carries the current year, so it is the text "24" in place of a number that is
// tested; the second has a current version but no year. Both are read, not refused.
TEST_F(Strumien, VersionThatIsNoNumberOrAnEmptyYearCountsAsAnEarlierYear)
{
    FormularzZestawienie zrodlo;
    zrodlo.lPit37[1] = true;
    zrodlo.StworzFormularze();
    {
        ArrayRef lista = jako2023(zrodlo.Eksportuj());
        (*lista)[1] = Value("24");
        (*lista)[2] = Value("2024");
        FormularzZestawienie z;
        EXPECT_TRUE(z.Importuj(Value(lista), QString()));
        EXPECT_TRUE(z.lWczytanyZStarszychLat);
        EXPECT_EQ(z.aFormularzDane.size(), 1u);
    }
    {
        ArrayRef lista = zrodlo.Eksportuj();
        (*lista)[2] = Value("");
        FormularzZestawienie z;
        EXPECT_TRUE(z.Importuj(Value(lista), QString()));
        EXPECT_EQ(z.cInfoImportowania, kWczesniejsze);
    }
}

// A row of 13 gets false as its 14th item, and a row of 14 stays as it is. A row of 12 is kept at
// its length, but counts as one failed diagnostic check.
TEST_F(Strumien, ChildRowsOfEarlierEditionsAreCompleted)
{
    DIAGNOSTYKA().wlacz(true);
    FormularzZestawienie zrodlo;
    ValueList trzynascie(13, Value(1));
    zrodlo.aDzieci = {Value::array(trzynascie), Value::array(ValueList(14, Value(2))),
                      Value::array(ValueList(12, Value(3)))};
    FormularzZestawienie z;
    ASSERT_TRUE(z.Importuj(Value(zrodlo.Eksportuj()), QString()));
    ASSERT_EQ(z.aDzieci.size(), 3u);
    EXPECT_EQ(z.aDzieci[0].size(), 14u);
    EXPECT_EQ(z.aDzieci[0].items()[13], Value(false));
    EXPECT_EQ(z.aDzieci[1].items()[13], Value(2));
    EXPECT_EQ(z.aDzieci[2].size(), 12u);
    EXPECT_EQ(DIAGNOSTYKA().nieudaneSprawdzenia(), 1);
}

// When the file lies in a program folder inside a year folder, the data folder is the one above
// both: /srv/firmy/abc/2024/Kalmir/jan.pit gives /srv/firmy/abc. For a path of another shape the
// stored folder is used.
TEST_F(Strumien, AccountingDataFolderIsTakenFromTheFilesPath)
{
    FormularzZestawienie zrodlo;
    zrodlo.cWLKatalogDanych = QStringLiteral("/stary/katalog");
    const ArrayRef lista = zrodlo.Eksportuj();
    {
        DIAGNOSTYKA().wlacz(true);
        FormularzZestawienie z;
        ASSERT_TRUE(z.Importuj(Value(lista), QStringLiteral("/srv/firmy/abc/2024/Kalmir/jan.pit")));
        EXPECT_EQ(z.cWLKatalogDanych, QStringLiteral("/srv/firmy/abc"));
        EXPECT_EQ(DIAGNOSTYKA().linie(),
                  (QStringList{QStringLiteral("przeczytany katalog danych /stary/katalog"),
                               QStringLiteral("ustalony katalog danych na /srv/firmy/abc")}));
        DIAGNOSTYKA().wlacz(false);
    }
    {
        FormularzZestawienie z;
        ASSERT_TRUE(z.Importuj(Value(lista), QStringLiteral("/home/jan/jan.pit")));
        EXPECT_EQ(z.cWLKatalogDanych, QStringLiteral("/stary/katalog"));
    }
    {
        // A folder from the file is kept only when it cannot climb out.
        FormularzZestawienie zle;
        zle.cWLKatalogDanych = QStringLiteral("/srv/../etc");
        FormularzZestawienie z;
        ASSERT_TRUE(z.Importuj(Value(zle.Eksportuj()), QStringLiteral("/home/jan/jan.pit")));
        EXPECT_EQ(z.cWLKatalogDanych, QString());
    }
    // A set stored without a data folder does not get one, even from a path that would yield it.
    FormularzZestawienie pusty;
    FormularzZestawienie z;
    ASSERT_TRUE(z.Importuj(Value(pusty.Eksportuj()), QStringLiteral("/srv/firmy/abc/2024/Kalmir/jan.pit")));
    EXPECT_EQ(z.cWLKatalogDanych, QString());
}

// The import must be all or nothing: damage found late in the list may not leave forms,
// declarations or personal data from its earlier part in the set.
TEST_F(Strumien, DamagedListIsRefusedAndLeavesTheSetAsItWas)
{
    FormularzZestawienie zrodlo;
    wypelnij(zrodlo);
    const ArrayRef dobra = zrodlo.Eksportuj();
    // Each case works on its own copy and replaces whole items of it, so the good list stays
    // intact for the other cases and for the final check.
    const auto uszkodz = [&dobra](const std::function<void(ValueList &)> &zmiana) {
        auto kopia = std::make_shared<ValueList>(*dobra);
        zmiana(*kopia);
        return kopia;
    };
    // Finds items by marker because their index depends on how many forms precede them. The marker
    // must be present: otherwise the result is the list's size, and the offsets added to it point
    // past the end.
    const auto pozycja = [](ValueList &l, const Value &znacznik) {
        return static_cast<size_t>(std::find(l.begin(), l.end(), znacznik) - l.begin());
    };
    const std::vector<std::pair<const char *, ArrayRef>> przypadki = {
        {"children's byte string cut", uszkodz([&](ValueList &l) {
             // After the marker come the number of children and then the first row, hence + 2.
             // Five characters are too few for the serialised row.
             Value &w = l[pozycja(l, Value("@ Dzieci")) + 2];
             w = Value(w.text().left(5));
         })},
        {"an object in a child row", uszkodz([&](ValueList &l) {
             // The bytes are well formed and the class is registered, so this case tests the check
             // on what a row may contain, not the decoding.
             l[pozycja(l, Value("@ Dzieci")) + 2] =
                 Value(bajty(Value::array({Value(std::make_shared<ObcyObiekt>())})));
         })},
        {"a slip table that is no array", uszkodz([&](ValueList &l) {
             l[pozycja(l, Value("@ Pity-11 Podatnika")) + 3] = Value(bajty(Value(5)));
         })},
        {"children count", uszkodz([&](ValueList &l) { l[pozycja(l, Value("@ Dzieci")) + 1] = Value(-1); })},
        {"copy counter", uszkodz([](ValueList &l) { l[82 + 14] = Value(100000); })},
        {"settlement type", uszkodz([](ValueList &l) { l[75] = Value(7); })},
    };
    for (const auto &[co, lista] : przypadki) {
        SCOPED_TRACE(co);
        FormularzZestawienie z;
        // Set before the import, so that its survival shows that the earlier contents were not
        // cleared or overwritten.
        z.aDaneOsobowe[1][3] = QStringLiteral("przed");
        EXPECT_FALSE(z.Importuj(Value(lista), QString()));
        EXPECT_EQ(z.cInfoImportowania, kUszkodzony);
        EXPECT_TRUE(z.aFormularzDane.empty());
        EXPECT_TRUE(z.aEDeklaracje.empty());
        EXPECT_EQ(z.aDaneOsobowe[1][3], QStringLiteral("przed"));
        EXPECT_EQ(z.nSklada, 1);
    }
    // Shows that the unchanged list is accepted, so the refusals above come from the changes made
    // to it.
    FormularzZestawienie z;
    EXPECT_TRUE(z.Importuj(Value(dobra), QString()));
}

// The number of persons returned follows the filing type in the list: one for 1, two for 2. The
// older layout has the data nine items lower, and they must be found there too.
TEST_F(Strumien, PersonalDataAloneComeFromAnyList)
{
    FormularzZestawienie zrodlo;
    wypelnij(zrodlo);
    zrodlo.nSklada = 1;
    auto dane = FormularzZestawienie::ImportujDaneOsobowe(Value(zrodlo.Eksportuj()));
    ASSERT_TRUE(dane);
    ASSERT_EQ(dane->size(), 1u);
    EXPECT_EQ((*dane)[0], zrodlo.aDaneOsobowe[1]);

    zrodlo.nSklada = 2;
    dane = FormularzZestawienie::ImportujDaneOsobowe(Value(jako2023(zrodlo.Eksportuj())));
    ASSERT_TRUE(dane);
    ASSERT_EQ(dane->size(), 2u);
    EXPECT_EQ((*dane)[1], zrodlo.aDaneOsobowe[2]);

    // The unversioned layout, addressed by item position.
    ValueList stara;
    // Item i, counted from 1, holds the text "i" and its number, so each expectation below names
    // the position it was read from; i50 is at index 49.
    for (int i = 1; i <= 99; ++i)
        stara.push_back(Value(QStringLiteral("i%1").arg(i)));
    // Item 2 is the filing type, kept as text; the blanks show that it is trimmed before it is
    // compared.
    stara[1] = Value(" 1 ");
    dane = FormularzZestawienie::ImportujDaneOsobowe(Value::array(stara));
    ASSERT_TRUE(dane);
    ASSERT_EQ(dane->size(), 1u);
    const DaneOsoby &d = (*dane)[0];
    EXPECT_EQ(d[1], QStringLiteral("i50"));
    // Item 99 supplies element 2 for both persons, while the other elements checked come from
    // separate blocks, starting at item 50 for the taxpayer and 70 for the spouse.
    EXPECT_EQ(d[2], QStringLiteral("i99"));
    EXPECT_EQ(d[3], QStringLiteral("i51"));
    EXPECT_EQ(d[4], QStringLiteral("i52"));
    EXPECT_EQ(d[8], QStringLiteral("i53"));
    EXPECT_EQ(d[15], QStringLiteral("i54"));
    EXPECT_EQ(d[24], QStringLiteral("i63"));
    EXPECT_EQ(d[14], QString());
    EXPECT_EQ(d[25], QString());

    stara[1] = Value("2");
    dane = FormularzZestawienie::ImportujDaneOsobowe(Value::array(stara));
    ASSERT_TRUE(dane);
    ASSERT_EQ(dane->size(), 2u);
    EXPECT_EQ((*dane)[1][1], QStringLiteral("i70"));
    EXPECT_EQ((*dane)[1][2], QStringLiteral("i99"));

    // Without item 99 the old layout is incomplete, so no data are returned instead of a partly
    // filled person.
    stara.resize(98);
    EXPECT_FALSE(FormularzZestawienie::ImportujDaneOsobowe(Value::array(stara)));
}
