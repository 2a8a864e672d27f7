/*
 * Checks what one form in a set of tax returns says about itself: its names, the person who files
 * it, whether its return has been sent, and the e-declaration made for it. Forms are created
 * inside a set, and several answers depend on that set's fields, such as nSklada, nPitDKogo and
 * nPitDGdzie, so the tests change those between questions to the same form. The active set, the
 * open pages and the installed profile are shared by the whole program, so they must be put back
 * after use.
 */
#include "TestoweFormularze.h"

#include "annual/edeclaration/EDeklaracja.h"
#include "suite/core/Diagnostyka.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "suite/functions/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// An e-declaration that remembers its class and what it was built with.
class Zapisana : public EDeklaracja {
public:
    explicit Zapisana(QString klasa) : klasa(std::move(klasa)) {}
    void Stworz() override { ++zbudowana; }
    QString klasa;
    int zbudowana = 0;
};

// Builds a 2024 profile in which every form is declared by the test function and only the listed
// classes have an e-declaration maker. Leaving a class out of the list is how a test gets the
// "Brak e-deklaracji" path. All changes are made before zamroz().
std::shared_ptr<YearProfile> zEDeklaracjami(const QStringList &klasy)
{
    auto p = YearProfile::dlaRoku(2024);
    for (const FormularzRoku &f : p->formularze())
        p->zmienFormularz(f.cFormularz).inicjalizuj = deklarujTestowyFormularz;
    // The inner lambda copies k, because it is called long after the loop variable has gone.
    for (const QString &k : klasy)
        p->ustawEDeklaracje(k, [k](FormularzDane &) { return std::make_shared<Zapisana>(k); });
    p->zamroz();
    return p;
}

class Tozsamosc : public ::testing::Test {
protected:
    // The set is also registered as the active one because JestNumerReferencyjny depends on it:
    // without the registration it answers false even while z still holds the forms.
    void SetUp() override
    {
        z = std::make_shared<FormularzZestawienie>();
        oAktywneZestawienie() = z;
    }
    void TearDown() override
    {
        oAktywneZestawienie().reset();
        F().clear();
    }
    std::shared_ptr<FormularzDane> dodaj(int osoba, const char *id, std::optional<int> nr = {},
                                         std::optional<QString> rodzic = {})
    {
        // The new form is picked up from the end of the list, so this helper relies on
        // StworzFormularz appending it there.
        z->StworzFormularz(osoba, QString::fromLatin1(id), nr, rodzic);
        return z->aFormularzDane.back();
    }

    // Declared before the set, so the profile is still in place when z is destroyed.
    ProfilTestowy profil;
    std::shared_ptr<FormularzZestawienie> z;
};

} // namespace

TEST_F(Tozsamosc, NamesAndIdentifiersCarryPersonCopyAndParent)
{
    const auto pit36 = dodaj(1, "PIT36");
    const auto pito = dodaj(2, "PITO", 2, QStringLiteral("PIT37"));
    const auto pitd = dodaj(1, "PITD");
    const auto dsf = dodaj(2, "DSF1");
    // The identifier is the form and the person, then the copy and the parent if there are any:
    // person 2, copy 2, parent PIT37 gives "PITO 2 zal.2 do PIT37". PITD leaves out the person
    // although it was created for person 1.
    EXPECT_EQ(pit36->PobierzNazweIDEDeklaracji(), QStringLiteral("PIT36 1"));
    EXPECT_EQ(pito->PobierzNazweIDEDeklaracji(), QStringLiteral("PITO 2 zal.2 do PIT37"));
    EXPECT_EQ(pitd->PobierzNazweIDEDeklaracji(), QStringLiteral("PITD"));
    EXPECT_EQ(dsf->PobierzNazweIDEDeklaracji(), QStringLiteral("DSF1 2"));

    EXPECT_EQ(pito->PobierzNazweDeklaracjiPrzyjazna(), QStringLiteral("Pit/O załącznik nr 2 do PIT37"));
    // The same objects are asked again after nSklada changes, so friendly names must be worked out
    // on each call and not kept from creation. Value 3 adds the person to PIT/O and PIT-36; with 2
    // PIT-36 loses it again, while DSF-1 still has it.
    z->nSklada = 3;
    EXPECT_EQ(pito->PobierzNazweDeklaracjiPrzyjazna(),
              QStringLiteral("Pit/O małżonka załącznik nr 2 do PIT37"));
    EXPECT_EQ(pit36->PobierzNazweDeklaracjiPrzyjazna(), QStringLiteral("Pit-36 podatnika"));
    EXPECT_EQ(pitd->PobierzNazweDeklaracjiPrzyjazna(), QStringLiteral("Pit/D")); // filed jointly
    z->nSklada = 2;
    EXPECT_EQ(pit36->PobierzNazweDeklaracjiPrzyjazna(), QStringLiteral("Pit-36"));
    EXPECT_EQ(dsf->PobierzNazweDeklaracjiPrzyjazna(), QStringLiteral("DSF-1 małżonka"));
    EXPECT_EQ(dsf->PobierzNazweDeklaracjiPrzyjaznaKrotka(), QStringLiteral("DSF-1"));
    EXPECT_EQ(dsf->Zestawienie(), z.get());
}

TEST_F(Tozsamosc, PitDIsFiledByThePersonTheSetNames)
{
    const auto pitd = dodaj(1, "PITD");
    // Until the set names somebody, the answer is person 1. Afterwards nPitDKogo decides for
    // PIT/D, while a PIT-37 keeps the person it was created for.
    EXPECT_EQ(pitd->KtoSklada(), 1);
    z->nPitDKogo = 2;
    EXPECT_EQ(pitd->KtoSklada(), 2);
    EXPECT_EQ(dodaj(2, "PIT37")->KtoSklada(), 2);
}

TEST_F(Tozsamosc, SentIsJudgedByTheMainReturnsReferenceNumber)
{
    // With these values PIT/D belongs to the PIT-37 of person 2, so position 3 of pit37Malzonka is
    // the one that counts.
    z->nSklada = 3;
    z->nPitDKogo = 2;
    z->nPitDGdzie = 3;
    const auto pit37Podatnika = dodaj(1, "PIT37");
    const auto pit37Malzonka = dodaj(2, "PIT37");
    const auto pitd = dodaj(1, "PITD");
    EXPECT_FALSE(pitd->JestNumerReferencyjny());
    // Spaces alone are not a reference number.
    pit37Malzonka->T(3, QStringLiteral("   "));
    EXPECT_FALSE(pitd->JestNumerReferencyjny());
    pit37Malzonka->T(3, QStringLiteral("a1b2"));
    EXPECT_TRUE(pitd->JestNumerReferencyjny());
    z->nSklada = 2; // jointly: the taxpayer's PIT-37 decides
    // The spouse's "a1b2" is still stored, but the question has moved to the taxpayer's PIT-37,
    // whose position 3 is empty.
    EXPECT_FALSE(pitd->JestNumerReferencyjny());
    pit37Podatnika->T(3, QStringLiteral("ref"));
    EXPECT_TRUE(pitd->JestNumerReferencyjny());

    const auto pit28 = dodaj(1, "PIT28");
    const auto pit28b = dodaj(1, "PIT28B", 1);
    EXPECT_FALSE(pit28b->JestNumerReferencyjny());
    pit28->T(3, QStringLiteral("ref")); // PIT-28 keeps it in position 2
    EXPECT_FALSE(pit28->JestNumerReferencyjny());
    pit28->T(2, QStringLiteral("ref"));
    EXPECT_TRUE(pit28b->JestNumerReferencyjny());
    EXPECT_TRUE(pit28->JestNumerReferencyjny());

    const auto pitzg = dodaj(1, "PITZG", 1);
    const auto pit39 = dodaj(1, "PIT39");
    // The array is indexed by person. Value 2 sends person 1's PIT/ZG to PIT-39, which holds its
    // reference number in position 2.
    z->nPitZGGdzie[1] = 2;
    EXPECT_FALSE(pitzg->JestNumerReferencyjny());
    pit39->T(2, QStringLiteral("ref"));
    EXPECT_TRUE(pitzg->JestNumerReferencyjny());
    const auto pitm = dodaj(1, "PITM");
    EXPECT_FALSE(pitm->JestNumerReferencyjny()); // no PIT-36 in the set
    // The PIT-39 and its number still exist here; dropping the active set alone turns the answer
    // to false.
    oAktywneZestawienie().reset();
    EXPECT_FALSE(pitzg->JestNumerReferencyjny());
}

TEST_F(Tozsamosc, SentFormLocksEveryMappedFieldOfTheOpenPages)
{
    const auto pit36 = dodaj(1, "PIT36");
    auto strona = std::make_shared<Formularz>(1);
    for (int i = 0; i < 5; ++i)
        strona->Pole.push_back(std::make_shared<CPole>(QPoint(), QSize(), QPoint(), QSize(), QString(), 0,
                                                       Decimal(10), false, true, 0));
    F() = {strona};
    // Position 3 is still empty, so this first call must leave the fields editable. The second
    // call, after the number is stored, locks all five.
    pit36->UwzglednijNumerReferencyjny();
    EXPECT_TRUE(strona->Pole[0]->editable);
    pit36->T(3, QStringLiteral("ref"));
    pit36->UwzglednijNumerReferencyjny(); // position 10 lies on page 2, which is not open
    for (const auto &pole : strona->Pole)
        EXPECT_FALSE(pole->editable);
}

TEST_F(Tozsamosc, EDeclarationIsMadeByTheFormsClassOrReported)
{
    // The replaced profile is kept so that the last line can install it again.
    const auto poprzedni =
        zainstalujProfil(zEDeklaracjami({"EDeklaracjaPit36", "EDeklaracjaPitO28", "EDeklaracjaPitO3x"}));
    ScriptedDialogs dialogs;
    DIAGNOSTYKA().wlacz(true);
    DIAGNOSTYKA().wyczysc();
    const auto pit36 = dodaj(1, "PIT36");
    // A main return is created by its class's maker, given both names and then built exactly once.
    auto ed = std::dynamic_pointer_cast<Zapisana>(pit36->StworzEDeklaracje());
    ASSERT_TRUE(ed);
    EXPECT_EQ(ed->klasa, QStringLiteral("EDeklaracjaPit36"));
    EXPECT_EQ(ed->zbudowana, 1);
    EXPECT_EQ(ed->cNazwa, QStringLiteral("Pit-36"));
    EXPECT_EQ(ed->cNazwaID, QStringLiteral("PIT36 1"));
    EXPECT_EQ(DIAGNOSTYKA().linie(), QStringList{QStringLiteral("FormularzDane:StworzEDeklaracje")});

    // The class of a PIT/O depends on its parent: PIT28 leads to EDeklaracjaPitO28, PIT36L to
    // EDeklaracjaPitO3x.
    const auto pito28 = std::dynamic_pointer_cast<Zapisana>(
        dodaj(1, "PITO", 1, QStringLiteral("PIT28"))->StworzEDeklaracje());
    ASSERT_TRUE(pito28);
    EXPECT_EQ(pito28->klasa, QStringLiteral("EDeklaracjaPitO28"));
    EXPECT_EQ(pito28->zbudowana, 0); // an attachment is only named
    EXPECT_EQ(pito28->cNazwa, QStringLiteral("Pit/O"));
    EXPECT_EQ(pito28->cNazwaID, QString());
    const auto pito36 = std::dynamic_pointer_cast<Zapisana>(
        dodaj(1, "PITO", 1, QStringLiteral("PIT36L"))->StworzEDeklaracje());
    ASSERT_TRUE(pito36);
    EXPECT_EQ(pito36->klasa, QStringLiteral("EDeklaracjaPitO3x"));

    EXPECT_EQ(dodaj(1, "PIT38")->StworzEDeklaracje(), nullptr); // its class has not landed
    EXPECT_EQ(dodaj(1, "XYZ")->StworzEDeklaracje(), nullptr);
    // PIT38 is a known form without a maker and gives one message. XYZ is unknown, so it is
    // reported first as unsupported and then again as having no e-declaration.
    EXPECT_EQ(
        dialogs.texts(DialogKind::Failure),
        (QStringList{"Brak e-deklaracji dla PIT38", "Nieobsługiwany formularz XYZ dla danych formularza",
                     "Brak e-deklaracji dla XYZ"}));
    DIAGNOSTYKA().wlacz(false);
    DIAGNOSTYKA().wyczysc();
    zainstalujProfil(poprzedni);
}
